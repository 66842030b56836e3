#pragma once
// Places for the record windows' tests, written into the TRData tree of the
// current folder: a region with its one city, and the shipped rule files of
// the time regions they name.

#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <initializer_list>

// Region is "rrName@Time-Region", City a coordinate code and a name.
inline void WritePlace(const QString& country, const QString& region, const QString& city)
{
    QDir().mkpath(QStringLiteral("TRData/") + country);
    WriteTextLines(QStringLiteral("TRData/") + country + QStringLiteral("/regions.dat"), {region});
    WriteTextLines(QStringLiteral("TRData/") + country + QLatin1Char('/') + region.left(2) + QStringLiteral(".dat"),
                   {city});
}

inline void CopyShippedTimeRegions(std::initializer_list<const char*> regions)
{
    QDir().mkpath(QStringLiteral("TRData/timeregions"));
    for (const char* region : regions)
        QFile::copy((SourceTreeFolder() + QStringLiteral("/data/TRData/timeregions/")) + QLatin1String(region)
                        + QStringLiteral(".tr"),
                    QStringLiteral("TRData/timeregions/") + QLatin1String(region) + QStringLiteral(".tr"));
}
