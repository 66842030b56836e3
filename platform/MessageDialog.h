#pragma once
// The platform's message dialog: a caption, a text and a row of buttons with
// the captions the caller gives. Tests replace the dialog with a hook so that
// nothing modal ever opens during a test run.

#include <QString>
#include <QStringList>
#include <functional>

struct MessageRequest {
    QString caption;
    QString text;
    QStringList buttons;
    int defaultButton = 0;
};

// Returns the index of the button pressed; closing the dialog answers the
// last button (Cancel or No by the callers' convention).
int RunMessageDialog(const MessageRequest& request);

using MessageDialogHook = std::function<int(const MessageRequest&)>;
// Installs a replacement for the dialog; an empty hook restores the real one.
void SetMessageDialogHook(MessageDialogHook hook);
