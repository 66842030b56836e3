/*
 * Cuts a chart record into its fixed columns, joins columns back into a line and tests whether a
 * line has the form of a record. Parse does the cutting for WithLocalStamp, ChartLocation and the
 * rectification key, while IsValidChartRecord looks at the raw text itself. The columns have no
 * separators, so the parts given to MakeChartRecord, the name aside, must already have their full
 * width or the columns after them shift.
 */
#include "records/ChartRecord.h"

#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"

#include <algorithm>

namespace {

const QString TimeModeLetters = QStringLiteral("LGSA+-");
const QString StoredKindLetters = QStringLiteral("MFOEIHD");

// Each control character as a blank, so that a record from a hand-edited
// database keeps its columns.
QString ControlsAsBlanks(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return result;
}

bool OneOf(QChar c, const QString& letters)
{
    return c != QChar() && letters.contains(c);
}

} // namespace

ChartRecordFields ChartRecordFields::Parse(const QString& stored)
{
    // A hand-edited database may hold control characters; a NUL in a name
    // would cut the window title and the file names built from it.
    const QString record = ControlsAsBlanks(stored);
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

// A null TimeMode or Kind is left out instead of being written as a NUL, so a line that ended
// early comes back at its own length. Control characters do not come back, as Parse has made them
// blanks.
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

// The stamp goes in as given, neither padded nor cut: with 14 characters the other columns stay in
// place, with 12 they all move two to the left.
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
    // The database holds thousands of records: the columns are checked in
    // place rather than cut out.
    const auto digits = [&record](int column, int count) {
        const QStringView field = QStringView(record).mid(column - 1, count);
        return std::all_of(field.begin(), field.end(),
                           [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'_'; });
    };
    // Indexes count from 0 and columns from 1, so index 56 is column 57. With 51N29000E00 starting
    // at column 55, N falls on 57 and E on 63, and digits(58, 5) covers 29 and 000 between them.
    // The length test has to come first, as at() needs an index inside the text.
    const QChar ns = record.at(56);
    const QChar ew = record.at(62);
    return digits(1, 14) && digits(16, 14) && digits(55, 2) && digits(58, 5) && digits(64, 2)
           && OneOf(record.at(14), TimeModeLetters) && OneOf(record.at(53), StoredKindLetters)
           && (ns == u'N' || ns == u'S') && (ew == u'E' || ew == u'W');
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

// The boxes 5, N, 7, 0, E, 3 give 05N07000E03.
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

// A missing kind letter adds nothing, where a QString made from a null QChar would put a NUL into
// the file name. Charts with equal local time, kind and coordinates share one key and so one event
// file.
QString RectificationKey(const QString& record)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    return fields.LocalStamp + (fields.Kind.isNull() ? QString() : QString(fields.Kind)) + fields.CoordinateCode;
}

QString RectificationFileName(const QString& record)
{
    return DataFolder + QStringLiteral("Rectification/") + RectificationKey(record) + QStringLiteral(".dat");
}
