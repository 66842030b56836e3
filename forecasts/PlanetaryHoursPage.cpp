/*
 * Builds the HTML page of planetary hours and opens it. OpenPlanetaryHours calculates the days for
 * the current location, ShownTexts collects the wording, and WritePlanetaryHoursPage fills a
 * template and saves the result before the shell is asked to show it. The table has two columns
 * for each day and one row for each hour, split into a day half and a night half. Plain texts are
 * escaped where they enter the markup, so the finished table goes into the page as it is.
 */
#include "forecasts/PlanetaryHoursPage.h"

#include "drawing/GlyphTables.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainSettings.h"
#include "platform/Shell.h"
#include "records/TimeRegions.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Serves as the number of rows in a half, as the rowspan of a cell without times and as the step
// from the day hours to the night hours, so these stay in agreement.
constexpr int HoursPerHalf = PlanetaryHoursPerDay / 2;

// The cell colour of each ruler, by point code 1-7.
const std::array<QString, 8> RulerColours = {
    QString(),          QStringLiteral("fdeacf"), QStringLiteral("e5ffff"), QStringLiteral("f1e7ff"),
    QStringLiteral("e5ffe5"), QStringLiteral("fdd9d3"), QStringLiteral("f1cbde"), QStringLiteral("d7dfe7")};

// The index counts from 0 in the order of the days and is the same on the heading and on the cells
// below it, which ties a whole day together.
QString DayAttribute(int day) { return QStringLiteral(" data-day=\"%1\"").arg(day); }

// Ruler must be a point code from 1 to 7; entry 0 of the colours is only a filler that lets the
// code be the index.
QString ColourStyle(int ruler)
{
    return QStringLiteral(" style=\"background: #%1\"").arg(CheckedAt(RulerColours, ruler));
}

QString GlyphImage(int ruler, const PlanetaryHoursTexts& texts)
{
    return QStringLiteral("<img src=\"%1%2.png\" alt=\"\">").arg(texts.GlyphFolder, PointGlyphNames.at(ruler));
}

// Each day heading spans two columns, because a timed hour below it takes one cell for the glyph
// and one for the time. The heading has the colour and glyph of the ruler of the weekday, and its
// data-date holds the date in a fixed form whatever pattern the visible date uses.
QString HeadRow(const std::vector<PlanetaryHourDay>& days, const PlanetaryHoursTexts& texts)
{
    QString row = QStringLiteral("<tr><th class=\"hour\">%1</th>\r\n").arg(EscapeHtml(texts.HourColumn));
    for (size_t d = 0; d < days.size(); ++d) {
        const PlanetaryHourDay& day = days[d];
        const int ruler = DayRuler(day.Weekday);
        row += QStringLiteral("<th class=\"day\" colspan=\"2\"%1 data-date=\"%2\"%3>%4<br>%5 %6</th>\r\n")
                   .arg(DayAttribute(static_cast<int>(d)),
                        FormatDate(day.Date, QStringLiteral("[yyyy]-[mm]-[dd]")), ColourStyle(ruler),
                        EscapeHtml(FormatDate(day.Date, texts.DatePattern)),
                        EscapeHtml(texts.WeekdayAbbreviations.value(day.Weekday)), GlyphImage(ruler, texts));
    }
    return row + QStringLiteral("</tr>\r\n");
}

// "«" for an hour that starts on an earlier date than its day, "»" for a
// later one.
QString DateMark(const Timestamp& start, const TimeArray& date)
{
    // The first eight characters of a timestamp are its date, year first, so comparing them as
    // text orders them as dates: a start on 20240322 for the day 20240321 gets the later mark.
    const QString dayDate = ArrayToTimestamp(date).left(8);
    if (start.left(8) < dayDate)
        return QStringLiteral("\u00A0\u00AB");
    if (start.left(8) > dayDate)
        return QStringLiteral("\u00A0\u00BB");
    return {};
}

// The cells of one day in the row of hour Hour (1-24). An hour the Sun does
// not allow takes the whole half of its day in one cell, and the rows below
// it add none.
QString HourCells(const PlanetaryHourDay& day, int d, int hour, const PlanetaryHoursTexts& texts)
{
    const PlanetaryHour& h = day.Hours.at(hour - 1);
    if (h.Sky != HourSky::Timed) {
        // Only the first row of a half writes the tall cell, which is hour 1 or 13 with twelve
        // hours to a half. A cell written again in a lower row would push the later days out of
        // their columns. This relies on the hours of one half being all timed or all untimed.
        if ((hour - 1) % HoursPerHalf != 0)
            return {};
        return QStringLiteral("<td class=\"sky\" colspan=\"2\" rowspan=\"%1\"%2>%3</td>")
            .arg(HoursPerHalf)
            .arg(DayAttribute(d), EscapeHtml(h.Sky == HourSky::SunUp ? texts.SunUp : texts.SunDown));
    }
    // The clock time follows the eight date characters: 20240321061530 gives 06:15:30.
    const QString time = h.Start.mid(8, 2) + QLatin1Char(':') + h.Start.mid(10, 2) + QLatin1Char(':') + h.Start.mid(12, 2);
    // One arg call with several strings fills all places in a single pass, so %1 may stand in both
    // cells and a percent sign inside an inserted text is not taken for a place.
    return QStringLiteral("<td class=\"glyph\"%1%2>%3</td><td class=\"time\"%1>%4%5</td>")
        .arg(DayAttribute(d), ColourStyle(h.Ruler), GlyphImage(h.Ruler, texts), time, DateMark(h.Start, day.Date));
}

QString HalfRows(const std::vector<PlanetaryHourDay>& days, int firstHour, const QString& title,
                 const PlanetaryHoursTexts& texts)
{
    // The title row spans the hour column and two columns for each day, so 7 days give 15.
    QString rows = QStringLiteral("<tr class=\"part\"><th colspan=\"%1\">%2</th></tr>\r\n")
                       .arg(1 + 2 * static_cast<int>(days.size()))
                       .arg(EscapeHtml(title));
    // Hours are numbered through both halves, so the night rows continue after the day rows and do
    // not start again at 1.
    for (int hour = firstHour; hour < firstHour + HoursPerHalf; ++hour) {
        rows += QStringLiteral("<tr><th class=\"hour\">%1</th>").arg(hour);
        for (size_t d = 0; d < days.size(); ++d)
            rows += HourCells(days[d], static_cast<int>(d), hour, texts);
        rows += QStringLiteral("</tr>\r\n");
    }
    return rows;
}

// Decides whether the page explains the missing times; a single untimed hour on one day is enough,
// and an empty list gives false.
bool HasHoursWithoutStart(const std::vector<PlanetaryHourDay>& days)
{
    return std::any_of(days.begin(), days.end(), [](const PlanetaryHourDay& day) {
        return std::any_of(day.Hours.begin(), day.Hours.end(),
                           [](const PlanetaryHour& hour) { return hour.Sky != HourSky::Timed; });
    });
}

// Takes the wording from the loaded language and settings globals and the Forecast section, so the
// functions that build the page depend only on the texts they are handed.
PlanetaryHoursTexts ShownTexts(const QString& location, const QString& region)
{
    const QStringList forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    PlanetaryHoursTexts texts;
    texts.ScaleIndex = ScaleIndex;
    texts.Caption = PlanetaryHoursCaption;
    texts.Place = LocationPlaceText(location) + QStringLiteral(" \u00B7 ") + FormatLocationCoords(location);
    // Without a region name the page shows the line about Greenwich times instead of a labelled
    // region.
    texts.Region = region.isEmpty() ? SectionLine(forecast, GreenwichTimesLine)
                                    : TimeRegionLabel + QStringLiteral(": ") + region;
    texts.PreviousDay = MainText266;
    texts.NextDay = MainText267;
    texts.HourColumn = SectionLine(forecast, HourColumnLine);
    texts.DayHours = SectionLine(forecast, DayHoursLine);
    texts.NightHours = SectionLine(forecast, NightHoursLine);
    texts.HourStarts = SectionLine(forecast, HourStartsLine);
    texts.NoHours = SectionLine(forecast, NoHoursLine);
    texts.SunUp = MainText163;
    texts.SunDown = MainText164;
    texts.WeekdayAbbreviations = MainList129;
    texts.DatePattern = DatePatterns[3];
    texts.GlyphFolder = PlanetImageUrlFolder;
    return texts;
}

} // namespace

QString PlanetaryHoursTemplatePath() { return DataFolder + QStringLiteral("Samples/PlanetaryHours.htm"); }

QString PlanetaryHoursPagePath() { return DataFolder + QStringLiteral("HTML/PlanetaryHours.htm"); }

// The night half starts at HoursPerHalf + 1, right after the last day hour. Both halves share one
// table body, so their columns line up under the same heading.
QString PlanetaryHoursTable(const std::vector<PlanetaryHourDay>& days, const PlanetaryHoursTexts& texts)
{
    return QStringLiteral("<thead>\r\n") + HeadRow(days, texts) + QStringLiteral("</thead>\r\n<tbody>\r\n") +
           HalfRows(days, 1, texts.DayHours, texts) + HalfRows(days, HoursPerHalf + 1, texts.NightHours, texts) +
           QStringLiteral("</tbody>");
}

QString FillPlanetaryHoursPage(const QString& page, const std::vector<PlanetaryHourDay>& days,
                               const PlanetaryHoursTexts& texts)
{
    // TABLE is inserted without escaping because it is markup already. NOHOURS is replaced by an
    // empty text when every hour has a start, so its token does not remain on the page. SCALE is
    // the scale index plus 13, so index 2 gives 15.
    return ReplaceTokens(page, {
        {QStringLiteral("TITLE"), EscapeHtml(texts.Caption)},
        {QStringLiteral("SCALE"), QString::number(texts.ScaleIndex + 13)},
        {QStringLiteral("PLACE"), EscapeHtml(texts.Place)},
        {QStringLiteral("REGION"), EscapeHtml(texts.Region)},
        {QStringLiteral("PREVDAY"), EscapeHtml(texts.PreviousDay)},
        {QStringLiteral("NEXTDAY"), EscapeHtml(texts.NextDay)},
        {QStringLiteral("HOURSTARTS"), EscapeHtml(texts.HourStarts)},
        {QStringLiteral("NOHOURS"), HasHoursWithoutStart(days) ? EscapeHtml(texts.NoHours) : QString()},
        {QStringLiteral("TABLE"), PlanetaryHoursTable(days, texts)},
    });
}

void WritePlanetaryHoursPage(const std::vector<PlanetaryHourDay>& days, const PlanetaryHoursTexts& texts,
                             const QString& templatePath, const QString& pagePath)
{
    // The template is checked before anything is created or written, so a missing one leaves an
    // earlier page as it was.
    if (!QFileInfo(templatePath).isFile())
        ThrowFileError(templatePath);
    const QString page = ReadTextLines(templatePath).join(QStringLiteral("\r\n"));
    const QString folder = QFileInfo(pagePath).absolutePath();
    // mkpath creates missing parent folders too and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        ThrowFileError(folder);
    SaveTextUtf8(pagePath, FillPlanetaryHoursPage(page, days, texts));
}

void OpenPlanetaryHours(const ForecastSession& Session)
{
    // The location is read once and serves both the calculation and the page texts, so the place
    // named on the page is the one the hours were calculated for.
    const QString location = ReadCurrentLocation(SettingsFolder);
    const QString region = GetTimeRegionName(location);
    const std::array<double, 2> coords = ParseLocationCoords(location);
    // The clock rules come from the same region whose name the page shows, which keeps the printed
    // times and their label in agreement.
    const std::vector<PlanetaryHourDay> days =
        CalcPlanetaryHourDays(Session.Moment, Session.SecondMoment, ObserverPlace{coords[0], coords[1], 0.0},
                              PlaceClockOf(LoadTimeRegionRulesChecked(region)));
    WritePlanetaryHoursPage(days, ShownTexts(location, region), PlanetaryHoursTemplatePath(), PlanetaryHoursPagePath());
    ShellOpen(PlanetaryHoursPagePath());
}
