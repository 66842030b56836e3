/*
 * Turns a chart into an HTML page, held as a list of strings, by looking up texts for its
 * placements and aspects. Build writes the header and then runs the section writers in a fixed
 * order; a writer with work to do clears the one shared ReportSource, loads its own files and
 * appends to the one shared page. Most texts are found by a bracketed key, and a missing key adds
 * nothing. Portrait and Predisposition instead walk their files line by line and test rule
 * formulas against the chart. Separate functions derive a file path from the chart records and
 * save a page.
 */
#include "calculation/Planets.h"
#include "interpretation/InterpretationReport.h"

#include "calculation/FactorFormulas.h"
#include "foundation/Errors.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/AspectHeader.h"
#include "interpretation/ReportKeys.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString TitleFont = QStringLiteral("<font color=\"#aa0055\">");
// EscapeTextOutsideTags and Portrait search for this exact markup after inserting it, so all uses
// have to share the one constant.
const QString ArialHyphen = QStringLiteral("<font face=\"Arial\">-</font>");
const QString NoteFont = QStringLiteral("&nbsp;<font color=\"#777777\">");
// A rule line opens with one of these characters. Portrait and Predisposition also use the set,
// with 0 added, to keep such lines out of the plain text.
const QString RuleStarts = QStringLiteral("[{(");
const QString RuleGap = QStringLiteral("  ");
using Points::SouthNode;

// The quote and hyphen of a text line in a plain font, and a hyphen standing
// between spaces as a dash. The texts may hold markup of their own: what
// stands inside a tag is left as written, so that its attributes still work.
QString EscapeTextOutsideTags(const QString& line)
{
    QString out;
    out.reserve(line.size() + 32);
    // The state starts afresh with each call, so a tag left open at the end of a line does not
    // carry over to the next one.
    bool inTag = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inTag) {
            out += c;
            inTag = c != QLatin1Char('>');
            continue;
        }
        // A less-than sign opens a tag only before a letter, a slash or an exclamation mark. In "a
        // < b" it stays text, and the hyphens and quotes after it are still treated.
        if (c == QLatin1Char('<') && i + 1 < line.size() &&
            (line[i + 1].isLetter() || line[i + 1] == QLatin1Char('/') || line[i + 1] == QLatin1Char('!'))) {
            inTag = true;
            out += c;
        } else if (c == QLatin1Char('"')) {
            out += QStringLiteral("<font face=\"Arial\">\"</font>");
        } else if (c == QLatin1Char('-')) {
            out += ArialHyphen;
        } else {
            out += c;
        }
    }
    // By now each hyphen in the text is already wrapped, so a dash is recognised as the wrapped
    // form between two spaces: "a - b" gets the wider font, while "a-b" keeps the first one.
    return out.replace(QLatin1Char(' ') + ArialHyphen + QLatin1Char(' '),
                       QStringLiteral(" <font face=\"Courier New\">-</font> "));
}

// A rule text's degree signs and its weight stars, kept on the line they follow.
QString RuleTextMarks(QString line)
{
    // The order matters: a double space before a star first shrinks to one, and then that one
    // becomes a non-breaking space. Swapped round, "text  **" would keep an ordinary space at
    // which the line could break.
    return line.replace(QStringLiteral("°"), QStringLiteral("<font face=\"Arial\">&deg;</font>"))
        .replace(QStringLiteral("  *"), QStringLiteral(" *"))
        .replace(QStringLiteral(" *"), QStringLiteral("&nbsp;*"));
}

// A default RuleLine means "not a rule"; Formula and Text are filled only when IsRule is true.
struct RuleLine {
    bool IsRule = false;
    QString Formula;
    QString Text;
};

// A rule is a formula, two spaces and its text. The formula is read from the
// line as written; only the text is escaped for the page.
RuleLine SplitRule(const QString& trimmed)
{
    // The first double space splits the line, so a formula cannot hold two spaces in a row, while
    // later ones stay in the text: "[a]  b  c" gives "[a]" and "b  c". The caller must trim the
    // line first, or a leading space would hide the opening character.
    const qsizetype gap = trimmed.indexOf(RuleGap);
    if (trimmed.isEmpty() || !RuleStarts.contains(trimmed[0]) || gap < 0)
        return {};
    return {true, trimmed.left(gap), trimmed.mid(gap + RuleGap.size())};
}

// Holds references to all five constructor arguments, which must outlive it. Page_ is never
// cleared, so one object serves for one call of Build.
class ReportWriter {
public:
    ReportWriter(const ReportChart& chart, const ReportSections& sections, const ReportLook& look,
                 const MeaningTexts& texts, const InterpretationTexts& captions)
        : C_(chart), S_(sections), L_(look), T_(texts), Captions_(captions),
          Factor_{chart.First, chart.Rulers, chart.CriticalDegrees}
    {
        Spacer_ = QStringLiteral("<div style=\"height: %1px\"></div>").arg(look.SpacerHeight);
    }

    QStringList Build();

private:
    bool Ticked(int topic) const { return S_[topic]; }
    bool IsKind(char kind) const { return C_.Kind == QLatin1Char(kind); }
    // Adds a file behind those read since the last Clear, so that several files are searched as
    // one list.
    void Read(const QString& fileName) { Source_.Append(L_.ReportFolder, fileName, L_.Legacy); }
    QString DateLine(const ChartState& chart) const;
    QString PlaceLine(const ChartState& chart) const;
    void Header();
    void Planets();
    void Houses();
    void Aspects();
    void Stars();
    void LunarBirthday();
    void BlockTitle(const QString& title, const QString& topic);
    void Portrait();
    void Predisposition();
    QString Assemble() const;

    // CoRuler rewords the title and names the co-ruler in it; Aspect replaces the file's title
    // with one built from the two points.
    enum class TitleMode { Plain, CoRuler, Aspect };
    // One keyed section of the source texts: its title and paragraphs.
    void WriteSection(const QString& key, TitleMode mode = TitleMode::Plain, const QString& aspectTitleKey = {});
    QString StarParagraphs(const QString& key) const;

    const ReportChart& C_;
    const ReportSections& S_;
    const ReportLook& L_;
    const MeaningTexts& T_;
    const InterpretationTexts& Captions_;
    // IsFactors tests the rules of Portrait and Predisposition against this. It is built from the
    // first chart alone, so a partner's chart has no part in them.
    FactorChart Factor_;
    QString Spacer_;
    ReportSource Source_;
    QStringList Page_;
    // Houses sets both for each house before it calls WriteSection, which puts the name of one of
    // them in place of PPPP in the title.
    int Ruler_ = 0;
    int CoRuler_ = 0;
};

QString ReportWriter::DateLine(const ChartState& chart) const
{
    QString line = FormatDate(chart.ChartTime, DatePatterns[1]) + QStringLiteral(" &thinsp;") +
                   FormatTime(chart.ChartTime, DatePatterns[9]) + QStringLiteral(" &thinsp;GMT");
    // GMT is written in any case; the offset follows it only for a basis other than G.
    if (chart.TimeBasis != QLatin1Char('G'))
        line += FormatUtcOffset(chart.ZoneOffset);
    return line;
}

// The name and place come from the user: they show as typed, never as markup.
QString ReportWriter::PlaceLine(const ChartState& chart) const
{
    return EscapeHtml(FormatLocationCoords(chart.ChartLocation)) + QStringLiteral(" · ") +
           EscapeHtml(LocationPlaceText(chart.ChartLocation));
}

void ReportWriter::Header()
{
    Page_ << QStringLiteral("<center>") + Crlf +
                 QStringLiteral("<div style=\"text-align: center; line-height: 1.6; display: inline-block\">") + Crlf +
                 EscapeHtml(C_.First.ChartName) + QStringLiteral("<br>") + Crlf + DateLine(C_.First) +
                 QStringLiteral("<br>") + Crlf + PlaceLine(C_.First);
    if (IsKind('Y'))
        Page_ << QStringLiteral("<hr size=\"1\" color=\"#bbbbbb\">") + Crlf + EscapeHtml(C_.Second.ChartName) +
                     QStringLiteral("<br>") + Crlf + DateLine(C_.Second) + QStringLiteral("<br>") + Crlf +
                     PlaceLine(C_.Second) + QStringLiteral("<br>") + Spacer_;
    // The kind's place in ChartKindLetters picks the title; a letter not listed there gives index
    // -1 and so an empty title.
    if (!IsKind('N') && !IsKind('Y'))
        Page_ << QStringLiteral("<br>") + ChartKindTitles.value(ChartKindLetters.indexOf(C_.Kind));
    Page_ << QStringLiteral("</div>") + Crlf + QStringLiteral("</center>");
    if (IsKind('Y')) {
        const QString caption =
            ReplaceFirst(L_.AspectCaption, RelationshipTypes.value(0), MainText112);
        Page_ << QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">") + Crlf +
                     QStringLiteral("  <tr><td height=\"1\" bgcolor=\"#cccccc\"></td></tr>") + Crlf +
                     QStringLiteral("  <tr><td bgcolor=\"#ffffdd\" align=\"center\" style=\"padding: 2px\">") +
                     EscapeHtml(caption) + QStringLiteral("</td></tr>") + Crlf + QStringLiteral("</table>");
    } else {
        // A placeholder, not real HTML. Build swaps it for a ruled line if the kind is R or a
        // topic up to TopicLunarBirthday is ticked, and otherwise for nothing.
        Page_ << QStringLiteral("<hrrr>");
    }
}

// Writes the title and the paragraphs up to the next blank or bracketed line. The key must include
// its opening bracket, because it is matched against the start of a line. A key that is missing,
// or followed by a blank line, leaves the page untouched.
void ReportWriter::WriteSection(const QString& key, TitleMode mode, const QString& aspectTitleKey)
{
    const QStringList& lines = Source_.Lines();
    const qsizetype at = Source_.KeyLine(key);
    // Reading the line after the key stays within the list because KeyLine never returns the last
    // line.
    if (at < 0 || Trim(lines[at + 1]).isEmpty())
        return;
    // The title starts one character after the key: looking up "[01]" in "[01] Title" skips the
    // four characters of the key and the space.
    QString title = Trim(lines[at].mid(key.size() + 1));
    if (mode == TitleMode::CoRuler)
        title = ReplaceFirst(title, T_.MeaningText30, T_.MeaningText31);
    title = ReplaceFirst(title, QStringLiteral("PPPP"), BodyNames.value(mode == TitleMode::CoRuler ? CoRuler_ : Ruler_));
    if (mode == TitleMode::Aspect) {
        // The partners of a synastry stand in the title as the texts order
        // them; a single chart's second sex letter belongs to no partner.
        QString t = aspectTitleKey;
        // This undoes the swap that Aspects made for the text key. The key is two characters,
        // three and two, so 0118002 becomes 0218001, which is the order of the chart's record
        // again and matches the order of the two sex letters passed below.
        if (IsKind('Y') && QString(C_.First.ChartGender) + C_.Second.ChartGender == QLatin1String("FM"))
            t = t.mid(5, 2) + t.mid(2, 3) + t.left(2);
        title = GetAspectHeader(t, {C_.Kind, C_.First.ChartGender, C_.Second.ChartGender, 0}, T_);
    }
    Page_ << Spacer_ + Crlf + TitleFont + EscapeTextOutsideTags(title) + QStringLiteral("</font><br>");
    for (qsizetype i = at + 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (Trim(line).isEmpty() || line.startsWith(QLatin1Char('[')))
            break;
        Page_ << EscapeTextOutsideTags(line) + QStringLiteral("<br>");
    }
}

// Unlike WriteSection, this steps over blank lines and ends only at the next bracketed line, so a
// star's text may have several paragraphs. Each paragraph is preceded by a line break, and an
// unknown key gives an empty string.
QString ReportWriter::StarParagraphs(const QString& key) const
{
    const QStringList& lines = Source_.Lines();
    const qsizetype at = Source_.KeyLine(key);
    QString result;
    if (at < 0)
        return result;
    for (qsizetype i = at + 1; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('[')))
            break;
        if (Trim(lines[i]).isEmpty())
            continue;
        result += QStringLiteral("<br>") + Crlf + EscapeTextOutsideTags(lines[i]);
    }
    return result;
}

// A point the ephemeris could not compute stands nowhere: it has no sign,
// house or motion to write about.
bool PointInUse(const ChartState& chart, int point)
{
    // A negative longitude marks such a point; 0 is a real position, the start of the first sign.
    return chart.BodyLongitudes[point] >= 0;
}

void ReportWriter::Planets()
{
    if (!Ticked(TopicPlanetSign) && !Ticked(TopicPlanetHouse) && !Ticked(TopicPlanetMotion))
        return;
    Source_.Clear();
    if (IsKind('N')) {
        Read(ReportFileName(TopicPlanetSign));
        Read(ReportFileName(TopicPlanetHouse));
        Read(ReportFileName(TopicPlanetMotion));
    } else if (IsKind('R')) {
        // For kind R only the house texts are loaded, so sign and motion keys write nothing unless
        // this file holds them.
        Read(RelocReportFileName(TopicPlanetHouse));
    } else {
        Read(MutualAspectFileName(C_.PairLetter));
    }
    const QChar open = QLatin1Char('[');
    for (int n = 1; n <= BodyCount; ++n) {
        if (n == SouthNode || !PointInUse(C_.First, n))
            continue;
        const double longitude = C_.First.BodyLongitudes[n];
        // Signs count from 1: a longitude of 95.5 gives 95.5 / 30 + 1 = 4.18, truncated to sign 4.
        // Negative values, which would break this, were skipped above.
        if (Ticked(TopicPlanetSign))
            WriteSection(open + PlanetSignKey(n, TruncToInt(longitude / 30 + 1)));
        if (Ticked(TopicPlanetHouse))
            WriteSection(open + PlanetHouseKey(n, C_.First.BodyHouses[n]));
        if (Ticked(TopicPlanetMotion))
            WriteSection(open + PlanetMotionKey(n, CharAt1(C_.First.MotionLetters, n)));
    }
}

void ReportWriter::Houses()
{
    if (!Ticked(TopicHouseSign) && !Ticked(TopicHouseRuler) && !Ticked(TopicHouseCoRuler))
        return;
    Source_.Clear();
    // For other kinds the source stays empty, so the sign look-ups below find no key, and the
    // ruler part is left out by the early return.
    if (IsKind('N')) {
        Read(ReportFileName(TopicHouseSign));
        Read(ReportFileName(TopicHouseRuler));
        Read(ReportFileName(TopicHouseCoRuler));
    }
    const QChar open = QLatin1Char('[');
    const std::vector<double>& cusps = C_.First.HouseCusps;
    if (Ticked(TopicHouseSign)) {
        for (int h = 1; h <= 12; ++h)
            WriteSection(open + HouseSignKey(h, TruncToInt(cusps[h] / 30 + 1)));
    }
    if (!IsKind('N') || (!Ticked(TopicHouseRuler) && !Ticked(TopicHouseCoRuler)))
        return;
    for (int h = 1; h <= 12; ++h) {
        const int sign = SignIndexOf(cusps[h]);
        // Row 0 of the table holds the rulers and row 1 the co-rulers, by sign. A value of 0
        // stands for no body and must not reach the longitude look-up, hence the tests for more
        // than 0 below.
        Ruler_ = C_.Rulers[0][sign];
        CoRuler_ = C_.Rulers[1][sign];
        // The house is worked out here from the cusps and the report's own cusp orb, not taken
        // from BodyHouses as in Planets.
        const auto houseOf = [this, &cusps](int point) {
            return GetHouse(cusps, C_.HouseCuspOrb, C_.First.BodyLongitudes[point]);
        };
        if (Ticked(TopicHouseRuler) && Ruler_ > 0 && PointInUse(C_.First, Ruler_))
            WriteSection(open + HouseRulerKey(h, houseOf(Ruler_)));
        if (Ticked(TopicHouseCoRuler) && CoRuler_ > 0 && PointInUse(C_.First, CoRuler_))
            WriteSection(open + HouseCoRulerKey(h, houseOf(CoRuler_)), TitleMode::CoRuler);
    }
}

void ReportWriter::Aspects()
{
    if (!Ticked(TopicAspect))
        return;
    Source_.Clear();
    if (IsKind('N'))
        Read(ReportFileName(TopicAspect));
    else if (IsKind('R'))
        Read(RelocReportFileName(TopicAspect));
    else
        Read(MutualAspectFileName(C_.PairLetter));
    // The texts of a man and a woman are keyed by his point first in every
    // relationship, as the meaning window reads them; read in chart order, a
    // woman's Sun opposite a man's Moon would take the text of his Sun
    // opposite her Moon.
    const bool womanFirst = IsKind('Y') && QString(C_.First.ChartGender) + C_.Second.ChartGender == QLatin1String("FM");
    for (const QString& record : C_.AspectList) {
        // A record starts with two characters for the first point, three for the aspect and two
        // for the second: 0118002 gives 01, 180 and 02. An aspect that is no number becomes -1.
        const QString stored = Copy1(record, 3, 3);
        const QString code = AspectCodeText(StrToIntDef(stored, -1));
        QString first = Copy1(record, 1, 2);
        QString second = Copy1(record, 6, 2);
        if (womanFirst)
            std::swap(first, second);
        const QString titleKey = first + stored + second;
        QString key = first + QLatin1Char('.') + code + QLatin1Char('.') + second;
        // For a synastry this topic does not write star texts, as Stars returns at once for kind
        // Y; it switches on the check against the marked pairs instead.
        if (IsKind('Y') && Ticked(TopicStar)) {
            // Point numbers above 50 are moved down by 25 for the pair check, so 51 becomes 26
            // while 50 stays 50. Text that is no number gives 0.
            const auto gridPoint = [](const QString& text) {
                const int point = StrToIntDef(text, 0);
                return point > 50 ? point - 25 : point;
            };
            // A pair left out of the marked pairs reads the general text of its
            // own aspect: the general conjunction text is no reading of an
            // opposition.
            if (IsPairExcluded(C_.Highlights, C_.RelationIndex, C_.First.ChartGender, C_.Second.ChartGender,
                               gridPoint(first), gridPoint(second)))
                key = QStringLiteral("00.") + code + QStringLiteral(".00");
        }
        const QString alias = Source_.AliasCode(code);
        // The fallback keeps both points and changes only the aspect: of "01.180.02", the first
        // three characters and those from index 6 stay. This relies on two-character points and a
        // three-character code.
        const QString fallback = key.left(3) + alias + key.mid(6);
        // The exact key goes first and the alias is tried only if that key is absent. A key that
        // is present but has no text below it still ends the search.
        for (const QString& candidate : {key, fallback}) {
            const QString bracketed = QLatin1Char('[') + candidate + QLatin1Char(']');
            if (Source_.KeyLine(bracketed) >= 0) {
                // A general section of an excluded pair is titled by the pair's own points.
                WriteSection(bracketed, TitleMode::Aspect, titleKey);
                break;
            }
        }
    }
}

void ReportWriter::Stars()
{
    if (!Ticked(TopicStar) || IsKind('Y'))
        return;
    Source_.Clear();
    Read(ReportFileName(TopicStar));
    QString acc;
    const auto heading = [this](const QString& text) {
        return Crlf + Spacer_ + Crlf + TitleFont + text + QStringLiteral("</font><br>");
    };
    for (int n = 1; n <= BodyCount; ++n) {
        const QString& s = C_.First.BodyStarTexts[n];
        const int p = Pos1(QStringLiteral("("), s);
        const QString name = Trim(Copy1(s, 1, p - 1));
        if (name.isEmpty() || !PointInUse(C_.First, n))
            continue;
        // The name is escaped for the heading only; the look-up further down needs it as it stands
        // in the chart.
        acc += heading(EscapeHtml(name) + QLatin1Char(' ') + T_.AspectNames.value(0) + QLatin1Char(' ') +
                       T_.MeaningList35.value(n));
        // The character after the bracket picks the phrase by its place in the list: 1 gives entry
        // 0 and V gives entry 4. The number is read two characters further on, so in "Name (1,2)"
        // the bracket is at 6, the character at 7 and the number at 9.
        QString description = T_.MeaningLines42.value(Pos1(CharAt1(s, p + 1), QStringLiteral("1234VCN")) - 1) +
                              QLatin1Char(' ') + T_.MeaningList49.value(StrToIntDef(Copy1(s, p + 3, 1), 0));
        // A second number is present only if the text goes on: "Name (1,2)" has 10 characters,
        // which is not more than 6 + 4, while "Name (1,2,3)" has 12 and its second number at 11.
        if (p + 4 < s.size())
            description += QLatin1Char(' ') + T_.MeaningText50 + QLatin1Char(' ') +
                           T_.MeaningList49.value(StrToIntDef(Copy1(s, p + 5, 1), 0));
        acc += Crlf + description + QLatin1Char('.') + Crlf + Trim(StarParagraphs(QLatin1Char('[') + name + QLatin1Char(']')));
    }
    for (const auto& [text, label] : {std::pair{C_.First.AngleStarsText1, AngleStarsLabel1},
                                      std::pair{C_.First.AngleStarsText0, AngleStarsLabel0}}) {
        if (text.isEmpty())
            continue;
        const qsizetype p = text.indexOf(QLatin1Char('('));
        // The bracket is optional here: without one, the whole text is the name.
        const QString name = Trim(p < 0 ? text : text.left(p));
        acc += heading(label + QStringLiteral(": ") + EscapeHtml(name)) + Crlf +
               Trim(StarParagraphs(QLatin1Char('[') + name + QLatin1Char(']')));
    }
    // The section goes to the page as a single item; if no star was found, it is just a line
    // break.
    Page_ << Trim(acc) + QStringLiteral("<br>");
}

void ReportWriter::LunarBirthday()
{
    if (!Ticked(TopicLunarBirthday))
        return;
    Source_.Clear();
    Read(ReportFileName(TopicLunarBirthday));
    // Keys match as prefixes, so the closing bracket is needed to stop a day's key from matching a
    // longer key that starts the same way.
    WriteSection(QLatin1Char('[') + LunarDayKey(C_.First.LunarDay) + QLatin1Char(']'));
}

// The title is inserted as markup, and the topic stands inside a quoted script argument, so it
// must hold no apostrophe.
void ReportWriter::BlockTitle(const QString& title, const QString& topic)
{
    Page_ << QString();
    if (Page_.size() > 3)
        Page_ << QStringLiteral("<br>");
    Page_ << QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">") + Crlf +
                 QStringLiteral("  <tr><td height=\"1\" bgcolor=\"#bbbbbb\" colspan=\"3\"></td></tr>") + Crlf +
                 QStringLiteral("  <tr bgcolor=\"#ffffcc\">") + Crlf + QStringLiteral("    <td width=\"140\"></td>") +
                 Crlf + QStringLiteral("    <td align=\"center\" style=\"padding: 1px 0\">") + title +
                 QStringLiteral("</td>") + Crlf +
                 QStringLiteral("    <td width=\"140\" align=\"right\"><a style=\"color: blue; text-decoration: none; "
                                "font-size: 85%\" href=\"javascript:openHelp('") +
                 topic + QStringLiteral("')\">") + HelpCaption + QStringLiteral("</a>&nbsp;") + Crlf +
                 QStringLiteral("    </td>") + Crlf + QStringLiteral("  </tr>") + Crlf + QStringLiteral("</table>");
}

// Walks the file once. A line starting with $ opens a group with an empty label at its right,
// rules that hold add their text and their stars to three tallies, and a blank line or the end of
// the file closes the group and fills the label by script.
void ReportWriter::Portrait()
{
    if (!Ticked(TopicPortrait))
        return;
    Source_.Clear();
    Read(ReportFileName(TopicPortrait));
    BlockTitle(Captions_.ReportSectionCaptions.value(TopicPortrait), ReportBaseNames[TopicPortrait]);
    const QStringList& lines = Source_.Lines();
    // The value is -1 when no empty-group note is due, 0 after a $ line until a rule holds, and
    // then the number of rules that held.
    int held = -1;
    int plus = 0;
    int minus = 0;
    int zero = 0;
    QString labelId;
    bool groupSeen = false;
    const struct {
        QString Marker;
        QString Colour;
        int* Count;
    } markers[] = {{QStringLiteral("[+]"), QStringLiteral("#0000ff"), &plus},
                   {QStringLiteral("[-]"), QStringLiteral("#ff0000"), &minus},
                   {QStringLiteral("[0]"), QStringLiteral("#995500"), &zero}};
    for (qsizetype q = 1; q < lines.size(); ++q) {
        const QString raw = Trim(lines[q]);
        const RuleLine rule = SplitRule(raw);
        if (raw.startsWith(QLatin1Char('$'))) {
            // The line number makes the id unique on the page. The tallies are known only at the
            // end of the group, so the script written there finds the label by this id.
            labelId = QStringLiteral("d%1").arg(q);
            const QString rule = groupSeen ? QStringLiteral("<hr size=\"1\" color=\"#cccccc\" style=\"margin: -5px 0 5px 0\">")
                                           : Spacer_;
            Page_ << rule + Crlf + QStringLiteral("<table width=\"100%\"><tr><td>") +
                         RuleTextMarks(EscapeTextOutsideTags(raw.mid(1))) +
                         QStringLiteral("</td><td align=\"right\"><label id=\"") + labelId +
                         QStringLiteral("\"></label></td></tr></table>");
            held = 0;
            plus = minus = zero = 0;
            groupSeen = true;
        } else if (rule.IsRule) {
            if (IsFactors(rule.Formula, Factor_)) {
                // The lower bound of 0 matters for a rule that stands before any group: -1 must
                // become 1, because 0 would bring up the note that no factors were found.
                held = std::max(held, 0) + 1;
                QString text = RuleTextMarks(EscapeTextOutsideTags(rule.Text));
                // Escaping has wrapped the hyphen inside the minus marker, so the marker is put
                // back as written; otherwise the loop below would miss it.
                text.replace(QStringLiteral("[") + ArialHyphen + QStringLiteral("]"), QStringLiteral("[-]"));
                // The stars are the weight of the whole line. A text with a plus marker and "**"
                // adds 2 to plus, and a line with two kinds of marker adds its stars to both
                // tallies.
                const int stars = static_cast<int>(rule.Text.count(QLatin1Char('*')));
                int opened = 0;
                for (const auto& m : markers) {
                    if (!text.contains(m.Marker))
                        continue;
                    *m.Count += stars;
                    // Each replaced marker opens a coloured font that stays open to the end of the
                    // line; the count says how many closing tags to add there.
                    opened += static_cast<int>(text.count(m.Marker));
                    text.replace(m.Marker, QStringLiteral("<font color=\"") + m.Colour +
                                               QStringLiteral("\">&thinsp;<font face=\"Arial\">•</font> "));
                }
                Page_ << text + QStringLiteral("</font>").repeated(opened) + QStringLiteral("<br>");
            }
        } else if (raw.startsWith(QStringLiteral("<hr"))) {
            Page_ << raw;
        } else if (!raw.isEmpty() && !(RuleStarts + QLatin1Char('0')).contains(raw[0])) {
            // Lines opening with a rule character or 0 were filtered out above, so a formula
            // without a double space and text stays off the page.
            Page_ << RuleTextMarks(EscapeTextOutsideTags(raw)) + QStringLiteral("<br>");
        }
        // The last line closes a group as well, since the file need not end with a blank one.
        if (raw.isEmpty() || q == lines.size() - 1) {
            if (held == 0) {
                Page_ << NoteFont + Captions_.NoFactorsText + QStringLiteral("</font><br>");
                held = -1;
            }
            // The id outlives the blank line, so a group broken by blank lines refreshes its label
            // with the tallies reached so far.
            if (!labelId.isEmpty())
                Page_ << QStringLiteral("<script>") + Crlf + QStringLiteral("  document.getElementById(\"") + labelId +
                             QStringLiteral("\").innerHTML = '<font color=\"#0000ff\">%1</font> - <font color=\"#ff0000\">%2</font> - "
                                            "<font color=\"#995500\">%3</font>';")
                                 .arg(plus)
                                 .arg(minus)
                                 .arg(zero) +
                             Crlf + QStringLiteral("</script>");
            Page_ << QStringLiteral("<br>");
        }
    }
}

// Works like Portrait but keeps no tallies. The number of rules that held also numbers the lines
// shown, and % and ~ lines serve as headings.
void ReportWriter::Predisposition()
{
    if (!Ticked(TopicPredisposition))
        return;
    Source_.Clear();
    Read(ReportFileName(TopicPredisposition));
    // The last group ends like every other.
    Source_.AppendLines({QString()});
    BlockTitle(Captions_.ReportSectionCaptions.value(TopicPredisposition), ReportBaseNames[TopicPredisposition]);
    const QStringList& lines = Source_.Lines();
    int held = -1;
    for (qsizetype q = 1; q < lines.size(); ++q) {
        const QString raw = Trim(lines[q]);
        const RuleLine rule = SplitRule(raw);
        // This drops the first character, so it suits only the lines that open with a %, ~ or $
        // marker; the other branches escape their text themselves.
        const QString text = RuleTextMarks(EscapeTextOutsideTags(raw.mid(1)));
        if (raw.startsWith(QLatin1Char('%'))) {
            Page_ << QStringLiteral("<br>") + Crlf + QStringLiteral("<font color=\"#005533\">") + text +
                         QStringLiteral("</font><br>");
        } else if (raw.startsWith(QLatin1Char('~'))) {
            Page_ << QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">") + Crlf +
                         QStringLiteral("  <tr><td height=\"1\" bgcolor=\"#d7d7d7\"></td></tr>") + Crlf +
                         QStringLiteral("  <tr><td bgcolor=\"#f9f9f9\" align=\"center\" style=\"padding: 1px\">") + text +
                         QStringLiteral("</td></tr>") + Crlf + QStringLiteral("</table>");
        } else if (raw.startsWith(QLatin1Char('$'))) {
            Page_ << Crlf + text + QStringLiteral("<br>");
            held = 0;
        } else if (rule.IsRule) {
            if (IsFactors(rule.Formula, Factor_)) {
                // Rules that fail do not count, so if the second and fifth of a group hold, they
                // are shown as 1 and 2. The numbers restart at the next $ line.
                held = std::max(held, 0) + 1;
                Page_ << QStringLiteral("<font color=\"#b00080\">%1. ").arg(held) +
                             RuleTextMarks(EscapeTextOutsideTags(rule.Text)) + QStringLiteral("</font><br>");
            }
        } else if (!raw.isEmpty() && !(RuleStarts + QLatin1Char('0')).contains(raw[0])) {
            // No line break is added here, unlike in Portrait, so neighbouring plain lines flow
            // together.
            Page_ << RuleTextMarks(EscapeTextOutsideTags(raw));
        }
        if (raw.isEmpty()) {
            if (held == 0) {
                Page_ << NoteFont + Captions_.NoFactorsText + QStringLiteral("</font><br>");
                held = -1;
            }
            Page_ << QStringLiteral("<br>");
        }
    }
}

// Gives the page only as far as the opening body tag; Build adds the closing tags. The relative
// paths need the page to lie one folder below the one that holds Images and Samples, as it does in
// the Interpretation folder. A ScaleIndex of 2 gives a margin of 7px and a font size of 15px.
QString ReportWriter::Assemble() const
{
    const QString colour = ColorToHtml(L_.Background);
    return QStringLiteral("<!DOCTYPE html>") + Crlf + QStringLiteral("<html>") + Crlf + QStringLiteral("<head>") + Crlf +
           QStringLiteral("  <meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />") + Crlf +
           QStringLiteral("  <link type=\"image/x-icon\" href=\"../Images/Shortcut.ico\" rel=\"shortcut icon\">") +
           Crlf + QStringLiteral("  <link type=\"image/x-icon\" href=\"../Images/Shortcut.ico\" rel=\"icon\">") + Crlf +
           QStringLiteral("  <link type=\"text/css\" href=\"../Samples/Interpretation.css\" rel=\"stylesheet\">") +
           Crlf + QStringLiteral("  <script src=\"../Samples/Interpretation.js\"></script>") + Crlf +
           QStringLiteral("</head>") + Crlf +
           QStringLiteral("<body style=\"margin: %1px; font-size: %2px; line-height: 1.35; background-color: #%3\"")
               .arg(L_.ScaleIndex + 5)
               .arg(L_.ScaleIndex + 13)
               .arg(colour) +
           QStringLiteral(" data-language=\"%1\" data-scale=\"%2\" data-colour=\"%3\" data-help-width=\"%4\">")
               .arg(EscapeHtml(L_.LanguageName))
               .arg(L_.ScaleIndex)
               .arg(colour)
               .arg(RoundToInt(675 * L_.ScaleFactor));
}

} // namespace

QString EscapeReportLine(const QString& line)
{
    return EscapeTextOutsideTags(line);
}

// The index and the aliases are derived from the lines and must go with them, or look-ups would
// return line numbers of the previous files.
void ReportSource::Clear()
{
    Lines_.clear();
    Index_.clear();
    Aliases_.reset();
}

void ReportSource::Append(const QString& reportFolder, const QString& fileName, LegacyCodePage legacy)
{
    const LoadedReport loaded = LoadReportFile(reportFolder, fileName, ReportCopyUse::WhenEdited, legacy);
    // A load that yields no text adds nothing and raises no error here; the sections of that file
    // are then simply not found.
    if (loaded.Text)
        AppendLines(loaded.Text->Lines());
}

void ReportSource::AppendLines(const QStringList& lines)
{
    Lines_ += lines;
    // An index built before this call lacks the new lines, so it is dropped and rebuilt at the
    // next look-up.
    Index_.clear();
    Aliases_.reset();
}

// Gives the number of the first line that starts with the prefix, or -1. Only lines opening with a
// bracket are indexed, so the prefix must start with one.
qsizetype ReportSource::KeyLine(const QString& prefix) const
{
    const qsizetype length = prefix.size();
    auto found = Index_.find(length);
    if (found == Index_.end()) {
        // One pass per key length: every later look-up of that length is a
        // hash probe. Walking up keeps the first line of each key.
        QHash<QString, qsizetype> first;
        // The last line is left out because no text can follow it, which lets callers read the
        // line after a key. The index is signed, so a source with fewer than two lines skips the
        // loop.
        for (qsizetype i = Lines_.size() - 2; i >= 0; --i) {
            const QString& line = Lines_[i];
            if (line.size() >= length && line.startsWith(QLatin1Char('[')))
                first.insert(line.left(length), i);
        }
        found = Index_.insert(length, first);
    }
    return found->value(prefix, -1);
}

QString ReportSource::AliasCode(const QString& code) const
{
    // Takes the first line of each of the two alias forms across all loaded files, and keeps the
    // result until the lines change.
    if (!Aliases_) {
        QStringList aliasLines;
        for (const QString& prefix : {QStringLiteral("[#-"), QStringLiteral("[@-")}) {
            for (const QString& line : Lines_) {
                if (line.startsWith(prefix)) {
                    aliasLines << line;
                    break;
                }
            }
        }
        Aliases_ = ReportText(aliasLines);
    }
    return Aliases_->AliasCode(code);
}

QStringList BuildInterpretationReport(const ReportChart& chart, const ReportSections& sections,
                                      const ReportLook& look, const MeaningTexts& texts,
                                      const InterpretationTexts& captions)
{
    return ReportWriter(chart, sections, look, texts, captions).Build();
}

QStringList ReportWriter::Build()
{
    Header();
    Planets();
    Houses();
    Aspects();
    Stars();
    LunarBirthday();
    Portrait();
    Predisposition();
    // Kind R gets the separator even with nothing ticked. Topics beyond TopicLunarBirthday do not
    // count towards it.
    bool anyText = IsKind('R');
    for (int topic = 0; topic <= TopicLunarBirthday; ++topic)
        anyText = anyText || Ticked(topic);
    const QString separator = anyText ? QStringLiteral("<hr size=\"1\" style=\"margin: 12px 0 3px 0\">") : QString();
    for (QString& item : Page_)
        item = ReplaceFirst(item, QStringLiteral("<hrrr>"), separator);
    QStringList page;
    // The table widens with the scale: a ScaleIndex of 2 gives 62 * 2 + 630 = 754.
    page << Assemble() << QStringLiteral("<center>")
         << QStringLiteral("<table width=\"%1\">").arg(62 * L_.ScaleIndex + 630)
         << QStringLiteral("  <tr>") + Crlf + QStringLiteral("    <td>")
         // Verdana where the system has it, else a sans-serif of the same build.
         << QStringLiteral("      <font style=\"font-family: Verdana, 'DejaVu Sans', sans-serif\">");
    page += Page_;
    page << QStringLiteral("      </font>") + Crlf + QStringLiteral("    </td>") + Crlf + QStringLiteral("  </tr>")
         << QStringLiteral("</table>") + Crlf + QStringLiteral("<br><br>") + Crlf
         << QStringLiteral("</body>") + Crlf + QStringLiteral("</html>");
    return page;
}

QString InterpretationReportPath(const ReportChart& chart)
{
    // Only characters 1 to 14 and 54 to 65 of a record enter the name, so charts that agree in
    // both share one path.
    const auto keyOf = [](const QString& record) { return Copy1(record, 1, 14) + Copy1(record, 54, 12); };
    QString name = keyOf(chart.Record);
    // A synastry joins both keys and the pair letter, so the same two charts read under another
    // letter get a report of their own.
    if (chart.Kind == QLatin1Char('Y'))
        name += QLatin1Char('-') + keyOf(chart.SecondRecord) + QLatin1Char('-') + chart.PairLetter;
    return QStringLiteral("Interpretation/") + SafeFileName(name) + QStringLiteral(".htm");
}

void WriteInterpretationReport(const QString& path, const QStringList& page)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists, so the error is raised only if it is
    // missing and cannot be made.
    if (!QDir().mkpath(folder))
        ThrowFileError(folder);
    WriteTextLines(path, page);
}
