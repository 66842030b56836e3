/*
 * Loads topic files into a shared section state and copies single sections of them, found by their
 * bracketed key, onto a MeaningPage. Loading appends lines and header entries to the state, and
 * writing only reads it, so a file has to be loaded before its sections are written. MeaningKey
 * decides which extras a section gets: title, eclipse data, the void Moon's last aspect or the
 * relationship line. MeaningFilePath follows the latest load and decides the paragraph spacing, so
 * sections belong directly after the load of their own file.
 */
#include "interpretation/MeaningSections.h"

#include "calculation/Moon.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/Strings.h"

#include <QFileInfo>
#include <array>
#include <vector>

namespace {

constexpr int TitleGap = 4;
constexpr int SectionGap = 10;
constexpr int EventGap = 5;
const QString GeneralKey = QStringLiteral("[?]");

bool StartsWithAny(const QString& text, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool IsAspectKey(const QString& meaningKey)
{
    return StartsWithAny(meaningKey, {"A", "a"});
}

// The index of the header line of Key, -1 when no line begins with it.
qsizetype HeaderLineOf(const QStringList& lines, const QString& key)
{
    // The first match wins, so when two loaded files have the same key, the one loaded earlier
    // supplies the section. Keys come with their closing bracket, which keeps "[1]" from matching
    // "[12]".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(key))
            return i;
    }
    return -1;
}

// Turns a header line into a title: the key and the one character after it are cut off, and the
// placeholder "PPPP" becomes the name of the ruler. With SectionFlag set, both the label and the
// name are those of the co-ruler instead.
QString SectionTitle(QString header, const QString& key, const MeaningSectionState& state,
                     const MeaningTexts& texts)
{
    if (state.SectionFlag)
        header = ReplaceFirst(header, texts.MeaningText30, texts.MeaningText31);
    const QString title = Trim(header.mid(key.size() + 1));
    const int ruler = state.SectionFlag ? state.CoRulerCode : state.RulerCode;
    return ReplaceFirst(title, QStringLiteral("PPPP"), BodyNames.value(ruler));
}

// The description is asked for with the part of the key behind "MP"; its empty lines are left out,
// and a separator closes the block before the paragraphs start.
void WriteEclipse(MeaningPage& page, const QString& meaningKey)
{
    std::vector<QString> lines;
    GetEclipseDescription(CopyFrom1(meaningKey, 3), lines);
    for (const QString& line : lines) {
        if (!line.isEmpty())
            page.AddMeaningLine(line, EventGap);
    }
    page.AddSeparator();
    page.AddMeaningGap(TitleGap);
}

void WriteLastAspectOfVoidMoon(MeaningPage& page, const QString& meaningKey, const MeaningTexts& texts)
{
    // The key is "VM", two digits for the point, then the angle. "VM0490" gives point 4 and angle
    // 90, so item 3 of MeaningList34 (90 / 30) is joined with item 4 of MeaningList36; with angle
    // 0 the partner would come from MeaningList35.
    const int angle = StrToIntChecked(CopyFrom1(meaningKey, 5));
    const int point = StrToIntChecked(Copy1(meaningKey, 3, 2));
    const QString partner = angle == 0 ? texts.MeaningList35.value(point) : texts.MeaningList36.value(point);
    const QString text = texts.MeaningList34.value(RoundToInt(angle / 30.0)) + QLatin1Char(' ') + partner;
    page.AddMeaningLine(MainText159 + QStringLiteral(": ") + text, EventGap);
    page.AddSeparator();
    page.AddMeaningGap(TitleGap);
}

void WriteRelationship(MeaningPage& page, const MeaningPair& pair)
{
    // Two men or two women in love read their texts from files of their own,
    // but the relationship is still love.
    const int type = int(QStringLiteral("LCRIB").indexOf(pair.PairTypeChar)) + 1;
    // M and F are not in "LCRIB", so their type is 0 and only this test leads them to item 1, the
    // name used for L. The others keep their place: C is 2, B is 5.
    const bool love = type == 1 || pair.PairTypeChar == QLatin1Char('M') || pair.PairTypeChar == QLatin1Char('F');
    QString text = MainText112 + QStringLiteral(": ") + RelationshipTypes.value(love ? 1 : type);
    if (love) {
        // A gender other than M or F asks for item -1, which value() answers with an empty text.
        const auto mark = [&pair](QChar gender) {
            return pair.SexLetters.value(gender == QLatin1Char('M') ? 1 : gender == QLatin1Char('F') ? 2 : -1);
        };
        text += QLatin1Char(' ') + mark(pair.Gender) + NarrowSpace + QLatin1Char('+') + NarrowSpace +
                mark(pair.Gender2);
    }
    page.AddColouredMeaningLine(text, MeaningTitleColour, 0);
    page.AddMeaningGap(TitleGap);
}

// The files whose paragraphs follow each other without a gap.
bool ParagraphsRunOn(const QString& key, const MeaningSectionState& state)
{
    const QString& path = state.MeaningFilePath;
    return path.contains(QStringLiteral("Ruler.txt")) || path.contains(QStringLiteral("PlanetMotio")) ||
           (key == GeneralKey && path.contains(state.ReportFolder + QStringLiteral("Lunar")));
}

void WriteParagraphs(MeaningPage& page, const QString& key, const MeaningSectionState& state, qsizetype from)
{
    const QStringList& lines = state.MeaningSectionText;
    const bool runOn = ParagraphsRunOn(key, state);
    for (qsizetype i = from; i < lines.size(); ++i) {
        // An empty line or the next header ends the section, so a section's text cannot contain
        // blank lines.
        const QString line = Trim(lines[i]);
        if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
            break;
        page.AddParagraph(line);
        // A line ending in a colon introduces the next one, so the two stay together without a
        // gap.
        if (!runOn && !line.endsWith(QLatin1Char(':')))
            page.AddMeaningGap(SectionGap);
    }
}

} // namespace

std::optional<MeaningFileLoad> LoadMeaningFile(MeaningSectionState& state, const QString& fileName,
                                               const MeaningFileContext& context)
{
    const QString shipped = FindReportFile(state.ReportFolder, fileName);
    // This test comes before any change to the state, which is what lets the caller carry on with
    // the old state after nullopt. It asks for the shipped file, so a user's copy alone is not
    // enough.
    if (!QFileInfo(shipped).isFile())
        return std::nullopt;
    state.MeaningFilePath = shipped;
    const ReportCopyUse use = context.DisplayOriginal ? ReportCopyUse::Never : ReportCopyUse::WhenExists;
    const LoadedReport loaded = LoadReportFile(state.ReportFolder, fileName, use, context.Legacy);
    if (loaded.Text)
        state.MeaningSectionText += loaded.Text->Lines();

    // A synastry gets all seven relationship entries whichever file was loaded, so each further
    // load into the same state would add the seven again.
    if (context.ChartKind == QLatin1Char('Y')) {
        const QString letters = QStringLiteral("LMFCRIB");
        for (int i = 0; i < letters.size(); ++i)
            state.HeaderMenuList << QStringLiteral("MutualAspect-") + letters[i] + QLatin1Char('$') +
                                        context.SynastryCaptions.value(i);
    } else if (!state.MeaningKey.startsWith(QStringLiteral("fe"))) {
        // A file that belongs to no topic gives a negative number and gets no header entry, though
        // its lines have already been added.
        const int topic = ReportTopicOfFile(fileName);
        if (topic >= 0)
            state.HeaderMenuList << QFileInfo(fileName).completeBaseName() + QLatin1Char('$') +
                                        context.ReportSectionCaptions.value(topic);
    }
    return MeaningFileLoad{ReportCustomPath(state.ReportFolder, fileName), context.DisplayOriginal};
}

void WriteMeaningSection(MeaningPage& page, const QString& key, const MeaningSectionState& state,
                         const MeaningTexts& texts, const MeaningPair& pair)
{
    const QStringList& lines = state.MeaningSectionText;
    const qsizetype header = HeaderLineOf(lines, key);
    // Leaving before the separator is written keeps a section without text from leaving a stray
    // line on the page. value() also covers a header that is the last line of the text.
    if (header < 0 || Trim(lines.value(header + 1)).isEmpty())
        return;
    const QString& meaningKey = state.MeaningKey;

    if (!page.IsEmpty()) {
        // The space after the separator depends on the key: 4 for aspects, none for the general
        // section, 10 for the rest.
        page.AddSeparator();
        if (IsAspectKey(meaningKey))
            page.AddMeaningGap(TitleGap);
        else if (key != GeneralKey)
            page.AddMeaningGap(SectionGap);
    }
    if (!StartsWithAny(meaningKey, {"Star", "A", "a"}))
        page.AddColouredMeaningLine(SectionTitle(lines[header], key, state, texts), MeaningTitleColour, 0);
    // Here key is the bracketed section key, so its second character is the phase letter: "[S]"
    // gives S.
    if (meaningKey.startsWith(QStringLiteral("MP")) && QStringLiteral("SLsl").contains(CharAt1(key, 2)))
        WriteEclipse(page, meaningKey);
    if (key == QStringLiteral("[v]"))
        WriteLastAspectOfVoidMoon(page, meaningKey, texts);
    if (key != GeneralKey && !meaningKey.startsWith(QStringLiteral("Star")))
        page.AddMeaningGap(TitleGap);
    if (CharAt1(meaningKey, 2) == QLatin1Char('Y'))
        WriteRelationship(page, pair);
    WriteParagraphs(page, key, state, header + 1);
}
