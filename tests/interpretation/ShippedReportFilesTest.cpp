#include "foundation/SourceTree.h"
#include "interpretation/ReportTexts.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

const QString LanguagesFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages"));

struct ShippedFile {
    QString Language;
    QString Path;
};

// The rule files ("...Formulas.txt", the portrait and predisposition rules), the
// Arabic-part formulas and the horary question's lists are no sections of
// texts; their own tests read them.
bool IsRuleFile(const QString& name)
{
    static const QSet<QString> ruleAndListFiles = {
        QStringLiteral("Portrait.txt"),      QStringLiteral("Predisposition.txt"), QStringLiteral("ArabicParts.txt"),
        QStringLiteral("HoraryQuestion.txt"), QStringLiteral("FindingObject.txt"), QStringLiteral("HoraryPerson.txt")};
    return name.endsWith(QStringLiteral("Formulas.txt")) || ruleAndListFiles.contains(name);
}

std::vector<ShippedFile> ShippedReportFiles()
{
    std::vector<ShippedFile> files;
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        const QDir folder(LanguagesFolder + "/" + language + "/Report");
        for (const QString& name : folder.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            if (!IsRuleFile(name))
                files.push_back({language, folder.filePath(name)});
        }
    }
    return files;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The lines of a file whose every line ends in CR LF; a stray LF or CR fails.
QStringList CrLfLines(const QString& text, const std::string& where)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.last().isEmpty()) << where << ": the last line has no CR LF";
    lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].contains(QLatin1Char('\n')) || lines[i].contains(QLatin1Char('\r')))
            << where << ':' << i + 1 << ": a line break other than CR LF";
    }
    return lines;
}

bool IsAliasLine(const QString& line)
{
    return line.startsWith(QStringLiteral("[#-")) || line.startsWith(QStringLiteral("[@-"));
}

// Every header "[key] Title" with a unique key, a title and a body paragraph,
// and sections parted by one empty line.
void ExpectWellFormedSections(const QStringList& lines, const std::string& where)
{
    QSet<QString> keys;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const std::string at = where + ':' + std::to_string(i + 1);
        EXPECT_EQ(line, line.trimmed()) << at << ": blanks around the line";
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        if (IsAliasLine(line))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        ASSERT_GT(close, 1) << at << ": a header without a key";
        const QString key = line.mid(1, close - 1);
        EXPECT_FALSE(keys.contains(key)) << at << ": key " << key.toStdString() << " again";
        keys.insert(key);
        EXPECT_TRUE(line.mid(close + 1).startsWith(QLatin1Char(' ')) && !line.mid(close + 2).trimmed().isEmpty())
            << at << ": a header without a title";
        ASSERT_LT(i + 1, lines.size()) << at << ": a header at the end of the file";
        EXPECT_FALSE(lines[i + 1].trimmed().isEmpty() || lines[i + 1].startsWith(QLatin1Char('[')))
            << at << ": an empty section";
        if (i > 0) {
            EXPECT_TRUE(lines[i - 1].isEmpty() || IsAliasLine(lines[i - 1]))
                << at << ": no empty line before the header";
        }
    }
    EXPECT_FALSE(keys.isEmpty()) << where << ": no section";
}

TEST(ShippedReportFiles, AreCleanUtf8WithCrLfAndWellFormedSections)
{
    const std::vector<ShippedFile> files = ShippedReportFiles();
    ASSERT_FALSE(files.empty());
    for (const ShippedFile& file : files) {
        const std::string where = file.Path.toStdString();
        const QByteArray bytes = ReadBytes(file.Path);
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << where << ": a byte-order mark";
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        ASSERT_FALSE(utf8.hasError()) << where << ": not valid UTF-8";
        ExpectWellFormedSections(CrLfLines(text, where), where);
    }
}

// The program's own reader finds every section the file holds, with its body.
TEST(ShippedReportFiles, EverySectionReadsBackThroughTheReader)
{
    for (const ShippedFile& file : ShippedReportFiles()) {
        const std::optional<ReportText> text = ReadReportText(file.Path, LegacyCodePageOf(file.Language));
        ASSERT_TRUE(text) << file.Path.toStdString();
        for (const QString& line : text->Lines()) {
            if (!line.startsWith(QLatin1Char('[')) || IsAliasLine(line))
                continue;
            const QString key = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            const std::optional<ReportSection> section = text->Section(key);
            ASSERT_TRUE(section) << file.Path.toStdString() << ' ' << key.toStdString();
            EXPECT_FALSE(section->Body.isEmpty()) << file.Path.toStdString() << ' ' << key.toStdString();
        }
    }
}

// A reading speaks of the chart, never of how it was looked up or shown,
// and not in a frame that slipped into a file by the hundred. The phrases are
// each language's own; a language without a row has none listed yet.
TEST(ShippedReportFiles, ReadingsCarryNoLookupTalkNorWornFrames)
{
    const struct {
        const char* language;
        QStringList phrases;
    } cases[] = {
        {"English",
         {"this text", "this section", "If this text appears", "shown above", "teaches to ",
          "shows where this happens in this place", "show where this happens in this place"}},
    };
    for (const auto& row : cases) {
        const QString language = QString::fromUtf8(row.language);
        for (const ShippedFile& file : ShippedReportFiles()) {
            if (file.Language != language)
                continue;
            const std::optional<ReportText> text = ReadReportText(file.Path, LegacyCodePageOf(file.Language));
            ASSERT_TRUE(text) << file.Path.toStdString();
            for (qsizetype i = 0; i < text->Lines().size(); ++i) {
                for (const QString& phrase : row.phrases) {
                    EXPECT_FALSE(text->Lines()[i].contains(phrase, Qt::CaseInsensitive))
                        << file.Path.toStdString() << ':' << i + 1 << ": " << phrase.toStdString();
                }
            }
        }
    }
}

// A section that serves a whole aspect family names the family in its title,
// so that a reader of a semi-square does not meet a title that says "square".
TEST(ShippedReportFiles, FamilySectionTitlesNameTheWholeFamily)
{
    const struct {
        const char* language;
        const char* code;
        const char* member;
    } cases[] = {
        {"English", "060", "semi-sextile"},
        {"English", "090", "sesquiquadrate"},
    };
    for (const auto& row : cases) {
        for (const QString name : {"Aspect.txt", "RelocAspect.txt"}) {
            const QString path = LanguagesFolder + "/" + row.language + "/Report/" + name;
            const std::optional<ReportText> text = ReadReportText(path, LegacyCodePageOf(row.language));
            ASSERT_TRUE(text) << path.toStdString();
            const QString infix = QStringLiteral(".%1.").arg(QLatin1String(row.code));
            int titles = 0;
            for (const QString& line : text->Lines()) {
                if (line.startsWith(QLatin1Char('[')) && line.mid(3, 5) == infix) {
                    ++titles;
                    EXPECT_TRUE(line.contains(QLatin1String(row.member))) << path.toStdString() << ' ' << line.toStdString();
                }
            }
            EXPECT_GT(titles, 0) << path.toStdString() << ' ' << row.code;
        }
    }
}

// The synastry files are read like the natal aspects: a language ships all
// seven relationships or none, and each file's alias lines send every aspect
// to the same family section as the natal file's do.
TEST(ShippedReportFiles, SynastryFilesComeAsASetWithTheNatalAliases)
{
    const QString letters = QStringLiteral("LMFCRIB");
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        const QString folder = LanguagesFolder + "/" + language + "/Report/";
        const LegacyCodePage legacy = LegacyCodePageOf(language);
        const std::optional<ReportText> natal = ReadReportText(folder + "Aspect.txt", legacy);
        ASSERT_TRUE(natal) << language.toStdString();
        int shipped = 0;
        for (const QChar letter : letters) {
            const QString name = QStringLiteral("MutualAspect-") + letter + QStringLiteral(".txt");
            const std::optional<ReportText> text = ReadReportText(folder + name, legacy);
            if (!text)
                continue;
            ++shipped;
            for (const QString code : {"PAR", "CPR", "MRR", "MRE", "MRD", "MRF", "030", "045", "135", "036", "108",
                                       "144", "000", "090", "180"}) {
                EXPECT_EQ(text->AliasCode(code), natal->AliasCode(code))
                    << language.toStdString() << ' ' << name.toStdString() << ' ' << code.toStdString();
            }
        }
        EXPECT_TRUE(shipped == 0 || shipped == letters.size()) << language.toStdString() << ": " << shipped;
    }
}

} // namespace
