#pragma once
// The user's own copies of the shipped interpretation and rule texts. A
// copy of ReportFolder + Name lives in ReportFolder + "Custom/" + Name; it is
// made on the user's first edit with the shipped file's modification time and
// counts as edited once both its time and its content differ from the shipped
// file's. The time alone would not do: an editor that writes a new file and
// renames it over the copy leaves times no creation-time rule can trust.

#include <QDateTime>
#include <QString>

// The path of FileName in Folder, matching the name without regard to case so
// that "LunarBirthDay.txt" and "LunarBirthday.txt" are one file; Folder +
// FileName when no such file exists.
QString FindReportFile(const QString& folder, const QString& fileName);

QString ReportCustomFolder(const QString& reportFolder);
QString ReportCustomPath(const QString& reportFolder, const QString& fileName);

enum class ReportCopyResult { Made, AlreadyThere, Failed };

// File names below are matched without regard to case.

// Copies the shipped file into the custom folder, creating the folder when
// missing. An existing copy is kept as it is. The copy takes the shipped
// file's modification time, so an untouched copy also looks as old as it.
ReportCopyResult MakeReportCopy(const QString& reportFolder, const QString& fileName);

// True when the copy exists and differs from the shipped file in modification
// time and in content (a copy whose shipped file is gone counts as edited).
bool IsReportCopyEdited(const QString& reportFolder, const QString& fileName);

// Which readers take the copy instead of the shipped file.
enum class ReportCopyUse {
    WhenExists, // the meaning window, the animation rules
    WhenEdited, // the report, the Arabic parts, the horary considerations
    Never,      // the natal-arc texts
};

// The path a reader reads FileName from.
QString ReportPathToRead(const QString& reportFolder, const QString& fileName, ReportCopyUse use);

// Deletes the copy, so that the shipped text is read again; false when a
// copy is still there afterwards.
bool RemoveReportCopy(const QString& reportFolder, const QString& fileName);

// Deletes every copy that is not edited; an edited one is never touched.
void RemoveUneditedReportCopies(const QString& reportFolder);

// The periodic clean-up: deletes the copies that still hold the shipped
// text (whatever their times say) and were made
// more than MaxAgeSeconds before Now, leaving a copy just made for an edit
// that has not been saved yet.
inline constexpr qint64 UneditedCopyMaxAgeSeconds = 100000;
void CleanCustomReports(const QString& reportFolder, const QDateTime& now,
                        qint64 maxAgeSeconds = UneditedCopyMaxAgeSeconds);
