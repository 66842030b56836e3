#include "records/ChartRecord.h"

#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"

namespace {

const QString TimeModeLetters = QStringLiteral("LGSA+-");
const QString StoredKindLetters = QStringLiteral("MFOEIHD");

bool OneOf(QChar c, const QString& letters)
{
    return c != QChar() && letters.contains(c);
}

} // namespace

bool IsValidChartRecord(const QString& record)
{
    if (record.size() < ChartRecordMinLength)
        return false;
    const QString digits = Copy1(record, 1, 14) + Copy1(record, 16, 14) + Copy1(record, 55, 2)
                           + Copy1(record, 58, 5) + Copy1(record, 64, 2);
    const QChar ns = CharAt1(record, 57);
    const QChar ew = CharAt1(record, 63);
    return IsDigitString(digits) && OneOf(CharAt1(record, 15), TimeModeLetters)
           && OneOf(CharAt1(record, 54), StoredKindLetters) && (ns == QLatin1Char('N') || ns == QLatin1Char('S'))
           && (ew == QLatin1Char('E') || ew == QLatin1Char('W'));
}

QString ChartNameColumn(const QString& name)
{
    return PadRightTo(Trim(name).left(ChartNameWidth), ChartNameWidth);
}

QString MakeChartRecord(const QString& local, QChar timeMode, const QString& universal, const QString& name,
                        QChar kind, const QString& location)
{
    return local + timeMode + universal + ChartNameColumn(name) + kind + location;
}

QString MakeLocationString(const QString& coordinateCode, const QString& country, const QString& region,
                           const QString& place)
{
    return coordinateCode + country + region + place;
}

QString MakeCoordinateCode(const QString& latDegrees, QChar northSouth, const QString& latMinutes,
                           const QString& lonDegrees, QChar eastWest, const QString& lonMinutes)
{
    const auto field = [](const QString& text, int width) { return PadLeftChar(Trim(text), QLatin1Char('0'), width); };
    return field(latDegrees, 2) + northSouth + field(latMinutes, 2) + field(lonDegrees, 3) + eastWest
           + field(lonMinutes, 2);
}

QString ChartLocation(const QString& record)
{
    return CopyFrom1(record, 55);
}

QString RectificationKey(const QString& record)
{
    return Copy1(record, 1, 14) + Copy1(record, 54, 12);
}

QString RectificationFileName(const QString& record)
{
    return DataFolder + QStringLiteral("Rectification/") + RectificationKey(record) + QStringLiteral(".dat");
}
