#pragma once
// Copies of whole settings files between chart kinds, from the factory
// copies, from and to a folder the user picks. Each returns what it did per
// kind, so the window can name the kinds that failed and never reports a
// success for nothing done.

#include <QString>
#include <QStringList>
#include <functional>

// Kind letters, in the order they were asked for.
struct SettingsCopyReport {
    // Kinds whose file now holds the new settings.
    QString Copied;
    // Kinds whose file could not be written; each keeps its old file.
    QString Failed;
    // Kinds whose source file is missing.
    QString Missing;
    // Kinds whose source file fails the check.
    QString Invalid;

    bool Succeeded() const
    {
        return !Copied.isEmpty() && Failed.isEmpty() && Missing.isEmpty() && Invalid.isEmpty();
    }
};

using SettingsFileCheck = std::function<bool(const QString& path)>;

// KindFolder is the folder of one kind of settings ("…/Settings/Chart/"),
// with the factory copies in its "Default" folder; Kinds a string of kind
// letters.

// Saves the lines as the file of every kind.
SettingsCopyReport SaveToKinds(const QString& kindFolder, const QStringList& lines, const QString& kinds);
// Puts each kind's factory copy in place of its file.
SettingsCopyReport CopyFactoryToKinds(const QString& kindFolder, const QString& kinds);
// Takes each kind's file from the external folder, but only when every one
// of them is there and passes the check: otherwise nothing is copied and the
// report names the missing or invalid ones.
SettingsCopyReport CopyExternalToKinds(const QString& kindFolder, const QString& externalFolder,
                                       const QString& kinds, const SettingsFileCheck& isValid);
// Creates the target folder and copies every kind's file into it (the
// factory copies stay behind); a folder that cannot be created fails them all.
SettingsCopyReport SaveSnapshot(const QString& kindFolder, const QString& targetFolder);
