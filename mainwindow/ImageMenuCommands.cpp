// The Image menu of the main window: the menu font with its restart, and the
// chart page as a PNG file under the name the page suggests.

#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/ImageMenu.h"
#include "mainwindow/MenuFont.h"
#include "mainwindow/TechniqueChart.h"
#include "mainwindow/Unit1Main.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QStandardPaths>

namespace {

std::optional<QFont> AskMenuFont(QWidget* parent, const QFont& current)
{
    // On cancel getFont still returns a font, the one it started with, so only this flag tells a
    // choice from a cancel.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

QString AskPngFile(QWidget* parent, const QString& proposedPath)
{
    // The dialog's own overwrite question is off because MenuImageSaveChartAsPNGClick asks it,
    // after the extension has been added. A cancel returns an empty path.
    return QFileDialog::getSaveFileName(parent, QString(), proposedPath, QStringLiteral("PNG (*.png)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

std::optional<MenuFontSetting> MenuFontInUse()
{
    return ReadMenuFont(SettingsFolder, ScaleIndex, DpiFactor);
}

} // namespace

// Once at start-up: menus opened later take the same font.
void TForm1::ApplyMenuFont()
{
    const std::optional<MenuFontSetting> setting = MenuFontInUse();
    // Without a setting the menus keep the font they already have.
    if (!setting)
        return;
    const QFont font = MenuQFont(*setting);
    QApplication::setFont(font, "QMenuBar");
    QApplication::setFont(font, "QMenu");
    menuBar()->setFont(font);
    // The search is recursive, so submenus already made are reached too.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(font);
}

void TForm1::MenuImageFontSettingsClick()
{
    PauseLiveClock();
    const std::optional<MenuFontSetting> inUse = MenuFontInUse();
    const QFont current = inUse ? MenuQFont(*inUse) : menuBar()->font();
    // ChooseMenuFont, when set, answers in place of the dialog.
    const std::optional<QFont> chosen = ChooseMenuFont ? ChooseMenuFont(current) : AskMenuFont(this, current);
    if (!chosen)
        return;
    const MenuFontSetting setting = MenuFontOf(*chosen);
    // With no setting in use, any choice counts as a change, even the font the menu bar already
    // shows.
    if (inUse && *inUse == setting) {
        ShowMsg(MsgMenuFontUnchanged);
        return;
    }
    RestartWithMenuFont(setting);
}

void TForm1::MenuImageFontDefaultClick()
{
    const std::optional<MenuFontSetting> factory = FactoryMenuFont(SettingsFolder, ScaleIndex, DpiFactor);
    // Two empty values are equal as well: with neither a setting in use nor a factory font there
    // is nothing to change.
    if (MenuFontInUse() == factory) {
        ShowMsg(MsgMenuFontUnchanged);
        return;
    }
    if (AskYesNo(ProgramTitle, AskDefaultMenuFont))
        RestartWithMenuFont(factory);
}

void TForm1::MenuImageFontWindowsClick()
{
    // No setting means that the menus already have the system's font, so there is nothing to go
    // back to.
    if (!MenuFontInUse()) {
        ShowMsg(MsgMenuFontUnchanged);
        return;
    }
    if (AskYesNo(ProgramTitle, AskWindowsMenuFont))
        RestartWithMenuFont(std::nullopt);
}

void TForm1::MenuImageSaveChartAsPNGClick()
{
    PauseLiveClock();
    // The names must stand in the order of these letters. For a kind that is not among them
    // indexOf gives -1 and the name stays empty; ProposedPngName does not use it then.
    const PngNameParts parts{ChartKind,     FirstChart.ChartFileName, SecondChart.ChartFileName,
                             ChartKindName, ForecastKindNames.value(QStringLiteral("GJTPWAXZ").indexOf(ChartKind)),
                             TechniqueMomentText(ChartKind, SecondChart)};
    const QString folder =
        PngFolderToPropose(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QDir::homePath());
    const QString proposed = JoinPath(folder, ProposedPngName(parts) + QStringLiteral(".png"));
    QString path = ChoosePngFile ? ChoosePngFile(proposed) : AskPngFile(this, proposed);
    if (path.isEmpty())
        return;
    // Added before the existence test, so that the overwrite question is about the file really
    // written: "chart" is tested as "chart.png". A name with any other extension keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (QFileInfo::exists(path) && !AskYesNo(ProgramTitle, AskOverwriteFile))
        return;
    // The picture is opened only once it has been saved.
    if (SaveChartPageAsPng(path))
        ShellOpen(path);
}
