#include "foundation/Application.h"

#include "foundation/Errors.h"
#include "foundation/utils/Messages.h"

#include <clocale>
#include <malloc.h>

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
    // The tables' and the wheel's pictures are buffers of megabytes, made and dropped as windows
    // open, draw and close. By default the allocator keeps such a buffer in its heap once one has
    // been freed and raises its own limit for the next, so a closed window's pictures stayed with
    // the process; fixed limits hand every large buffer back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}
