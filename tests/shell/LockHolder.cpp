// The other program of the data-folder lock tests: takes the lock on the
// folder given (as the program does at start), says "held" on its output and
// keeps it until its input closes or it is killed. Exits with 1 when another
// program holds the lock.
#include <QCoreApplication>
#include <QString>

#include <cstdio>

#include "core/DataFolderLock.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    DataFolderLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.take()) return 1;
    std::puts("held");
    std::fflush(stdout);
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {}
    return 0;
}
