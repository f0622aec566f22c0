#include "FaultInjector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdio>

#include "CampaignStreams.h"
#include "CoverageTable.h"
#include "IoFaults.h"
#include "simcam.h"

namespace {

// The codes a refusal carries: 0 is one injected without a code of its own.
const int kCodes[] = {1, 13, 7, 3, 5, 2, 9, 0};

// Lengths around the program's thresholds, from both sides, and between.
qint64 drawDuration(CampaignStreams& s, qint64 lo, qint64 hi)
{
    static const qint64 kEdges[] = {100, 400, 500, 600, 700, 800, 900, 950, 999, 1000, 1001, 1050, 1500,
                                    1999, 2000, 2001, 2900, 3000, 3100, 4900, 5000};
    if (s.chance(CampaignStreams::Faults, 0.6)) {
        const qint64 d = kEdges[s.below(CampaignStreams::Faults, int(sizeof kEdges / sizeof *kEdges))];
        if (d >= lo && d <= hi) return d;
    }
    return qint64(s.uniform(CampaignStreams::Faults, double(lo), double(hi)));
}

double simValue(const char* key)
{
    double v = 0;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

}  // namespace

FaultInjector::FaultInjector(const QString& home, const QStringList& secondProgram, bool killAllowed)
    : home_(home), second_(secondProgram), killAllowed_(killAllowed)
{
}

FaultInjector::Fault FaultInjector::start(CampaignStreams& s, const Aim& aim, qint64 nowMs)
{
    const auto F = CampaignStreams::Faults;
    clear();
    Fault f;
    f.cameraWasOpen = simValue("open") > 0 && simValue("present") > 0;
    // Weights: refusals most, as they are aimed; disk faults most after an
    // action that wrote files before.
    int roll = s.below(F, 100);
    // Calls and writers no fault met yet, whoever makes them (a poll, the
    // start, a page's first look): a fault left standing until it meets
    // one. Not over a recording or a procedure, whose own faults come first.
    if (!standing() && !aim.recording && !aim.waiting && s.chance(F, 0.3)) {
        const Fault standing = drawStanding(s, aim);
        if (standing.category != None) {
            standing_ = current_ = standing;
            standingFor_ = 0;
            standingPaused_ = 0;
            arm(standing);
            return standing;
        }
    }
    // A recording's start and stop meet a stall around the program's
    // thresholds; a procedure under way meets an unplug or a stall.
    if (aim.recording && s.chance(F, 0.6)) roll = 34;
    else if (aim.waiting && s.chance(F, 0.7)) roll = s.chance(F, 0.7) ? 53 : 34;
    else if (!aim.calls.isEmpty() && (aim.folders.isEmpty() || s.chance(F, 0.5)) && s.chance(F, 0.6)) roll = 0;
    else if (!aim.unfaultedFolders.isEmpty() && s.chance(F, 0.8)) {
        // A save no fault met yet: a write failing most, the disk full, the
        // folder read-only.
        const int r = s.below(F, 100);
        roll = r < 60 ? 63 : r < 75 ? 63 + 5 + s.below(F, 15) : r < 88 ? 83 : 89;
    } else if (!aim.folders.isEmpty() && s.chance(F, 0.7)) {
        // Aimed at the save: a file call failing 40 %, the disk full 10 %,
        // its folder read-only 25 %, a second program 15 %, a kill 10 %.
        const int r = s.below(F, 100);
        roll = r < 40 ? 63 + r / 2 : r < 50 ? 83 : r < 75 ? 89 : r < 90 ? 95 : 99;
    } else if (aim.folders.isEmpty() && roll >= 63 && s.chance(F, 0.75)) {
        // An action that never wrote a file mostly meets the camera's
        // faults: the disk's have nothing to strike there.
        roll = s.below(F, 63);
    }
    if (roll < 34) {
        // Calls never refused yet first; calls of the start only, never
        // made again, are no aim.
        QStringList from = aim.calls.isEmpty() ? aim.seenCalls : aim.calls;
        if (!aim.unfaultedCalls.isEmpty() && s.chance(F, 0.7)) from = aim.unfaultedCalls;
        else if (!aim.unfaultedBackgroundCalls.isEmpty() && s.chance(F, 0.4)) from = aim.unfaultedBackgroundCalls;
        for (const char* once : {"Init", "SetDeviceChangeCallback", "Cleanup"}) from.removeAll(QLatin1String(once));
        if (from.isEmpty()) return f;
        f.category = Camera;
        f.kind = QStringLiteral("failnext");
        f.call = s.pick(F, from);
        f.code = kCodes[s.below(F, int(sizeof kCodes / sizeof *kCodes))];
        SIMCAM_FailNext(f.call.toUtf8().constData(), 1, f.code);
        f.text = QStringLiteral("failnext %1 %2").arg(f.call).arg(f.code);
    } else if (roll < 44) {
        f.category = Camera;
        f.kind = QStringLiteral("stall");
        f.durationMs = drawDuration(s, 100, 5000);
        SIMCAM_SetStreaming(0, 0);
        f.text = QStringLiteral("stall %1 ms").arg(f.durationMs);
    } else if (roll < 50) {
        f.category = Camera;
        f.kind = QStringLiteral("damage");
        f.code = 1 + s.below(F, 6);
        f.durationMs = drawDuration(s, 100, 3000);
        SIMCAM_SetStreamFault(0, f.code);
        f.text = QStringLiteral("damage %1 for %2 ms").arg(f.code).arg(f.durationMs);
    } else if (roll < 53) {
        static const int kSizes[][2] = {{640, 512}, {384, 288}, {256, 192}, {320, 240}};
        const int i = s.below(F, 4);
        f.category = Camera;
        f.kind = QStringLiteral("size");
        SIMCAM_SetFrameSize(0, kSizes[i][0], kSizes[i][1]);
        f.text = QStringLiteral("size %1x%2").arg(kSizes[i][0]).arg(kSizes[i][1]);
    } else if (roll < 63) {
        f.category = Camera;
        f.kind = QStringLiteral("unplug");
        f.durationMs = drawDuration(s, 200, 5000);
        SIMCAM_Unplug(0);
        f.text = QStringLiteral("unplug for %1 ms").arg(f.durationMs);
    } else if (roll < 83) {
        static const IoFaults::Op kOps[] = {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename};
        static const char* const kNames[] = {"write", "flush", "close", "rename"};
        const int op = roll < 68 ? 0 : s.below(F, 4);
        // Aimed at a folder the action wrote into: counted there, so the
        // fault meets the save and not a log written meanwhile.
        const QStringList& folders = aim.unfaultedFolders.isEmpty() ? aim.folders : aim.unfaultedFolders;
        const QString folder = folders.isEmpty() ? QString() : s.pick(F, folders);
        IoFaults::aimAt(folder);
        const int n = (folder.isEmpty() ? IoFaults::count(kOps[op]) : 0) + 1 + s.below(F, 4);
        const int error = s.chance(F, 0.5) ? ENOSPC : EIO;
        f.category = Disk;
        f.kind = QString::fromLatin1(kNames[op]);
        IoFaults::failAt(kOps[op], n, error);
        f.text = QStringLiteral("disk %1 #%2%3 fails %4")
                     .arg(f.kind)
                     .arg(n)
                     .arg(folder.isEmpty() ? QString() : QStringLiteral(" in ") + shown(folder))
                     .arg(error == ENOSPC ? "ENOSPC" : "EIO");
    } else if (roll < 89) {
        const long long bytes = s.chance(F, 0.3) ? 0 : (1LL << s.below(F, 22));
        f.category = Disk;
        f.kind = QStringLiteral("full");
        if (!aim.folders.isEmpty())
            IoFaults::aimAt(s.pick(F, aim.unfaultedFolders.isEmpty() ? aim.folders : aim.unfaultedFolders));
        IoFaults::diskFullAfter(bytes);
        f.text = QStringLiteral("disk full after %1 bytes").arg(bytes);
    } else if (roll < 95) {
        QStringList folders;
        for (const QString& name : QDir(home_).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders << home_ + QLatin1Char('/') + name;
        folders << home_;
        const QString folder = s.pick(F, aim.folders.isEmpty() || s.chance(F, 0.2) ? folders : aim.folders);
        f.category = Disk;
        f.kind = QStringLiteral("readonly");
        IoFaults::readOnly(folder);
        f.text = QStringLiteral("read-only %1").arg(shown(folder));
    } else if (roll >= 98 && killAllowed_ && !aim.folders.isEmpty()) {
        // Carried out by the campaign: the action in a child killed at its
        // file call.
        f.category = Kill;
        f.kind = QStringLiteral("kill");
        f.code = 1 + s.below(F, 12);
        f.text = QStringLiteral("killed at file call +%1").arg(f.code);
    } else {
        f.category = Second;
        f.kind = QStringLiteral("second");
        const int n = IoFaults::count(IoFaults::Any) + 1 + s.below(F, 12);
        IoFaults::atCall(IoFaults::Any, n, &FaultInjector::runSecondProgram, this);
        f.text = QStringLiteral("second program at file call #%1").arg(n);
    }
    current_ = f;
    endsAtMs_ = f.durationMs > 0 ? nowMs + f.durationMs : -1;
    return f;
}

FaultInjector::Fault FaultInjector::drawStanding(CampaignStreams& s, const Aim& aim)
{
    const auto F = CampaignStreams::Faults;
    QStringList calls;
    QStringList writers;
    // The device-change callback's setting and the clean-up take no
    // injected refusal.
    for (const QString& call : aim.unfaultedCallsAnywhere)
        if (call != QLatin1String("SetDeviceChangeCallback") && call != QLatin1String("Cleanup") &&
            standingTries_.value(QStringLiteral("call ") + call) < kStandingTries)
            calls << call;
    for (const QString& writer : aim.unfaultedWriters)
        if (standingTries_.value(QStringLiteral("writer ") + writer) < kStandingTries) writers << writer;
    Fault f;
    f.standing = true;
    f.cameraWasOpen = simValue("open") > 0 && simValue("present") > 0;
    // A camera's call waits for an open camera.
    if (!f.cameraWasOpen) calls.clear();
    if (calls.isEmpty() && writers.isEmpty()) return Fault();
    if (writers.isEmpty() || (!calls.isEmpty() && s.chance(F, 0.5))) {
        f.category = Camera;
        f.kind = QStringLiteral("failnext");
        f.call = s.pick(F, calls);
        f.code = kCodes[s.below(F, int(sizeof kCodes / sizeof *kCodes))];
        f.text = QStringLiteral("failnext %1 %2, standing until it is made").arg(f.call).arg(f.code);
        ++standingTries_[QStringLiteral("call ") + f.call];
    } else {
        f.category = Disk;
        f.kind = QStringLiteral("file call");
        f.writer = s.pick(F, writers);
        f.code = s.chance(F, 0.85) ? 1 : 2;
        f.error = s.chance(F, 0.5) ? ENOSPC : EIO;
        f.text = QStringLiteral("disk call #%1 on %2 fails %3, standing until it is made")
                     .arg(f.code)
                     .arg(f.writer)
                     .arg(f.error == ENOSPC ? "ENOSPC" : "EIO");
        ++standingTries_[QStringLiteral("writer ") + f.writer];
    }
    return f;
}

void FaultInjector::arm(const Fault& f)
{
    if (f.kind == QLatin1String("failnext")) {
        SIMCAM_FailNext(f.call.toUtf8().constData(), 1, f.code);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(writerLock_);
        aimedWriter_ = f.writer;
    }
    IoFaults::aimAtFiles(&FaultInjector::isAimedWriter, this);
    IoFaults::failAt(IoFaults::Any, f.code, f.error);
}

bool FaultInjector::isAimedWriter(const char* path, void* self)
{
    auto* injector = static_cast<FaultInjector*>(self);
    const QByteArray file(path);
    std::lock_guard<std::mutex> lock(injector->writerLock_);
    // A recording writes one file frame after frame: its key is worked out
    // once.
    if (file != injector->lastPath_) {
        injector->lastPath_ = file;
        injector->lastKey_ = CoverageTable::writerKey(injector->home_, QFile::decodeName(file));
    }
    return injector->lastKey_ == injector->aimedWriter_;
}

FaultInjector::Fault FaultInjector::resumeStanding()
{
    if (!standing()) return Fault();
    clear();
    standing_.cameraWasOpen = simValue("open") > 0 && simValue("present") > 0;
    // A camera's call waits for an open camera (or the one a connection
    // opens): the steps without one count apart.
    const bool waiting = standing_.category == Camera && !standing_.cameraWasOpen;
    if (waiting ? ++standingPaused_ > 3 * kStandingSteps : ++standingFor_ > kStandingSteps) {
        dropStanding();
        return Fault();
    }
    current_ = standing_;
    arm(standing_);
    return standing_;
}

QString FaultInjector::shown(const QString& folder) const
{
    return folder == home_ ? QStringLiteral(".") : folder.mid(home_.size() + 1);
}

bool FaultInjector::tick(qint64 nowMs)
{
    if (endsAtMs_ < 0) return false;
    if (nowMs < endsAtMs_) return true;
    endsAtMs_ = -1;
    if (current_.kind == QLatin1String("stall")) SIMCAM_SetStreaming(0, 1);
    if (current_.kind == QLatin1String("damage")) SIMCAM_SetStreamFault(0, 0);
    if (current_.kind == QLatin1String("unplug")) SIMCAM_Replug(0);
    return false;
}

void FaultInjector::clear()
{
    if (endsAtMs_ >= 0) tick(endsAtMs_);
    if (current_.kind == QLatin1String("failnext")) SIMCAM_FailNext(current_.call.toUtf8().constData(), 0, 0);
    IoFaults::clearFaults();
    current_ = Fault();
    secondRan_ = false;
}

std::atomic<bool> FaultInjector::holding{false};

void FaultInjector::runSecondProgram(void* self)
{
    auto* injector = static_cast<FaultInjector*>(self);
    injector->secondRan_ = true;
    if (injector->second_.isEmpty()) return;
    IoFaults::Unwatched quiet;
    holding = true;
    const int exit = QProcess::execute(injector->second_.first(), injector->second_.mid(1));
    holding = false;
    // A second program that never started is no fault met: said, so the
    // run's count of them is read with it.
    if (exit < 0) std::fprintf(stdout, "  the second program did not start (%d)\n", exit);
}
