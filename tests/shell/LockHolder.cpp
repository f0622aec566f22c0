// The other program of the data-folder lock tests: takes the lock on the
// folder given (as the program does at start), says "held" on its output and
// keeps it until its input closes or it is killed. Exits with 1 when another
// program uses the folder; with --stay it says "shared <process id>" then
// (the program it was told of) and stays on the folder as the program does.
// With --start it makes the program's whole start check on the folder's
// Config.ini (the lock, the clean-up when alone, the settings read), says
// "alone" or "shared" and ends.
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>

#include "core/ConfigManager.h"
#include "core/DataFolderLock.h"
#include "shell/StartUp.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[2], "--start") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        ConfigManager config(folder + QStringLiteral("/Config.ini"));
        DataFolderLock lock(folder);
        const StartUpFindings findings = checkStartUpSurroundings(config, &lock);
        std::puts(findings.sharedFolder.isEmpty() ? "alone" : "shared");
        return 0;
    }
    const bool stay = argc == 3 && std::strcmp(argv[2], "--stay") == 0;
    if (argc != 2 && !stay) return 2;
    DataFolderLock lock(QString::fromLocal8Bit(argv[1]));
    if (lock.take())
        std::puts("held");
    else if (stay && lock.heldElsewhere())
        std::printf("shared %lld\n", static_cast<long long>(lock.holder()));
    else
        return 1;
    std::fflush(stdout);
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {}
    return 0;
}
