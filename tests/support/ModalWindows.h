#pragma once
// Runs a command that may open modal windows, as a user who closes each one
// at once: every modal window is handed to Seen (to look at it) and then
// cancelled. The number of modal windows met is returned.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

inline int WhileClosingModals(const std::function<void()>& run, const std::function<void(QWidget*)>& seen = {})
{
    int modals = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&modals, &seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++modals;
            if (seen) {
                QCoreApplication::processEvents();
                seen(modal);
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    closer.start();
    run();
    closer.stop();
    return modals;
}
