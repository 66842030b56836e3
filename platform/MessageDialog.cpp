#include "platform/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageDialogHook& Hook()
{
    static MessageDialogHook hook;
    return hook;
}

} // namespace

void SetMessageDialogHook(MessageDialogHook hook)
{
    Hook() = std::move(hook);
}

int RunMessageDialog(const MessageRequest& request)
{
    if (Hook())
        return Hook()(request);
    QMessageBox box(QMessageBox::NoIcon, request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QPushButton*> buttons;
    for (const QString& caption : request.buttons)
        buttons << box.addButton(caption, QMessageBox::AcceptRole);
    if (!buttons.isEmpty()) {
        box.setDefaultButton(buttons.value(request.defaultButton, buttons.first()));
        box.setEscapeButton(buttons.last());
    }
    box.exec();
    const int pressed = static_cast<int>(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    return pressed < 0 ? static_cast<int>(buttons.size()) - 1 : pressed;
}
