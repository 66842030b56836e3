/*
 * Saves pictures as PNG files and makes the printable version by drawing with a print style,
 * saving the result and then opening the page that shows it.
 */
#include "drawing/PrintableOutput.h"

#include "drawing/GraphTexts.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool SaveChartAsPNG(const QImage& Image, const QString& Path)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QSaveFile file(Path);
    // The order matters: only commit puts the file under its final name, and a failed open or
    // encoding stops before it.
    const bool saved = file.open(QIODevice::WriteOnly) && Image.save(&file, "PNG") && file.commit();
    if (!saved)
        ShowMsg(MsgPngNotSaved.arg(Path));
    return saved;
}

QString PrintablePicturePath()
{
    return DataFolder + QStringLiteral("HTML/Zorvane.png");
}

QString PrintablePagePath()
{
    return DataFolder + QStringLiteral("Samples/Zorvane.htm");
}

bool OpenPrintableVersion(const PageStyle& Screen, QChar Mode, const std::function<QImage(const PageStyle&)>& Draw,
                          const std::function<void(const QString&)>& ShellOpen)
{
    // The page is opened only after the new picture is saved.
    if (!SaveChartAsPNG(Draw(PrintableStyle(Screen, Mode)), PrintablePicturePath()))
        return false;
    ShellOpen(PrintablePagePath());
    return true;
}
