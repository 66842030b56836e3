/*
 * Turns the result of a rectification pass into an HTML table page, in two stages.
 * BuildRectificationPage writes the head, the chart's heading and one row per event, and leaves a
 * placeholder inside the rating selector; FinishRectificationPage later puts the rated candidates
 * there. The hits arrive as strings with fixed columns, which the two helpers cut up by position,
 * so their layout must match what the pass delivers.
 */
#include "rectification/RectificationPage.h"

#include "foundation/Folders.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"

#include <cstdlib>

namespace {

// It must reach the page unchanged by escaping, since FinishRectificationPage searches for exactly
// this text.
const QString Placeholder = QStringLiteral("@ptions");

// The first eight characters are the point code and everything after them is the offset in
// seconds, so a tail ending in 150 after the code shows +2:30. The id goes into both the element
// and its click handler, which lets the script find the hit that was clicked.
QString DirectionHitHtml(const QString& tail, int number)
{
    // tail: letter, house, angle, body, offset
    const QString id = QStringLiteral("d%1").arg(number);
    return QStringLiteral("<div id=\"%1\" onclick=\"highlight('%1')\" style=\"color: #0000dd\">%2&thinsp;&thinsp;"
                          "<font color=\"#777777\"><b></b>%3</font></div>")
        .arg(id, EscapeHtml(FormatPointCode(tail.left(8))), HitTimeText(tail.mid(8).toInt()));
}

// Columns count from 0: the letter, two digits of body, three of angle, two of point, then the
// orb's units and tenths. For example T040901005 is a transit of body 4 at 90 to point 10 with orb
// 0.5. A first letter other than P is shown as a transit.
QString PointHitHtml(const QString& tail, const RectificationPageTexts& texts)
{
    // tail: 'P' or 'T', body, angle, point, orb in tenths
    const QString prefix = tail.startsWith(QLatin1Char('P')) ? texts.ProgressionPrefix : texts.TransitPrefix;
    const QString aspect = PointNames.value(tail.mid(1, 2).toInt()) + QStringLiteral("·")
                           + QString::number(tail.mid(3, 3).toInt()) + QStringLiteral("·")
                           + PointNames.value(tail.mid(6, 2).toInt());
    return QStringLiteral("<div style=\"cursor: default\">%1 <font color=\"#990077\">%2</font> &thinsp;[%3.%4]</div>")
        .arg(EscapeHtml(prefix), EscapeHtml(aspect), tail.mid(8, 1), tail.mid(9, 1));
}

} // namespace

QString HitTimeText(int offset)
{
    // The sign is taken from the offset and the digits from its size, so -95 gives an en dash and
    // 1:35, and 0 gives +0:00. Minutes are not carried into hours: 3725 becomes +62:05.
    const int size = std::abs(offset);
    return QString(offset < 0 ? QChar(0x2013) : QLatin1Char('+')) + QString::number(size / 60) + QLatin1Char(':')
           + QStringLiteral("%1").arg(size % 60, 2, 10, QLatin1Char('0'));
}

QString BuildRectificationPage(const RectificationPassResult& pass, const RectificationPageTexts& texts)
{
    // Column widths, heights and padding grow linearly with the scale index, starting from the
    // sizes for index 0.
    const int s = texts.ScaleIndex;
    QStringList html;
    // The relative links go up one folder because the page is stored in the Rectification folder,
    // beside Images and Samples.
    html << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>")
         << QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">")
         << QStringLiteral("<link rel=\"shortcut icon\" href=\"../Images/Shortcut.ico\">")
         << QStringLiteral("<link rel=\"icon\" href=\"../Images/Shortcut.ico\">")
         << QStringLiteral("<link rel=\"stylesheet\" href=\"../Samples/rectification.css\">")
         << QStringLiteral("<title>%1 - %2</title>").arg(EscapeHtml(texts.ChartName), EscapeHtml(texts.WindowCaption))
         << QStringLiteral("<script src=\"../Samples/rectification.js\"></script>")
         << QStringLiteral("<style>body { font-size: %1px } div { padding: 0 %2px 0 %3px } td { padding: 4px %3px } "
                           ".td { padding: 1px %3px }</style>")
                .arg(texts.FontSize + 3)
                .arg(s + 5)
                .arg(s + 6)
         << QStringLiteral("</head>")
         << QStringLiteral("<body style=\"background-color: #%1\" onclick=\"handlerClick()\">").arg(texts.BackgroundColor);

    const QString local = FormatDate(texts.ChartTime, DatePatterns[4]) + QStringLiteral(" · ")
                          + FormatTime(texts.ChartTime, QStringLiteral("[HH]:[nn]:[ss]"));
    // The heading row has the checkbox, the chart's data and the rating selector. The selector's
    // name carries the exactitude in seconds into the page, and its first option, with value 000,
    // is the caption shown while no candidate is chosen.
    html << QStringLiteral("<table align=\"center\" style=\"border: 1px; color: #000000; padding: 0\">")
         << QStringLiteral("<tr valign=\"bottom\">")
         << QStringLiteral("<td width=\"%1\" style=\"border: 0\">&nbsp;<input type=\"checkbox\" id=\"near\">"
                           "<label for=\"near\">%2</label></td>")
                .arg(s * 40 + 400)
                .arg(EscapeHtml(texts.NearLabel))
         << QStringLiteral("<td height=\"%1\" align=\"center\" style=\"border: 0\"><b>%2</b><br>%3&thinsp; "
                           "&plusmn;&thinsp;%4 %5<br>%6</td>")
                .arg(s * 2 + 25)
                .arg(EscapeHtml(texts.ChartName), EscapeHtml(local), EscapeHtml(texts.ExactitudeText),
                     EscapeHtml(texts.MinutesCaption), EscapeHtml(LocationPlaceText(texts.ChartLocation)))
         << QStringLiteral("<td width=\"%1\" align=\"right\" style=\"border: 0\"><select name=\"%2\" id=\"rating\" "
                           "onchange=\"highlightRating(value)\"><option value=\"000\" style=\"color: #999999\">%3"
                           "</option>%4</select></td>")
                .arg(s * 40 + 400)
                .arg(texts.ExactitudeSeconds)
                .arg(EscapeHtml(texts.RatingCaption), Placeholder)
         << QStringLiteral("</tr>");

    // The first and last heading cells span two rows and the middle one spans two columns, which
    // makes four columns: event, strong directions, other directions, and progressions with
    // transits. The event rows below must supply the same four cells.
    html << QStringLiteral("<tr><td colspan=\"3\"><table id=\"hits\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#ffffff\">")
         << QStringLiteral("<tr bgcolor=\"#ffffe7\" align=\"center\" style=\"color: #880000\">"
                           "<td width=\"%1\" rowspan=\"2\" align=\"left\">%2<br><font color=\"#707070\">%3</font></td>"
                           "<td colspan=\"2\" class=\"td\" style=\"min-width: %4px\">%5</td>"
                           "<td width=\"%6\" rowspan=\"2\">%7<br>%8</td></tr>")
                .arg(s * 17 + 190)
                .arg(EscapeHtml(texts.EventTitle), EscapeHtml(texts.EventSubtitle))
                .arg(s * 4 + 40)
                .arg(EscapeHtml(RectificationText1))
                .arg(s * 12 + 120)
                .arg(EscapeHtml(ProgressionsCaption), EscapeHtml(TransitsCaption))
         << QStringLiteral("<tr bgcolor=\"#ffffe7\" align=\"center\"><td class=\"td\" width=\"%1\">%2</td>"
                           "<td class=\"td\" width=\"%3\">%4</td></tr>")
                .arg(s * 25 + 270)
                .arg(EscapeHtml(RectificationText2))
                .arg(s * 52 + 550)
                .arg(EscapeHtml(RectificationText3));

    // Counts on across events and is not reset per row, because the ids must be unique in the
    // page: if the first event has three direction hits, the next event starts with d4.
    int hitNumber = 0;
    for (const RectificationEventResult& event : pass.Events) {
        html << QStringLiteral("<tr align=\"left\" valign=\"top\" class=\"event\">");
        // A kind or month outside its list yields an empty text, so the row still appears.
        html << QStringLiteral("<td><font color=\"#880000\">%1</font><br>%2 %3</td>")
                    .arg(EscapeHtml(texts.KindNames.value(event.Event.Kind)),
                         EscapeHtml(MainList123.value(event.Event.Month)))
                    .arg(event.Event.Year);
        // The order of the lists fixes the columns, strong first. An empty list still writes its
        // cell, or the later columns would move left.
        for (const QStringList* list : {&event.Strong, &event.Other}) {
            html << QStringLiteral("<td>");
            // The first eight characters of a direction hit are not shown; the pass has sorted
            // these lists on the whole strings, so they have already done their work in the order.
            for (const QString& hit : *list)
                html << DirectionHitHtml(hit.mid(8), ++hitNumber);
            html << QStringLiteral("</td>");
        }
        html << QStringLiteral("<td>");
        // Point hits carry only two characters ahead of the part that is shown, unlike the eight
        // of direction hits.
        for (const QString& hit : event.Points)
            html << PointHitHtml(hit.mid(2), texts);
        html << QStringLiteral("</td></tr>");
    }
    html << QStringLiteral("</table></td></tr></table><br><br>") << QStringLiteral("</body>")
         << QStringLiteral("</html>");
    return html.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString RatingOption(const QString& row, bool bold)
{
    QString text = row.trimmed();
    // One replacement shortens a run by only part of its excess, so it repeats until no run is
    // longer than three spaces. Each remaining run of three then becomes a divider: "+02:30
    // date, time    512" ends as "+02:30 │ date, time │ 512". Single spaces inside a column stay.
    while (text.contains(QStringLiteral("    ")))
        text.replace(QStringLiteral("    "), QStringLiteral("   "));
    text.replace(QStringLiteral("   "), QStringLiteral(" │ "));
    // The value is cut from the untrimmed row, so the time must fill its first six characters, as
    // +02:30 does.
    return QStringLiteral("<option value=\"%1\" style=\"font-family: Courier New; font-weight: %2\">%3</option>")
        .arg(EscapeHtml(row.left(6)), bold ? QStringLiteral("bold") : QStringLiteral("normal"), EscapeHtml(text));
}

// Works on a copy, so one built page can be finished again with other rows. With no rows the
// placeholder simply disappears and the caption option remains; a page without a placeholder comes
// back unchanged.
QString FinishRectificationPage(const QString& page, const QStringList& rows, bool bold)
{
    QString options;
    for (const QString& row : rows)
        options += QStringLiteral("\r\n") + RatingOption(row, bold);
    QString result = page;
    const qsizetype at = result.indexOf(Placeholder);
    if (at >= 0)
        result.replace(at, Placeholder.size(), options);
    return result;
}

QString RectificationTableFileName()
{
    // No separator is inserted, so DataFolder has to end with one.
    return DataFolder + QStringLiteral("Rectification/Table.htm");
}
