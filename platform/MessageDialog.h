#pragma once
// The platform's message dialog: a caption, a text and a row of buttons with
// the captions the caller gives, no icon. Tests replace the dialog with a
// hook so that nothing modal ever opens during a test run.

#include <QString>
#include <QStringList>
#include <functional>

struct MessageRequest {
    QString caption;
    QString text;
    QStringList buttons;
    int defaultButton = 0;
    // Point size of the message text; 0 keeps the application's font size.
    int fontPointSize = 0;
};

// Returns the index of the button pressed; closing the dialog or Escape
// answers the last button (Cancel or No by the callers' convention).
int RunMessageDialog(const MessageRequest& request);

using MessageDialogHook = std::function<int(const MessageRequest&)>;
// Installs a replacement for the dialog; an empty hook restores the real one.
void SetMessageDialogHook(MessageDialogHook hook);
// The hook in place, so that a test can restore it after installing its own.
MessageDialogHook CurrentMessageDialogHook();

// The dialog with its buttons, for tests that drive the real dialog; the
// caller runs it (exec) and reads the answer with MessageDialogAnswer.
class QMessageBox;
QMessageBox* CreateMessageDialog(const MessageRequest& request);
int MessageDialogAnswer(const QMessageBox& box);
