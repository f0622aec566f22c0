// The clean-up at start over a data folder of a year of snapshots: one
// camera, 365 day folders of 200 snapshots each, 50 reports, with nothing
// left unfinished (the usual start) and with one leftover a day. Figures:
// the time of AppPaths::cleanUnfinished with the folders Config.ini names.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/AppPaths.h"
#include "core/UnfinishedFiles.h"

namespace {

constexpr int kDays = 365;
constexpr int kSnapshotsADay = 200;
constexpr int kReports = 50;

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The data folder under `home`; with `leftovers` one snapshot cut short a day.
bool layOut(const QString& home, bool leftovers)
{
    const QString snapshots = home + "/UserData/SN01/Snapshot";
    const QDate first(2026, 1, 1);
    for (int d = 0; d < kDays; ++d) {
        const QString name = first.addDays(d).toString("yyyyMMdd");
        const QString day = snapshots + "/" + name;
        if (!QDir().mkpath(day)) return false;
        for (int s = 0; s < kSnapshotsADay; ++s)
            if (!touch(day + QString("/%1_%2.png").arg(name).arg(s, 6, 10, QChar('0')))) return false;
        if (leftovers && !touch(UnfinishedFiles::partName(day + "/last.png"))) return false;
    }
    for (int r = 0; r < kReports; ++r) {
        const QString report = home + QString("/ExportReport/R%1.doc").arg(r);
        if (!QDir().mkpath(report + "/Res") || !touch(report + QString("/R%1.doc").arg(r)) ||
            !touch(report + "/Res/IR.bmp"))
            return false;
    }
    return true;
}

void StartCleanUp(benchmark::State& state)
{
    const bool leftovers = state.range(0) != 0;
    QTemporaryDir dir;
    if (!dir.isValid() || !layOut(dir.path(), leftovers)) {
        state.SkipWithError("cannot lay out the data folder");
        return;
    }
    const AppPaths paths = AppPaths::decide(dir.path(), "/nonexistent", [](const QString&) { return true; });
    const QStringList remembered{paths.userDataDir(), paths.userDataDir(), paths.reportDir()};
    UnfinishedFiles::startNewRun();
    for (auto _ : state) paths.cleanUnfinished(remembered);
    state.counters["files"] = double(kDays * (kSnapshotsADay + (leftovers ? 1 : 0)) + 2 * kReports);
}

}  // namespace

// Nothing left: the usual start, again and again. One leftover a day: one
// start, which removes them.
BENCHMARK(StartCleanUp)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartCleanUp)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
