#pragma once
// The application object. It catches the program's error exception once per
// event, so a failure ends only the operation that met it and the user sees
// the message in a message box.

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Everything the process needs before the first window: numbers with '.',
// the application name that names the data folder.
void ConfigureApplication();
