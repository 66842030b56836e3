/*
 * Filters a rule file down to the texts whose rules hold for a chart, and reads, exports, imports
 * and resets that file. The shipped file in the report folder is only read; changes go to a copy
 * of the same name in the custom folder, which the commands find through the same path lookup.
 * File failures leave through ThrowFileError, while a refused import is an ordinary result.
 */
#include "horary/Strictures.h"

#include "calculation/FactorFormulas.h"
#include "foundation/Errors.h"
#include "foundation/ReportCopies.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "platform/Shell.h"
#include "foundation/utils/TextFiles.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

bool IsRuleLine(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

// Where the listing stands: outside any holding rule, at the first text line
// of one, or beneath that first line.
enum class ListingState { Skipping, FirstLine, FurtherLines };

} // namespace

QString StricturesFileName(QChar kind)
{
    return kind == QLatin1Char('D') ? QStringLiteral("FindingFormulas.txt") : QStringLiteral("HoraryFormulas.txt");
}

QString StricturesHelpTopic(QChar kind)
{
    return kind == QLatin1Char('D') ? QStringLiteral("FindingBefore") : QStringLiteral("HoraryBefore");
}

// Walks the lines once, the state telling what a text line means. A holding rule followed by two
// text lines yields the bulleted first line and the plain second one; a holding rule without text
// adds nothing, since the bullet waits for a text line.
QStringList ListStrictures(const QStringList& ruleLines, const FactorTokenTest& isFactor)
{
    QStringList shown;
    ListingState state = ListingState::Skipping;
    for (const QString& line : ruleLines) {
        const QString trimmed = Trim(line);
        if (trimmed.isEmpty()) {
            // An empty line ends the rule, so text after it is dropped until another rule line
            // holds.
            state = ListingState::Skipping;
        } else if (IsRuleLine(trimmed)) {
            state = AllTokensHold(trimmed, isFactor) ? ListingState::FirstLine : ListingState::Skipping;
        } else if (state == ListingState::FirstLine) {
            // The parting line is written ahead of a rule's text, which leaves none at the start
            // or end of the list.
            if (!shown.isEmpty())
                shown << QString();
            // The untrimmed line is shown; the trimmed one serves only to classify it.
            shown << StrictureBullet + line;
            state = ListingState::FurtherLines;
        } else if (state == ListingState::FurtherLines) {
            shown << line;
        }
    }
    return shown;
}

QStringList ReadStricturesRules(const QString& reportFolder, const QString& fileName, LegacyCodePage legacy)
{
    const LoadedReport report = LoadReportFile(reportFolder, fileName, ReportCopyUse::WhenEdited, legacy);
    if (!report.Text)
        ThrowFileError(report.PathRead);
    return report.Text->Lines();
}

QString StricturesCopyForEditing(const QString& reportFolder, const QString& fileName)
{
    const QString copy = FindReportFile(ReportCustomFolder(reportFolder), fileName);
    if (MakeReportCopy(reportFolder, fileName) == ReportCopyResult::Failed)
        ThrowFileError(copy);
    // Looked up again because the copy may have been created only by the call above.
    return FindReportFile(ReportCustomFolder(reportFolder), fileName);
}

void SaveStricturesTo(const QString& reportFolder, const QString& fileName, const QString& folder)
{
    const QString copy = FindReportFile(ReportCustomFolder(reportFolder), fileName);
    // Existence alone decides here, so a copy not yet edited is exported too.
    const QString source = QFile::exists(copy) ? copy : FindReportFile(reportFolder, fileName);
    if (!QFile::exists(source))
        ThrowFileError(source);
    WriteFileBytes(JoinPath(folder, fileName), ReadFileBytes(source));
}

StricturesImport ImportStrictures(const QString& reportFolder, const QString& fileName, const QString& folder,
                                  LegacyCodePage legacy, const ImportedLinesCheck& accepts)
{
    const QString source = FindReportFile(folder, fileName);
    if (!QFile::exists(source))
        return StricturesImport::NotInFolder;
    // The bytes are decoded only for checking and written below as they came, so the user's file
    // keeps its encoding and line ends.
    const QByteArray bytes = ReadFileBytes(source);
    const QStringList lines = SplitTextLines(DecodeReportBytes(bytes, legacy));
    // An empty file has no rule line either and ends here.
    if (std::none_of(lines.begin(), lines.end(), [](const QString& line) { return IsRuleLine(Trim(line)); }))
        return StricturesImport::NoRules;
    // A refusal by the caller's check gives the same result as a file without rules, so both lead
    // to the same message.
    if (accepts && !accepts(lines))
        return StricturesImport::NoRules;
    // Nothing is touched before all checks have passed, so a refused file leaves an earlier copy
    // as it was.
    const QString customFolder = ReportCustomFolder(reportFolder);
    if (!QDir().mkpath(customFolder))
        ThrowFileError(customFolder);
    WriteFileBytes(FindReportFile(customFolder, fileName), bytes);
    return StricturesImport::Imported;
}

void ImportFromChosenFolder(const FolderChooser& choose, const QString& reportFolder, const QString& fileName,
                            const ImportedLinesCheck& accepts, const QString& refused, const QString& imported,
                            const std::function<void()>& reload)
{
    const QString folder = choose(OpenFromFolderPrompt, GetDesktopFolder());
    // No folder chosen ends the command without a message.
    if (folder.isEmpty())
        return;
    switch (ImportStrictures(reportFolder, fileName, folder, LegacyCodePageOf(LanguageName), accepts)) {
    case StricturesImport::NotInFolder:
        ShowMsg(MsgFileNotInFolder);
        return;
    case StricturesImport::NoRules:
        ShowMsg(refused.arg(FindReportFile(folder, fileName)));
        return;
    case StricturesImport::Imported:
        reload();
        ShowMsg(imported);
        return;
    }
}

void RestoreShippedStrictures(const QString& reportFolder, const QString& fileName)
{
    // Only the copy is removed; when that fails, the error names the copy's path.
    if (!RemoveReportCopy(reportFolder, fileName))
        ThrowFileError(FindReportFile(ReportCustomFolder(reportFolder), fileName));
}
