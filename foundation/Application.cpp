#include "foundation/Application.h"

#include "foundation/Errors.h"
#include "foundation/utils/Messages.h"

#include <clocale>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ConfigureApplication();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ZError& error) {
        ShowMsg(ErrorMessageText(error));
    } catch (const std::exception& error) {
        ShowMsg(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void ConfigureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("zorvane"));
    QCoreApplication::setOrganizationName(QString());
    // QApplication sets the locale from the environment; numbers in files and
    // in the ephemeris library's text use '.'.
    std::setlocale(LC_NUMERIC, "C");
}
