// Every test program runs with the program's application object on the offscreen platform, the
// "C" numeric locale and no real message boxes.
#include "foundation/Application.h"
#include "support/MessageHooks.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    InstallFailingMessageHook();
    InstallFailingShellHook();
    InstallCancellingInputHook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
