// Every test program runs with the program's application object on the offscreen platform, the
// "C" numeric locale and no real message boxes.
#include "foundation/Application.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    // Whatever a test reads or writes by a relative path lands in a folder of this run alone,
    // never in the build tree, where it would meet the next run.
    const QTemporaryDir workingFolder;
    if (!workingFolder.isValid() || !QDir::setCurrent(workingFolder.path()))
        return 1;
    InstallFailingMessageHook();
    InstallFailingShellHook();
    InstallCancellingInputHook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
