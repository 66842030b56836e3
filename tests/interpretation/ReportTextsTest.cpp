/*
 * Follows a report text from raw bytes to a found section: bytes are decoded, lines are searched
 * for a header, and an aspect lookup retries under an alias code when its first key has no header.
 * The section and alias tests use in-memory lines, and the decoding tests compare with iconv and
 * with fixed byte strings. The file tests each write into a temporary folder of their own, which
 * Qt removes afterwards, and cover names that differ in letter case as well as an edited copy read
 * in place of the shipped text.
 */
#include "interpretation/ReportKeys.h"
#include "interpretation/ReportTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Column-aligned alias lines, a header only in column 1, a key quoted in a
// paragraph, duplicate keys and a section whose first body line is empty.
const QStringList Fixture = {
    "[#-180 045 135 120 030 PAR",
    "[@-090 090 090 060 060 000",
    "",
    "[03.060.07] Mercury sextile Saturn",
    "  Careful, patient thinking.  ",
    "Plans are tested before they are trusted.",
    "",
    "[01.090.02] Sun square Moon",
    "Will and habit pull apart; see also [03.120.07] for the trine.",
    "",
    " [04.04] indented, so no header",
    "Text",
    "",
    "[01.05] The Sun in Leo",
    "First paragraph.",
    "[01.06] The Sun in Virgo",
    "Virgo text.",
    "",
    "[01.05] A later duplicate",
    "Never reached.",
    "",
    "[02.01] The Moon in Aries",
    "",
    "Orphan paragraph.",
    "",
    "[Sirius] Sirius",
    "One.",
    "",
    "Two.",
    "[Vega] Vega",
};

// A section ends at the next empty line or the next header, whichever comes first: 01.05 stops at
// 01.06 although no empty line parts them. Of two equal keys the first one wins, and blanks at
// both ends of a body line are cut.
TEST(ReportText, SectionsAreFoundByTheFirstHeaderInColumnOne)
{
    const ReportText text(Fixture);
    // An empty body is not the same as a missing section: 02.01 is found although an empty line
    // follows its header at once, and so is Vega on the very last line. The key 01.0 finds
    // nothing, though it is a prefix of 01.05.
    struct Case {
        QString key;
        bool found;
        QString title;
        QStringList body;
    } cases[] = {
        {"03.060.07", true, "Mercury sextile Saturn",
         {"Careful, patient thinking.", "Plans are tested before they are trusted."}},
        {"01.05", true, "The Sun in Leo", {"First paragraph."}},
        {"01.06", true, "The Sun in Virgo", {"Virgo text."}},
        {"02.01", true, "The Moon in Aries", {}},
        {"04.04", false, {}, {}},
        {"03.120.07", false, {}, {}},
        {"01.0", false, {}, {}},
        {"Vega", true, "Vega", {}},
    };
    for (const Case& c : cases) {
        const std::optional<ReportSection> section = text.Section(c.key);
        ASSERT_EQ(section.has_value(), c.found) << c.key.toStdString();
        EXPECT_EQ(text.HasSection(c.key), c.found) << c.key.toStdString();
        // The ASSERT has already matched presence against the table, so an empty optional here is
        // an expected miss and must not be dereferenced.
        if (!section)
            continue;
        EXPECT_EQ(section->Title, c.title) << c.key.toStdString();
        EXPECT_EQ(section->Body, c.body) << c.key.toStdString();
    }
}

TEST(ReportText, StarSectionsReadOnOverEmptyLines)
{
    const ReportText text(Fixture);
    EXPECT_EQ(text.Section("Sirius")->Body, QStringList({"One."}));
    // This mode skips the empty line instead of storing it, and the [Vega] header still ends the
    // section.
    EXPECT_EQ(text.Section("Sirius", SectionEnd::AtNextHeader)->Body, QStringList({"One.", "Two."}));
}

TEST(ReportText, AliasCodesAreReadByColumn)
{
    const ReportText text(Fixture);
    // A code is located in the upper alias line and its alias read from the same column of the
    // lower one: 120 starts at offset 15, where the lower line has 060. A code not listed there,
    // such as 072, returns unchanged, and so does 18, although it occurs inside 180.
    const std::pair<const char*, const char*> cases[] = {
        {"180", "090"}, {"045", "090"}, {"135", "090"}, {"120", "060"}, {"030", "060"},
        {"PAR", "000"}, {"090", "090"}, {"072", "072"}, {"18", "18"},
    };
    for (const auto& [code, alias] : cases)
        EXPECT_EQ(text.AliasCode(code), QString(alias)) << code;
    // Without alias lines a code is its own alias, so a natal fallback key equals the first key.
    EXPECT_EQ(ReportText({"[01.05] no alias lines"}).AliasCode("180"), QStringLiteral("180"));
}

// The first key is tried, then the key made with the alias of the aspect's code: 7 and 3 at 120
// miss on 03.120.07, and alias 060 leads to 03.060.07.
TEST(ReportText, AspectFallbackIsTriedWhenTheFirstKeyHasNoHeader)
{
    const ReportText text(Fixture);
    // 03.120.07 is quoted inside a paragraph but has no section of its own.
    const std::optional<ReportSection> trine = FindAspectSection(text, NatalAspectKeys(7, 120, 3));
    ASSERT_TRUE(trine);
    EXPECT_EQ(trine->Title, QStringLiteral("Mercury sextile Saturn"));
    EXPECT_EQ(FindAspectSection(text, NatalAspectKeys(2, 90, 1))->Title, QStringLiteral("Sun square Moon"));
    // 01.180.02 has no header, and alias 090 leads to the section that the square finds directly.
    EXPECT_EQ(FindAspectSection(text, NatalAspectKeys(2, 180, 1))->Title, QStringLiteral("Sun square Moon"));
    // 072 has no alias, so the second try repeats 04.072.05 and the result stays empty.
    EXPECT_FALSE(FindAspectSection(text, NatalAspectKeys(4, 72, 5)));
}

TEST(ReportText, SynastryOfAnyOtherPairServesTheGeneralSection)
{
    const ReportText text({"[#-180", "[@-090", "", "[00.090.00] Any square", "Tension between partners.", "",
                           "[07.180.03] His Saturn opposite her Mercury", "Specific."});
    // The man's point 7 goes first, so 07.180.03 matches at once and the alias is not needed. For
    // two men 00.999.00 is missing, and 180 with its alias 090 gives 00.090.00.
    EXPECT_EQ(FindAspectSection(text, SynastryAspectKeys(3, 180, 7, 'F', 'M'))->Title,
              QStringLiteral("His Saturn opposite her Mercury"));
    EXPECT_EQ(FindAspectSection(text, SynastryAspectKeys(3, 180, 7, 'M', 'M'))->Title, QStringLiteral("Any square"));
    // Once 00.999.00 has a header it is served before the fallback, so the aspect no longer
    // matters.
    const ReportText withGeneral({"[00.999.00] For this pair type", "Shared text."});
    EXPECT_EQ(FindAspectSection(withGeneral, SynastryAspectKeys(3, 180, 7, 'F', 'F'))->Title,
              QStringLiteral("For this pair type"));
}

// The code page table against the C library's converter.
QString ViaIconv(const char* codePage, unsigned char byte)
{
    iconv_t converter = iconv_open("UTF-8", codePage);
    // iconv_open signals failure with (iconv_t)-1, not with a null pointer.
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << codePage;
    char in[1] = {static_cast<char>(byte)};
    // iconv writes no terminator; the zero fill supplies the one that fromUtf8 needs to find the
    // end.
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // iconv advances the pointers it is given, hence the separate variables; out still marks the
    // start of the result.
    const size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // A byte the code page leaves unassigned makes iconv fail, and U+FFFD stands for that, so the
    // decoder has to return the same replacement character.
    return done == static_cast<size_t>(-1) ? QString(QChar(0xFFFD)) : QString::fromUtf8(out);
}

TEST(ReportTextDecoding, LegacyCodePagesMatchTheSystemConverter)
{
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // 0xC0 0x80 and the like are invalid UTF-8, so a lone high byte takes the code page.
        const QByteArray bytes(1, static_cast<char>(byte));
        EXPECT_EQ(DecodeReportBytes(bytes, LegacyCodePage::Windows1251), ViaIconv("CP1251", byte)) << byte;
        EXPECT_EQ(DecodeReportBytes(bytes, LegacyCodePage::Windows1252), ViaIconv("CP1252", byte)) << byte;
    }
}

TEST(ReportTextDecoding, ByteOrderMarkThenValidUtf8ThenTheCodePage)
{
    const QString sun = QStringLiteral("Солнце в Овне");
    const QByteArray utf8 = sun.toUtf8();
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    // The first letter is U+0421, written as 21 04 in little-endian and 04 21 in big-endian order.
    // Bytes are appended one at a time because the high byte of the space is zero, which would end
    // a C string.
    for (const QChar c : sun) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
        utf16be += char(c.unicode() >> 8);
        utf16be += char(c.unicode() & 0xFF);
    }
    // Valid UTF-8 wins over the folder's code page, so the same bytes give Cyrillic even with
    // Windows1252. The Windows-1251 rows start with D1 EE, which is not valid UTF-8 because EE is
    // no continuation byte, and only then does the code page decide. A byte-order mark does not
    // appear in the decoded text.
    struct Case {
        const char* what;
        QByteArray bytes;
        LegacyCodePage legacy;
        QString text;
    } cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8, LegacyCodePage::Windows1251, sun},
        {"UTF-8 without a mark", utf8, LegacyCodePage::Windows1251, sun},
        {"UTF-8 without a mark, English folder", utf8, LegacyCodePage::Windows1252, sun},
        {"UTF-16 LE", utf16le, LegacyCodePage::Windows1252, sun},
        {"UTF-16 BE", utf16be, LegacyCodePage::Windows1252, sun},
        {"Windows-1251", "\xD1\xEE\xEB\xED\xF6\xE5 \xE2 \xCE\xE2\xED\xE5", LegacyCodePage::Windows1251, sun},
        {"Windows-1251 Ukrainian", "\xD1\xEE\xED\xF6\xE5 \xE2 \xCE\xE2\xED\xB3", LegacyCodePage::Windows1251,
         QStringLiteral("Сонце в Овні")},
        {"Windows-1252", "Caf\xE9 \x93quoted\x94", LegacyCodePage::Windows1252,
         QStringLiteral("Café \u201Cquoted\u201D")},
        {"plain ASCII", "[01.01] Sun", LegacyCodePage::Windows1251, QStringLiteral("[01.01] Sun")},
        {"empty", "", LegacyCodePage::Windows1251, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeReportBytes(c.bytes, c.legacy), c.text) << c.what;
    EXPECT_EQ(LegacyCodePageOf("Russian"), LegacyCodePage::Windows1251);
    EXPECT_EQ(LegacyCodePageOf("Ukrainian"), LegacyCodePage::Windows1251);
    EXPECT_EQ(LegacyCodePageOf("English"), LegacyCodePage::Windows1252);
}

TEST(ReportFiles, NamesTopicsAndCaseInsensitiveLookup)
{
    EXPECT_EQ(ReportFileName(TopicPlanetSign), QStringLiteral("PlanetSign.txt"));
    EXPECT_EQ(RelocReportFileName(TopicAspect), QStringLiteral("RelocAspect.txt"));
    EXPECT_EQ(MutualAspectFileName('L'), QStringLiteral("MutualAspect-L.txt"));
    EXPECT_EQ(ReportFileName(TopicRetroPlanets), QStringLiteral("RetroPlanets.txt"));
    // Letter case is ignored, and relocated names have a topic too. The result is -1 for names
    // without a topic, even for MutualAspect-L.txt, which MutualAspectFileName itself can produce.
    const std::pair<const char*, int> topics[] = {
        {"PlanetSign.txt", 0},      {"RelocPlanetHouse.txt", 1}, {"RelocAspect.txt", 6},
        {"LunarBirthDay.txt", 8},   {"planetaryhours.TXT", 17},  {"MutualAspect-L.txt", -1},
        {"EqArcs.txt", -1},         {"ArabicParts.txt", -1},     {"RetroPlanets.txt", 18},
    };
    for (const auto& [name, topic] : topics)
        EXPECT_EQ(ReportTopicOfFile(name), topic) << name;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    QFile file(folder + "LunarBirthday.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[07] Day seven\nText\n");
    file.close();
    // The name on disk has a small d and the request a capital one; the path must carry the
    // spelling on disk, or opening it would fail on a case-sensitive file system.
    EXPECT_EQ(FindReportFile(folder, "LunarBirthDay.txt"), folder + "LunarBirthday.txt");
    // With no match the requested path comes back unchanged, so a returned path does not prove
    // that the file exists; reading it then gives an empty optional.
    EXPECT_EQ(FindReportFile(folder, "Missing.txt"), folder + "Missing.txt");
    const std::optional<ReportText> text =
        ReadReportText(FindReportFile(folder, "LunarBirthDay.txt"), LegacyCodePage::Windows1252);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Section("07")->Body, QStringList({"Text"}));
    EXPECT_FALSE(ReadReportText(folder + "Missing.txt", LegacyCodePage::Windows1252));
}

TEST(ReportFiles, LoadingFollowsTheCopyRule)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/Report/";
    // QFile::open creates no missing folders, so this has to come first.
    QDir().mkpath(folder);
    QFile shipped(folder + "LunarBirthday.txt");
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write("[07] Day seven\r\nShipped.\r\n");
    shipped.close();

    // No copy exists yet, so WhenExists falls back to the shipped file. Its lines end in CR LF,
    // and the body must come out without the CR.
    LoadedReport loaded =
        LoadReportFile(folder, "LunarBirthDay.txt", ReportCopyUse::WhenExists, LegacyCodePage::Windows1252);
    EXPECT_EQ(loaded.PathRead, folder + "LunarBirthday.txt");
    EXPECT_FALSE(loaded.ReadTheCopy());
    ASSERT_TRUE(loaded.Text);
    EXPECT_EQ(loaded.Text->Section("07")->Body, QStringList({"Shipped."}));

    ASSERT_EQ(MakeReportCopy(folder, "LunarBirthDay.txt"), ReportCopyResult::Made);
    QFile copy(ReportCustomPath(folder, "LunarBirthday.txt"));
    // WriteOnly truncates, so the bytes below replace whatever the copy held.
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    // Saved by an editor in the old Cyrillic code page, without a byte-order mark.
    copy.write("[07] \xC4\xE5\xED\xFC \xF1\xE5\xE4\xFC\xEC\xEE\xE9\r\n"
               "\xCC\xEE\xE9 \xF2\xE5\xEA\xF1\xF2.\r\n");
    copy.close();
    loaded = LoadReportFile(folder, "LunarBirthday.txt", ReportCopyUse::WhenExists, LegacyCodePage::Windows1251);
    EXPECT_TRUE(loaded.ReadTheCopy());
    EXPECT_EQ(loaded.Text->Section("07")->Title, QStringLiteral("День седьмой"));
    EXPECT_EQ(loaded.Text->Section("07")->Body, QStringList({QStringLiteral("Мой текст.")}));
    // The copy is still on disk here; Never passes it over.
    EXPECT_FALSE(LoadReportFile(folder, "LunarBirthday.txt", ReportCopyUse::Never, LegacyCodePage::Windows1251)
                     .ReadTheCopy());

    const LoadedReport missing =
        LoadReportFile(folder, "Star.txt", ReportCopyUse::WhenExists, LegacyCodePage::Windows1252);
    EXPECT_FALSE(missing.Text);
    // The shipped path is filled in even when nothing could be read.
    EXPECT_EQ(missing.ShippedPath, folder + "Star.txt");
}

} // namespace
