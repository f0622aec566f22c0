// A recording on a loaded machine: the live page records the simulated
// camera (real clock) for a while as busy processes keep cores spinning, then
// tells what became of the frames and what the threads cost.
//
//   record_load [--size WxH] [--fps N] [--seconds S] [--busy N] [--rules N]
//               [--keep DIR]
//
// --size, --fps  the camera (default 1280x1024 at 60)
// --seconds      length of the recording (default 30)
// --busy         processes forked to spin a core each for the run (default 0)
// --rules        rules drawn before the recording, 0..12 (default 12)
// --keep         write the recording there and keep it
//
// It prints the frames the camera produced while recording, those the frame
// worker processed and handed to the recorder, what the recording's end
// tells the user (the frames it counts as missing), those in the file (ffprobe),
// the file's duration beside the time recorded, whether the stamps strictly
// increase, what `ffmpeg -v warning -i file -f null -` says, the CPU of every
// thread of the process over the recording (% of a core; without the
// simulated camera's threads also per processed frame) and the load at the
// start and end, and how often the machine held this process up (StallProbe:
// a host that takes the CPUs away for tens of milliseconds makes the
// simulated camera skip ticks, whatever the program does). The page is drawn
// offscreen unless QT_QPA_PLATFORM says
// otherwise (xcb with a DISPLAY draws it in a window). Needs ffprobe and
// ffmpeg for the file's figures. The simulated camera shares the machine: a
// heavy load slows it too, hence the frames kept are told both of those it
// produced and of its nominal rate.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "LivePageDriver.h"
#include "SanitizerDefaults.h"
#include "StallProbe.h"
#include "simcam.h"
#include "core/ConfigManager.h"
#include "core/RecordingOutcome.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "shell/StartUp.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"

namespace {

using Page = LivePageDriver::Page;

struct Options {
    int width = 1280, height = 1024, fps = 60, seconds = 30, busy = 0, rules = 12;
    QString keep;
};

bool parse(int argc, char** argv, Options* o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* key = argv[i];
        const char* value = argv[i + 1];
        if (std::strcmp(key, "--size") == 0) {
            if (std::sscanf(value, "%dx%d", &o->width, &o->height) != 2) return false;
        } else if (std::strcmp(key, "--fps") == 0) {
            o->fps = std::atoi(value);
        } else if (std::strcmp(key, "--seconds") == 0) {
            o->seconds = std::max(1, std::atoi(value));
        } else if (std::strcmp(key, "--busy") == 0) {
            o->busy = std::max(0, std::atoi(value));
        } else if (std::strcmp(key, "--rules") == 0) {
            o->rules = std::clamp(std::atoi(value), 0, int(QVideoSceneViewCtrl::kMaxLiveRules));
        } else if (std::strcmp(key, "--keep") == 0) {
            o->keep = QString::fromLocal8Bit(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// Processes that spin a core each until the load ends (or this process dies:
// they are told to die with it). Forked before any thread exists.
class BusyLoad {
public:
    explicit BusyLoad(int processes)
    {
        for (int i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) children_.push_back(pid);
        }
    }
    ~BusyLoad()
    {
        for (const pid_t pid : children_) kill(pid, SIGKILL);
        for (const pid_t pid : children_) waitpid(pid, nullptr, 0);
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;
    int size() const { return int(children_.size()); }

private:
    std::vector<pid_t> children_;
};

// CPU time (utime + stime, clock ticks) of every thread of this process.
struct ThreadTime {
    QString name;
    long long ticks = 0;
};
std::map<int, ThreadTime> threadTimes()
{
    std::map<int, ThreadTime> times;
    for (const QString& tid : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/self/task/" + tid + "/stat"), comm("/proc/self/task/" + tid + "/comm");
        if (!stat.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // After the name in parentheses: state, then utime and stime are the
        // 12th and 13th fields.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) continue;
        times[tid.toInt()] = ThreadTime{QString::fromUtf8(comm.readAll().trimmed()),
                                        fields[11].toLongLong() + fields[12].toLongLong()};
    }
    return times;
}

QString loadAverage()
{
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString("?");
}

double simValue(const char* key)
{
    double v = 0;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

// The standard output of a tool's run (its error output in *errors); empty
// when the tool is missing or fails.
QByteArray runTool(const char* tool, const QStringList& args, QByteArray* errors = nullptr)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return {};
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(300000)) return {};
    if (errors) *errors = p.readAllStandardError();
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

// One number a line (ffprobe's csv without section names); "N/A" lines
// are skipped.
std::vector<long long> numbers(const QByteArray& text)
{
    std::vector<long long> out;
    for (const QByteArray& line : text.split('\n')) {
        bool ok = false;
        const long long v = line.trimmed().split(',').value(0).toLongLong(&ok);
        if (ok) out.push_back(v);
    }
    return out;
}

// Neighbours whose second stamp is not above the first.
int notIncreasing(const std::vector<long long>& stamps)
{
    int pairs = 0;
    for (size_t i = 1; i < stamps.size(); ++i) pairs += stamps[i] <= stamps[i - 1];
    return pairs;
}

// The recorder's own count of the frames it could not take (a full queue),
// read after the file is closed.
long long recorderDrops(const Page& page)
{
    return page.videoPlay()->recordDroppedFrames();
}

// The offscreen platform says this at every synthesised mouse press.
QtMessageHandler gQtMessages = nullptr;
void quietMouseGrab(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith("This plugin does not support grabbing the mouse")) return;
    if (gQtMessages) gQtMessages(type, context, text);
}

// What the worker did over the recording.
struct Counts {
    unsigned long long produced = 0, received = 0, processed = 0, handed = 0;
};
Counts countsNow(const Page& page)
{
    const QVideoPlay* play = page.videoPlay();
    return Counts{(unsigned long long)simValue("frameSeq"), play->framesReceived(), play->framesProcessed(),
                  play->framesRecorded()};
}

// The threads' share of a core; without the camera's, also per frame the
// worker processed, a figure that holds when a loaded machine slows the
// camera.
void printThreads(const std::map<int, ThreadTime>& before, const std::map<int, ThreadTime>& after, double seconds,
                  unsigned long long processed)
{
    const double tick = double(sysconf(_SC_CLK_TCK));
    struct Row {
        double percent;
        QString name;
        int tid;
    };
    std::vector<Row> rows;
    double total = 0, camera = 0;
    for (const auto& [tid, now] : after) {
        // A thread that started during the recording counts from zero.
        const auto was = before.find(tid);
        const long long ticks = now.ticks - (was == before.end() ? 0 : was->second.ticks);
        const double percent = ticks / tick / seconds * 100;
        if (now.name == StallProbe::kName) continue;  // the measuring, not the program
        total += percent;
        if (now.name.startsWith("camsdk")) camera += percent;
        if (ticks > 0) rows.push_back(Row{percent, now.name, tid});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.percent > b.percent; });
    std::printf("CPU per thread over the recording, %% of a core (threads that ended before the end are missing):\n");
    for (const Row& r : rows) std::printf("  %6.1f %%  %-16s %d\n", r.percent, qPrintable(r.name), r.tid);
    std::printf("  total %.1f %%; the simulated camera (camsdk) %.1f %%; without it %.1f %%\n", total, camera,
                total - camera);
    if (processed > 0)
        std::printf("  without the camera %.2f ms of CPU per processed frame\n",
                    (total - camera) / 100 * seconds * 1000 / processed);
}

// The file's figures: frames, duration, stamps, what a transcoder says.
void printFile(const QString& file, double recordedSeconds, unsigned long long produced, int fps)
{
    std::printf("file %s\n", qPrintable(file));
    const QStringList probe = {"-v", "error", "-select_streams", "v:0", "-of", "csv=p=0"};
    const std::vector<long long> dts =
        numbers(runTool("ffprobe", probe + QStringList{"-show_entries", "packet=dts", file}));
    const std::vector<long long> pts =
        numbers(runTool("ffprobe", probe + QStringList{"-show_entries", "frame=best_effort_timestamp", file}));
    const QByteArray duration =
        runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file}).trimmed();
    if (dts.empty() && pts.empty()) {
        std::printf("  ffprobe read nothing (missing, or the file does not open)\n");
        return;
    }
    std::printf("  frames in the file %zu (packets %zu); duration %s s for %.2f s recorded\n", pts.size(), dts.size(),
                duration.constData(), recordedSeconds);
    const double nominal = recordedSeconds * fps;
    std::printf("  kept %zu of the %llu frames the camera produced (%.2f %%), of %.0f at the nominal rate (%.2f %%)\n",
                pts.size(), produced, produced ? 100.0 * pts.size() / produced : 0.0, nominal,
                100.0 * pts.size() / nominal);
    const int badDts = notIncreasing(dts), badPts = notIncreasing(pts);
    std::printf("  stamps strictly increasing: %s (packet dts: %d equal or decreasing pairs; frame stamps: %d)\n",
                badDts + badPts == 0 ? "yes" : "no", badDts, badPts);
    // The steps between frame stamps: one step all along is a constant-rate
    // file.
    std::map<long long, int> steps;
    for (size_t i = 1; i < pts.size(); ++i) ++steps[pts[i] - pts[i - 1]];
    const QByteArray stream =
        runTool("ffprobe", probe + QStringList{"-show_entries", "stream=time_base,r_frame_rate", file});
    std::printf("  stream r_frame_rate,time_base %s; steps between frame stamps (ticks x times):",
                stream.trimmed().constData());
    int shown = 0;
    for (auto it = steps.begin(); it != steps.end() && shown < 8; ++it, ++shown)
        std::printf(" %lldx%d", it->first, it->second);
    std::printf("%s\n", steps.size() > 8 ? " ..." : "");
    QByteArray said;
    runTool("ffmpeg", {"-v", "warning", "-nostdin", "-i", file, "-f", "null", "-"}, &said);
    said = said.trimmed();
    const QList<QByteArray> lines = said.split('\n');
    if (said.isEmpty()) {
        std::printf("  ffmpeg -v warning -i file -f null -: silent\n");
    } else {
        std::printf("  ffmpeg -v warning -i file -f null -: %d lines\n", int(lines.size()));
        for (int i = 0; i < std::min(10, int(lines.size())); ++i) std::printf("    %s\n", lines[i].constData());
        if (lines.size() > 10) std::printf("    ...\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, &o)) {
        std::fprintf(stderr, "usage: record_load [--size WxH] [--fps N] [--seconds S] [--busy N] [--rules N] "
                             "[--keep DIR]\n");
        return 2;
    }
    // Before any thread: the camera layer reads its options once, and the
    // busy processes are forked from a single-threaded process.
    qputenv("CALIDRA_SIMCAM", QString("size=%1x%2;fps=%3").arg(o.width).arg(o.height).arg(o.fps).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const BusyLoad busy(o.busy);
    gQtMessages = qInstallMessageHandler(&quietMouseGrab);
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("CALIDRA_HOME")) qputenv("CALIDRA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    prepareApplication(app);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString root = o.keep.isEmpty() ? home.path() + "/rec" : QDir(o.keep).absolutePath();
    QDir().mkpath(root);

    SIMCAM_DeviceProfile profile{};
    SIMCAM_GetDeviceProfile(0, &profile);
    std::printf("camera %dx%d at %d fps, %d rules, %d s recorded, %d busy processes of %ld cores\n", profile.width,
                profile.height, profile.fps, o.rules, o.seconds, busy.size(), sysconf(_SC_NPROCESSORS_ONLN));

    ConfigManager::getInstance().setValue("GeneralConfig", "ManualRecordPath", root);
    LivePageDriver live;
    if (!live.shown() || !live.connectCamera() || !live.drawRules(o.rules)) {
        std::printf("FAIL: %s\n", qPrintable(live.error()));
        return 1;
    }
    // Everything is measured from the click that starts the recording to
    // the one that stops it.
    const QString loadStart = loadAverage();
    const Counts start = countsNow(live.page());
    const std::map<int, ThreadTime> threadsStart = threadTimes();
    StallProbe stalls;
    // How the recording's end is told to the user.
    QString endText;
    QObject::connect(live.page().videoPlay(), &QVideoPlay::sendRecordEndedSignal, &app,
                     [&endText](const RecordingOutcome& outcome) {
                         endText = outcome.whole() ? QStringLiteral("Recording Finished (whole)")
                                                   : QVideoPreviewModuleWidget::recordEndText(outcome);
                     });
    QElapsedTimer clock;
    clock.start();
    bool ok = live.startRecording();
    if (ok) QTest::qWait(o.seconds * 1000 - int(clock.elapsed()));
    ok = ok && live.stopRecording();
    const double recorded = clock.elapsed() / 1000.0;
    stalls.stop();
    const std::map<int, ThreadTime> threadsEnd = threadTimes();
    Counts end = countsNow(live.page());
    const QString loadEnd = loadAverage();
    if (!ok) {
        std::printf("FAIL: %s\n", qPrintable(live.error()));
        return 1;
    }
    // The worker closes the file on its thread, in the order asked.
    QMetaObject::invokeMethod(live.page().videoPlay(), [] {}, Qt::BlockingQueuedConnection);
    // Frames processed before the stop reached the worker went into the file.
    end.handed = live.page().videoPlay()->framesRecorded();

    std::printf("load at start: %s\nload at end:   %s\n", qPrintable(loadStart), qPrintable(loadEnd));
    std::printf("%s\n", stalls.summary(recorded).c_str());
    std::printf(
        "frames over the %.2f s recorded: camera produced %llu (%.2f/s); frame worker took in %llu, "
        "processed %llu; handed to the recorder %llu\n",
        recorded, end.produced - start.produced, (end.produced - start.produced) / recorded,
        end.received - start.received, end.processed - start.processed, end.handed - start.handed);
    std::printf("the recorder dropped %lld\n", recorderDrops(live.page()));
    if (!QTest::qWaitFor([&] { return !endText.isEmpty(); }, 10000)) endText = QStringLiteral("(nothing)");
    std::printf("the end tells: %s\n", qPrintable(QString(endText).replace('\n', QStringLiteral(" | "))));
    printThreads(threadsStart, threadsEnd, recorded, end.processed - start.processed);
    QDirIterator files(root, {"*.mp4"}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    for (; files.hasNext(); ++count) printFile(files.next(), recorded, end.produced - start.produced, profile.fps);
    if (count == 0) std::printf("no recording file under %s\n", qPrintable(root));
    return 0;
}
