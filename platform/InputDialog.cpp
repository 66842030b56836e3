/*
 * Asks for one line of text, through the hook when one is set and otherwise through Qt's input
 * dialog.
 */
#include "platform/InputDialog.h"

#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QInputDialog>

namespace {

InputDialogHook& InputHook()
{
    static InputDialogHook hook;
    return hook;
}

} // namespace

void SetInputDialogHook(InputDialogHook hook)
{
    InputHook() = std::move(hook);
}

std::optional<QString> RunInputDialog(const InputRequest& request)
{
    // Comes before the hook, so a requested termination counts as a cancel there too.
    if (TerminationRequested())
        return std::nullopt;
    if (InputHook())
        return InputHook()(request);
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.caption, request.prompt,
                                               QLineEdit::Normal, request.value, &ok);
    // Only this flag tells a cancel from an empty text that was accepted.
    if (!ok)
        return std::nullopt;
    return text;
}
