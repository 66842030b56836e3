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

ChartRecordFields ChartRecordFields::Parse(const QString& record)
{
    ChartRecordFields fields;
    fields.LocalStamp = Copy1(record, 1, 14);
    fields.TimeMode = CharAt1(record, 15);
    fields.UniversalStamp = Copy1(record, 16, 14);
    fields.Name = Copy1(record, 30, ChartNameWidth);
    fields.Kind = CharAt1(record, 54);
    fields.CoordinateCode = Copy1(record, 55, 11);
    fields.Country = Copy1(record, 66, 2);
    fields.Region = Copy1(record, 68, 2);
    fields.Place = CopyFrom1(record, 70);
    return fields;
}

QString ChartRecordFields::TrimmedName() const
{
    return Trim(Name);
}

QString ChartRecordFields::Location() const
{
    return CoordinateCode + Country + Region + Place;
}

QString ChartRecordFields::Line() const
{
    QString line = LocalStamp;
    const auto append = [&line](QChar c) {
        if (!c.isNull())
            line += c;
    };
    append(TimeMode);
    line += UniversalStamp + Name;
    append(Kind);
    return line + Location();
}

QString WithLocalStamp(const QString& record, const QString& stamp)
{
    ChartRecordFields fields = ChartRecordFields::Parse(record);
    fields.LocalStamp = stamp;
    return fields.Line();
}

bool IsValidChartRecord(const QString& record)
{
    if (record.size() < ChartRecordMinLength)
        return false;
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    const QString& code = fields.CoordinateCode;
    const QString digits = fields.LocalStamp + fields.UniversalStamp + code.left(2) + code.mid(3, 5) + code.mid(9, 2);
    const QChar ns = code.at(2);
    const QChar ew = code.at(8);
    return IsDigitString(digits) && OneOf(fields.TimeMode, TimeModeLetters) && OneOf(fields.Kind, StoredKindLetters)
           && (ns == QLatin1Char('N') || ns == QLatin1Char('S')) && (ew == QLatin1Char('E') || ew == QLatin1Char('W'));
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
    return ChartRecordFields::Parse(record).Location();
}

QString RectificationKey(const QString& record)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    return fields.LocalStamp + (fields.Kind.isNull() ? QString() : QString(fields.Kind)) + fields.CoordinateCode;
}

QString RectificationFileName(const QString& record)
{
    return DataFolder + QStringLiteral("Rectification/") + RectificationKey(record) + QStringLiteral(".dat");
}
