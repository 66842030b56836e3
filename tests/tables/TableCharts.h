#pragma once
// Charts for the table tests, computed by the main window's own pipeline in
// a seeded user folder: a natal chart and a synastry (Kyiv births), with the
// interface texts of a chosen language.

#include "drawing/RenderSupport.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/UserFolder.h"
#include "tables/TableOpening.h"

#include <QDir>

inline const QString WomanRecord = QStringLiteral("19800101110000G19800101110000") +
                                   PadRightTo(QStringLiteral("Page person"), 24) +
                                   QStringLiteral("F50N27030E31ua01Kyiv");
inline const QString ManRecord = QStringLiteral("19950115043000G19950115043000") +
                                 PadRightTo(QStringLiteral("Partner"), 24) + QStringLiteral("M50N27030E31ua01Kyiv");

// The shown chart of the main window as the table windows are opened with it.
inline TableCharts ShownCharts(int scaleIndex) { return MainWindowCharts(FactoryStyle(scaleIndex)); }

inline void UseMainTexts(const QString& language)
{
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
}

// Pictures to look at by eye.
inline void KeepTableRender(const QImage& image, const QString& name)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/zorvane-tables/");
    QDir().mkpath(folder);
    image.save(folder + name + QStringLiteral(".png"));
}
