#include "foundation/StartupState.h"

#include "foundation/utils/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString DataFolder;
QString ProgramFolder;
int YearMin = 1;
int YearMax = 3000;
int DefaultYear = 1980;

QStringList SeedDataFolder(const QString& factoryFolder, const QString& userFolder)
{
    QStringList failed;
    const QDir factory(factoryFolder);
    QDirIterator it(factoryFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = JoinPath(userFolder, factory.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            failed << target;
        else
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    // Empty folders of the factory tree matter too (user additions go there).
    QDirIterator dirs(factoryFolder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (dirs.hasNext())
        QDir().mkpath(JoinPath(userFolder, factory.relativeFilePath(dirs.next())));
    return failed;
}

QString FactoryDataFolder()
{
    const QStringList candidates = {ProgramFolder + QStringLiteral("data"),
                                    ProgramFolder + QStringLiteral("../share/zorvane/data"),
                                    QStringLiteral(ZORVANE_FACTORY_DATA)};
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    }
    return {};
}

QStringList PrepareStartupState()
{
    DataFolder.clear();
    ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(userFolder);
    const QString factory = FactoryDataFolder();
    const QStringList failed = factory.isEmpty() ? QStringList() : SeedDataFolder(factory, userFolder);
    QDir::setCurrent(userFolder);
    return failed;
}
