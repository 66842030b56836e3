/*
 * Finds, reads and decodes the interpretation text files and answers lookups of their bracketed
 * sections. LoadReportFile settles which path to read, ReadReportText fetches the bytes,
 * DecodeReportBytes works out their encoding, and the resulting lines are handed to a ReportText.
 * That object keeps no index: each lookup scans the lines from the top, so the first matching
 * header wins. The file name helpers share one table of base names, indexed by topic.
 */
#include "interpretation/ReportTexts.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/ReportKeys.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QStringDecoder>

// The order must follow the values of ReportTopic: ReportFileName indexes this table by topic, and
// ReportTopicOfFile returns a position in it as the topic number.
const std::array<QString, ReportTopicCount> ReportBaseNames = {
    QStringLiteral("PlanetSign"),     QStringLiteral("PlanetHouse"),     QStringLiteral("PlanetMotion"),
    QStringLiteral("HouseSign"),      QStringLiteral("HouseRuler"),      QStringLiteral("HouseCoRuler"),
    QStringLiteral("Aspect"),         QStringLiteral("Star"),            QStringLiteral("LunarBirthday"),
    QStringLiteral("Portrait"),       QStringLiteral("Predisposition"),  QStringLiteral("Degree"),
    QStringLiteral("LunarCurrentDay"), QStringLiteral("MoonPhase"),      QStringLiteral("MoonSign"),
    QStringLiteral("VocMoon"),        QStringLiteral("PlanetaryDays"),   QStringLiteral("PlanetaryHours"),
    QStringLiteral("RetroPlanets"),
};

namespace {

const QString TextSuffix = QStringLiteral(".txt");
const QString RelocPrefix = QStringLiteral("Reloc");

// The characters 0x80 to 0xFF of Windows-1251; 0x98 is unassigned.
constexpr char16_t Windows1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я in alphabetical order.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The characters 0x80 to 0x9F of Windows-1252; from 0xA0 on it is Latin-1.
constexpr char16_t Windows1252Controls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The same byte reads differently by code page: 0xC0 is entry 64 of the Windows-1251 table,
// U+0410, but stays U+00C0 under Windows-1252. An unassigned byte becomes U+FFFD, so no input is
// refused.
char16_t LegacyCharacter(unsigned char byte, LegacyCodePage legacy)
{
    if (byte < 0x80)
        return byte;
    if (legacy == LegacyCodePage::Windows1251)
        return Windows1251High[byte - 0x80];
    return byte < 0xA0 ? Windows1252Controls[byte - 0x80] : char16_t(byte);
}

QString DecodeLegacy(const QByteArray& bytes, LegacyCodePage legacy)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(LegacyCharacter(static_cast<unsigned char>(byte), legacy)));
    return text;
}

std::optional<QString> DecodeStrictUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a wait for
    // more input. The result has to be stored in a QString before hasError is asked, since the
    // decoding happens in that conversion.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// Letter case does not matter, and every name but these two falls to Windows-1252.
LegacyCodePage LegacyCodePageOf(const QString& languageName)
{
    const QString name = languageName.toLower();
    return name == QStringLiteral("russian") || name == QStringLiteral("ukrainian") ? LegacyCodePage::Windows1251
                                                                                   : LegacyCodePage::Windows1252;
}

QString DecodeReportBytes(const QByteArray& bytes, LegacyCodePage legacy)
{
    // The order of the tests matters. A byte-order mark is conclusive, strict UTF-8 comes next
    // because it can fail, and the legacy page comes last because it accepts any bytes. For
    // example, 0xCF 0xF0 is not valid UTF-8, since 0xF0 cannot follow 0xCF, so under Windows-1251
    // it is read as U+041F U+0440.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The decoder reads the byte-order mark itself and drops it.
        QStringDecoder decoder(QStringDecoder::Utf16);
        return decoder.decode(bytes);
    }
    if (std::optional<QString> text = DecodeStrictUtf8(bytes))
        return *text;
    return DecodeLegacy(bytes, legacy);
}

QString ReportFileName(ReportTopic topic)
{
    return CheckedAt(ReportBaseNames, topic) + TextSuffix;
}

QString RelocReportFileName(ReportTopic topic)
{
    return RelocPrefix + ReportFileName(topic);
}

QString MutualAspectFileName(QChar pairLetter)
{
    return QStringLiteral("MutualAspect-") + pairLetter + TextSuffix;
}

// The ending and the relocation prefix are both optional and case is ignored, so "RelocAspect.TXT"
// and "Aspect" both give 6. Names outside the table, such as the MutualAspect files, give -1.
int ReportTopicOfFile(const QString& fileName)
{
    QString base = fileName;
    if (base.endsWith(TextSuffix, Qt::CaseInsensitive))
        base.chop(TextSuffix.size());
    if (base.startsWith(RelocPrefix, Qt::CaseInsensitive))
        base.remove(0, RelocPrefix.size());
    for (int i = 0; i < ReportTopicCount; ++i) {
        if (base.compare(ReportBaseNames[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ReportText::ReportText(QStringList lines)
    : Lines_(std::move(lines))
{
}

qsizetype ReportText::HeaderLine(const QString& key) const
{
    // The closing bracket is part of the match, so key "01.02" does not stop at a header
    // "[01.02.03]". The header must start its line, and case counts.
    const QString header = QLatin1Char('[') + key + QLatin1Char(']');
    for (qsizetype i = 0; i < Lines_.size(); ++i) {
        if (Lines_[i].startsWith(header))
            return i;
    }
    return -1;
}

bool ReportText::HasSection(const QString& key) const
{
    return HeaderLine(key) >= 0;
}

std::optional<ReportSection> ReportText::Section(const QString& key, SectionEnd end) const
{
    const qsizetype header = HeaderLine(key);
    if (header < 0)
        return std::nullopt;
    // The 3 is the two brackets and the separator: in "[01.02] Title" the key has 5 characters and
    // the title starts at position 8. A header with nothing after it gives an empty title.
    ReportSection section;
    // The title follows the closing bracket and one separating character.
    section.Title = Trim(Lines_[header].mid(key.size() + 3));
    for (qsizetype i = header + 1; i < Lines_.size(); ++i) {
        const QString line = Trim(Lines_[i]);
        // Any line opening with a bracket ends the section, the alias lines "[#-" and "[@-"
        // included.
        if (line.startsWith(QLatin1Char('[')))
            break;
        if (line.isEmpty()) {
            // With AtBlankLine a blank line right under the header leaves the body empty;
            // otherwise blank lines are dropped and the body runs on to the next bracket.
            if (end == SectionEnd::AtBlankLine)
                break;
            continue;
        }
        section.Body << line;
    }
    return section;
}

QString ReportText::AliasLine(const QString& prefix) const
{
    for (const QString& line : Lines_) {
        if (line.startsWith(prefix))
            return line;
    }
    return {};
}

QString ReportText::AliasCode(const QString& code) const
{
    // The two lines are matched by column, not by word count: with "[#-045 135" above "[@-090
    // 060", code 135 stands at position 7, and the three characters there in the second line give
    // 060. Both prefixes are three characters long, which is where the scan starts.
    const QString codes = AliasLine(QStringLiteral("[#-"));
    const QString substitutes = AliasLine(QStringLiteral("[@-"));
    // Whole blank-separated codes only, so that "090" never matches inside "1090".
    qsizetype at = 3;
    while (at < codes.size()) {
        while (at < codes.size() && codes[at].isSpace())
            ++at;
        qsizetype stop = at;
        while (stop < codes.size() && !codes[stop].isSpace())
            ++stop;
        if (stop > at && codes.mid(at, stop - at) == code) {
            // Both lines must be there and give a code the texts know: a
            // missing or misaligned substitute line never invents a code.
            const QString substitute = substitutes.mid(at, code.size());
            return substitutes.size() > 3 && IsAspectKeyCode(substitute) ? substitute : code;
        }
        at = stop;
    }
    // A code that is not listed stands for itself, so callers can build a key from the result
    // without a further test.
    return code;
}

// Takes decoded text and turns it back into UTF-8 for the check, so a UTF-16 or legacy file is
// judged by its characters and not by its raw bytes. At least one line must also open with a
// bracket.
bool IsReportText(const QString& text)
{
    // The one test of text characters and line lengths every data file passes.
    if (!IsPlainText(text.toUtf8()))
        return false;
    const QStringList lines = SplitTextLines(text);
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith(QLatin1Char('[')); });
}

std::optional<ReportText> ReadReportText(const QString& path, LegacyCodePage legacy)
{
    QFile file(path);
    // Tested before the installed copy is considered, so an absent file gives no value, while one
    // that exists but cannot be opened below throws.
    if (!file.exists())
        return std::nullopt;
    // A shipped text is a data file like any other: one that is damaged is
    // kept aside and replaced by its installed copy. Edited in any encoding
    // an editor leaves, it is still the user's text.
    const QString installed = InstalledCopyOf(path);
    if (!installed.isEmpty() && QFileInfo(installed).isFile()) {
        // The check decodes with the same code page as the final read, so what is judged is what
        // the reader will see. The call hands back bytes, hence the second decoding.
        const QByteArray bytes = ReadCheckedBytes(
            path, installed, [legacy](const QByteArray& read) { return IsReportText(DecodeReportBytes(read, legacy)); });
        return ReportText(SplitTextLines(DecodeReportBytes(bytes, legacy)));
    }
    // Without an installed copy there is nothing to restore from, so the file is taken as it
    // stands, without the IsReportText check.
    if (!file.open(QIODevice::ReadOnly))
        ThrowFileError(path);
    return ReportText(SplitTextLines(DecodeReportBytes(file.readAll(), legacy)));
}

LoadedReport LoadReportFile(const QString& reportFolder, const QString& fileName, ReportCopyUse use,
                            LegacyCodePage legacy)
{
    LoadedReport loaded;
    // The shipped and custom paths are reported side by side, whichever of them is read; the
    // choice is made by ReportPathToRead from the requested use. Text stays empty when the chosen
    // file does not exist.
    loaded.ShippedPath = FindReportFile(reportFolder, fileName);
    loaded.CustomPath = FindReportFile(ReportCustomFolder(reportFolder), fileName);
    loaded.PathRead = ReportPathToRead(reportFolder, fileName, use);
    loaded.Text = ReadReportText(loaded.PathRead, legacy);
    return loaded;
}
