/*
 * Builds the Sharing menu and makes the one sharing window that its data commands use. Each of
 * those commands asks SharingWindowOf for the window at the moment of the click, so the window is
 * created late and made anew after it has been destroyed. The hooks set at creation let the window
 * check files and have the main window read its data again.
 */
#include "mainwindow/SharingMenu.h"

#include "calculation/HorarySettings.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/MainStartup.h"
#include "mainwindow/ReplaceableSettings.h"
#include "mainwindow/SettingsFileCheck.h"
#include "mainwindow/Unit1Main.h"
#include "platform/Shell.h"
#include "records/CountriesRegionsCities.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"
#include "records/Unit34Sharing.h"
#include "records/Unit3Database.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* AddItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

} // namespace

TForm34* SharingWindowOf(TForm1* mainWindow)
{
    // Form34 is the shared pointer to the window; while it is set, the window and its hooks are
    // reused as they are.
    if (Form34 != nullptr)
        return Form34;
    Form34 = new TForm34(mainWindow);
    Form34->StartFolder = GetDesktopFolder();
    SharingHooks& hooks = Form34->Hooks;
    hooks.Languages = LanguageFolderNames();
    hooks.Check = IsAcceptedSettingsFile;
    hooks.EditMode = [] { return TimeRegionEditMode(); };
    // The hook keeps mainWindow as a plain pointer, so the main window has to outlive the sharing
    // window.
    hooks.DataChanged = [mainWindow] {
        ReloadReplaceableSettingsFiles();
        // The critical degrees of every chart page come from the loaded file.
        LoadHorarySettings(SettingsFolder);
        // The database window reloads only while it is on the screen.
        if (Form3 != nullptr && Form3->isVisible())
            Form3->LoadDatabase();
        // The redraw comes last so that the page is drawn from the settings read above.
        mainWindow->FormRefresh();
    };
    hooks.OldDataImported = [](const OldImportOutcome& outcome) {
        // Kept by the main window and written back when the program closes.
        if (outcome.ChartPosition)
            WriteChartPosition(SettingsFolder, *outcome.ChartPosition);
    };
    // Without this reset the pointer would dangle after the window is destroyed, and the next
    // command would use it instead of making a new window.
    QObject::connect(Form34, &QObject::destroyed, [] { Form34 = nullptr; });
    return Form34;
}

QMenu* CreateSharingMenu(TForm1* mainWindow, QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(MenuCaptions.value(QStringLiteral("MenuSharing")));
    menu->setObjectName(QStringLiteral("MenuSharing"));
    const auto caption = [](const char* name) { return MenuCaptions.value(QString::fromLatin1(name)); };
    // The menu is the context object of the connections, so they end when the menu is destroyed.
    QObject::connect(AddItem(menu, QStringLiteral("MenuSharingBackup"), caption("MenuSharingBackup")),
                     &QAction::triggered, menu, [mainWindow] { SharingWindowOf(mainWindow)->BackupAll(); });
    // Restore and Import share one method and differ only in its argument: true here, false for
    // Import.
    QObject::connect(AddItem(menu, QStringLiteral("MenuSharingRestore"), caption("MenuSharingRestore")),
                     &QAction::triggered, menu, [mainWindow] { SharingWindowOf(mainWindow)->OpenRestore(true); });
    menu->addSeparator();
    QObject::connect(AddItem(menu, QStringLiteral("MenuSharingExport"), caption("MenuSharingExport")),
                     &QAction::triggered, menu, [mainWindow] { SharingWindowOf(mainWindow)->OpenExport(); });
    QObject::connect(AddItem(menu, QStringLiteral("MenuSharingImport"), caption("MenuSharingImport")),
                     &QAction::triggered, menu, [mainWindow] { SharingWindowOf(mainWindow)->OpenRestore(false); });
    menu->addSeparator();
    QObject::connect(AddItem(menu, QStringLiteral("MenuSharingImportOld"), caption("MenuSharingImportOld")),
                     &QAction::triggered, menu, [mainWindow] { SharingWindowOf(mainWindow)->OpenImportOld(); });
    menu->addSeparator();
    QObject::connect(AddItem(menu, QStringLiteral("MenuSharingHelp"), HelpCaption), &QAction::triggered, menu, [] {
        // The title is read from the section texts at each click.
        OpenHelpTopic(QStringLiteral("Sharing"), SectionText(LoadSectionTexts(QStringLiteral("Sharing"), SharingTextCount), 1));
    });
    return menu;
}
