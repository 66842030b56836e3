/*
 * Starts helper programs and ends those it started, keeping them in one function-local list that
 * StartProgram fills and KillProcessByName walks. The list holds guarded pointers because a
 * process object deletes itself through deleteLater after finishing, and both functions prune dead
 * entries. Detached programs never enter the list, so they can't be ended here.
 */
#include "platform/Processes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <algorithm>
#include <vector>

namespace {

std::vector<QPointer<QProcess>>& StartedProcesses()
{
    static std::vector<QPointer<QProcess>> processes;
    return processes;
}

void ForgetFinishedProcesses()
{
    auto& processes = StartedProcesses();
    std::erase_if(processes, [](const QPointer<QProcess>& process) {
        return process.isNull() || process->state() == QProcess::NotRunning;
    });
}

bool EndProcess(QProcess* process)
{
    // Asks first and forces after three seconds; the caller is blocked for up to about six seconds
    // per process.
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        if (!process->waitForFinished(3000))
            return false;
    }
    return true;
}

// The file name part of a path, whichever slash separates its folders.
QString ExecutableFileName(const QString& path)
{
    // lastIndexOf gives -1 without a slash, so mid(0) keeps a bare name whole; for "C:\a/b.exe"
    // the last slash is at 4, leaving "b.exe".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

bool StartProgram(const QString& executable, const QStringList& arguments)
{
    ForgetFinishedProcesses();
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(executable);
    process->setArguments(arguments);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    if (!process->waitForStarted()) {
        // A failed start never emits finished, so the object needs its own deletion here.
        process->deleteLater();
        return false;
    }
    StartedProcesses().push_back(process);
    return true;
}

bool StartDetachedProgram(const QString& executable, const QStringList& arguments)
{
    return QProcess::startDetached(executable, arguments);
}

bool KillProcessByName(const QString& exeName)
{
    const QString wanted = ExecutableFileName(exeName);
    bool result = false;
    for (const QPointer<QProcess>& process : StartedProcesses()) {
        if (process.isNull() || process->state() == QProcess::NotRunning)
            continue;
        if (ExecutableFileName(process->program()).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        result = EndProcess(process);
    }
    ForgetFinishedProcesses();
    return result;
}
