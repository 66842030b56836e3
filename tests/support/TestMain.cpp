// Every test program runs with a QApplication on the offscreen platform, the
// "C" numeric locale and no real message boxes.
#include "foundation/Application.h"
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ConfigureApplication();
    SetMessageDialogHook([](const MessageRequest& request) {
        ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
        return 0;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
