/*
 * Works out window positions, file stamps and menu flags from plain values; apart from the file
 * query in FileStampOf, the results depend on the arguments alone.
 */
#include "interpretation/MeaningWindowLogic.h"

#include <QFileInfo>
#include <algorithm>

int MeaningLeftBesideMain(const QRect& mainWindow, int frameWidth, const QRect& workArea)
{
    // With a frame of 300 and the work area starting at 0, a main window at 400 puts the frame at
    // 100; one at 200 sends it to the right side.
    if (mainWindow.left() - workArea.left() > frameWidth)
        return mainWindow.left() - frameWidth;
    return std::max(workArea.left(), std::min(mainWindow.left() + mainWindow.width(),
                                              workArea.right() + 1 - frameWidth - 10));
}

int MeaningLeftBeside(const QRect& form, int frameWidth, const QRect& workArea)
{
    int left = std::max(form.left() - frameWidth, workArea.left() + 10);
    // The 10-pixel margin above can push the frame over the form: form at 200, frame 300, left 10
    // reaches 310, so the right side is taken.
    if (form.left() < left + frameWidth)
        left = form.left() + form.width();
    return std::max(workArea.left(), std::min(left, workArea.right() + 1 - frameWidth - 2));
}

FileStamp FileStampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.lastModified().toUTC(), info.size()};
}

MeaningMenuState MeaningMenuStateOf(bool copyEdited, bool showingShippedText)
{
    MeaningMenuState s;
    s.EditVisible = !copyEdited;
    s.ModifiedItemsVisible = copyEdited;
    s.DisplayOriginalChecked = copyEdited && showingShippedText;
    s.DisplayOriginalEnabled = copyEdited && !showingShippedText;
    s.DisplayModifiedChecked = copyEdited && !showingShippedText;
    s.DisplayModifiedEnabled = copyEdited && showingShippedText;
    return s;
}
