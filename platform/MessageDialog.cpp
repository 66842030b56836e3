/*
 * Shows a message with the caller's own buttons and returns the index of the one chosen.
 * CreateMessageDialog marks each button with its index, RunMessageDialog runs the box, and
 * MessageDialogAnswer reads the mark back. The last button stands for declining: Escape and a
 * requested termination both give its index.
 */
#include "platform/MessageDialog.h"

#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageDialogHook& MessageHook()
{
    static MessageDialogHook hook;
    return hook;
}

// The caller's index of a button, whatever order the dialog shows them in.
const char* const ButtonIndexProperty = "zorvaneButtonIndex";

} // namespace

void SetMessageDialogHook(MessageDialogHook hook)
{
    MessageHook() = std::move(hook);
}

MessageDialogHook CurrentMessageDialogHook()
{
    return MessageHook();
}

// The caller owns the box and deletes it; the active window, when there is one, is only its
// parent.
QMessageBox* CreateMessageDialog(const MessageRequest& request)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, request.caption, request.text, QMessageBox::NoButton,
                                QApplication::activeWindow());
    if (request.fontPointSize > 0) {
        QFont font = box->font();
        font.setPointSize(request.fontPointSize);
        box->setFont(font);
    }
    QList<QPushButton*> buttons;
    for (const QString& caption : request.buttons) {
        QPushButton* button = box->addButton(caption, QMessageBox::AcceptRole);
        // The size is read before the button is appended, so the first button gets 0.
        button->setProperty(ButtonIndexProperty, static_cast<int>(buttons.size()));
        buttons << button;
    }
    if (!buttons.isEmpty()) {
        // An index out of range falls back to the first button: with two buttons, 5 selects button
        // 0.
        box->setDefaultButton(buttons.value(request.defaultButton, buttons.first()));
        box->setEscapeButton(buttons.last());
    }
    return box;
}

int MessageDialogAnswer(const QMessageBox& box)
{
    const QAbstractButton* clicked = box.clickedButton();
    const QVariant index = clicked ? clicked->property(ButtonIndexProperty) : QVariant();
    // Without a marked button the last index is returned: 2 for three buttons, 0 for the single OK
    // that Qt adds to a box given none.
    return index.isValid() ? index.toInt() : static_cast<int>(box.buttons().size()) - 1;
}

int RunMessageDialog(const MessageRequest& request)
{
    // Nobody is left to answer once the session ends: the box is closed.
    if (TerminationRequested())
        return static_cast<int>(request.buttons.size()) - 1;
    if (MessageHook())
        return MessageHook()(request);
    QMessageBox* box = CreateMessageDialog(request);
    box->exec();
    const int answer = MessageDialogAnswer(*box);
    delete box;
    return answer;
}
