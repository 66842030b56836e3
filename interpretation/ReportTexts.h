#pragma once
// The interpretation texts: plain text files of the report folder, one
// paragraph per line, cut into sections by a bracketed key standing at the
// start of a line ("[01.05] The Sun in Leo"). The user may edit them in any
// editor, so a file is accepted in whatever encoding such an editor leaves.

#include "foundation/ReportCopies.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The 8-bit code page a file without a byte-order mark is read in when its
// bytes are not valid UTF-8: texts written by older Windows editors.
enum class LegacyCodePage { Windows1251, Windows1252 };

// Cyrillic interface languages fall back to Windows-1251, the others to 1252.
LegacyCodePage LegacyCodePageOf(const QString& languageName);

// A byte-order mark decides (UTF-8, UTF-16 LE or BE); without one the bytes
// are UTF-8 when they are valid UTF-8 and the legacy code page otherwise.
QString DecodeReportBytes(const QByteArray& bytes, LegacyCodePage legacy);

// The topic files, in the order of their section titles.
inline constexpr int ReportTopicCount = 19;
extern const std::array<QString, ReportTopicCount> ReportBaseNames;

enum ReportTopic {
    TopicPlanetSign = 0,
    TopicPlanetHouse = 1,
    TopicPlanetMotion = 2,
    TopicHouseSign = 3,
    TopicHouseRuler = 4,
    TopicHouseCoRuler = 5,
    TopicAspect = 6,
    TopicStar = 7,
    TopicLunarBirthday = 8,
    TopicPortrait = 9,
    TopicPredisposition = 10,
    TopicDegree = 11,
    TopicLunarCurrentDay = 12,
    TopicMoonPhase = 13,
    TopicMoonSign = 14,
    TopicVocMoon = 15,
    TopicPlanetaryDays = 16,
    TopicPlanetaryHours = 17,
    TopicRetroPlanets = 18,
};

QString ReportFileName(ReportTopic topic);
// The relocation-chart version of a topic.
QString RelocReportFileName(ReportTopic topic);
// The synastry aspect texts of one relationship type (pair letter L, M, F, C, R, I or B).
QString MutualAspectFileName(QChar pairLetter);
// The topic whose title a file shows: a Reloc file shows its plain topic's
// title; -1 for a file that is no topic (formula files, MutualAspect, EqArcs).
int ReportTopicOfFile(const QString& fileName);

struct ReportSection {
    QString Title;    // the header line after the key, trimmed
    QStringList Body; // the paragraphs, trimmed
};

// Where a section's body ends.
enum class SectionEnd {
    AtBlankLine,  // the first empty line or the next header
    AtNextHeader, // the next header only; empty lines are skipped
};

class ReportText {
public:
    ReportText() = default;
    explicit ReportText(QStringList lines);

    const QStringList& Lines() const { return Lines_; }

    // True when a line begins with "[" + Key + "]".
    bool HasSection(const QString& key) const;
    // The first section under Key; later sections with the same key are never reached.
    std::optional<ReportSection> Section(const QString& key, SectionEnd end = SectionEnd::AtBlankLine) const;
    // The substitute of a three-character aspect code from the column-aligned
    // alias lines "[#-" (codes) and "[@-" (substitutes); Code itself when it
    // has none.
    QString AliasCode(const QString& code) const;

private:
    qsizetype HeaderLine(const QString& key) const;
    QString AliasLine(const QString& prefix) const;

    QStringList Lines_;
};

// Whether a decoded text can be a report or rule text: text characters only,
// no line longer than any data file holds, and at least one line opening a
// section with "[".
bool IsReportText(const QString& text);
// The text of a report file; nullopt when the file does not exist. A file
// that exists but cannot be read fails with the file error. A shipped file
// (one with an installed copy) that is no report text in any encoding the
// reader takes is kept aside and replaced by its installed copy, the user told.
std::optional<ReportText> ReadReportText(const QString& path, LegacyCodePage legacy);

// A topic file read through the copy rule: the shipped file or the user's copy.
struct LoadedReport {
    QString ShippedPath;
    QString CustomPath;
    QString PathRead;
    std::optional<ReportText> Text; // nullopt when the file read does not exist

    bool ReadTheCopy() const { return PathRead == CustomPath; }
};
LoadedReport LoadReportFile(const QString& reportFolder, const QString& fileName, ReportCopyUse use,
                            LegacyCodePage legacy);
