#pragma once
// The meaning window's decisions that need no window: where it stands beside
// another window, whether the user's editor has saved the copy being edited,
// and which editing commands its menu offers.

#include <QDateTime>
#include <QRect>
#include <QString>

// The left edge of the window's frame (FrameWidth wide) beside the main
// window's frame: left of it where the main window leaves room, else right
// of it, never past the work area's right edge.
int MeaningLeftBesideMain(const QRect& mainWindow, int frameWidth, const QRect& workArea);
// The left edge of the frame beside another window (a table window): left of
// it, or right of it when they would overlap, never past the work area's
// right edge.
int MeaningLeftBeside(const QRect& form, int frameWidth, const QRect& workArea);

// What tells a save by an editor apart: it may write in place or write a new
// file and rename it over the old one, so both the time and the size count.
struct FileStamp {
    bool Exists = false;
    QDateTime Modified;
    qint64 Size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp FileStampOf(const QString& path);

// The editing items the pop-up menu shows: the edit command while there is
// no edited copy; the others once there is.
struct MeaningMenuState {
    bool EditVisible = false;
    bool ModifiedItemsVisible = false; // display modified, display original, continue, return original
    bool DisplayOriginalChecked = false;
    bool DisplayOriginalEnabled = false;
    bool DisplayModifiedChecked = false;
    bool DisplayModifiedEnabled = false;
};
MeaningMenuState MeaningMenuStateOf(bool copyEdited, bool showingShippedText);
