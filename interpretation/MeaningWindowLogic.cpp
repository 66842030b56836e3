#include "interpretation/MeaningWindowLogic.h"

#include <QFileInfo>
#include <algorithm>

int MeaningLeftBesideMain(const QRect& mainWindow, int width, int workAreaWidth)
{
    if (mainWindow.left() > width)
        return mainWindow.left() - width;
    return std::min(mainWindow.left() + mainWindow.width(), workAreaWidth - width - 10);
}

int MeaningLeftBeside(const QRect& form, int width, int workAreaWidth)
{
    int left = std::max(form.left() - width, 10);
    if (form.left() < left + width)
        left = form.left() + form.width();
    return std::min(left, workAreaWidth - width - 2);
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
