// Runs the fuzz target its first argument names over every file of the folders that follow: the
// committed corpus and the saved crash cases, so that a fault once found stays mended. A folder
// that does not exist holds no cases; a run with no case at all fails, as a target whose corpus
// went missing tests nothing.
#include "FuzzReplay.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, FuzzEntry>& Targets()
{
    static std::map<std::string, FuzzEntry> targets;
    return targets;
}

FuzzEntry ChosenTarget = nullptr;

} // namespace

bool RegisterFuzzTarget(const char* name, FuzzEntry entry)
{
    Targets()[name] = entry;
    return true;
}

// The entry point the shared fuzz support calls: the chosen target's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ChosenTarget(data, size);
}

int main(int argc, char** argv)
{
    const auto target = argc > 1 ? Targets().find(argv[1]) : Targets().end();
    if (target == Targets().end()) {
        std::fprintf(stderr, "usage: %s TARGET FOLDER...; the targets:", argv[0]);
        for (const auto& [name, entry] : Targets())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    ChosenTarget = target->second;
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        // Absolute: the target works in a temporary folder of its own once it has run.
        QDirIterator it(QDir(QString::fromLocal8Bit(argv[i])).absolutePath(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    std::sort(files.begin(), files.end());
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(path));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
    std::fprintf(stderr, "%lld cases\n", static_cast<long long>(files.size()));
    return files.isEmpty() ? 1 : 0;
}
