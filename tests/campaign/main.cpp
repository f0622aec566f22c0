// calidra_campaign: the real program driven by seeded random use under
// random faults (Campaign.h).
//
//   calidra_campaign --seed N --minutes M [--report FILE] [--x11]
//   calidra_campaign --seed N --until STEP      replays a finding's steps
//   calidra_campaign --replay FILE              replays a finding file
//   calidra_campaign --second-start             (internal) a second program's
//                                               start on $CALIDRA_HOME
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <algorithm>
#include <csignal>

#include <execinfo.h>
#include <unistd.h>

#include "Campaign.h"
#include "core/AppPaths.h"
#include "shell/StartUp.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: calidra_campaign --seed N [--minutes M | --until STEP] [--report FILE] [--shots DIR]\n"
                 "                        [--known FILE] [--home DIR] [--x11]\n"
                 "       calidra_campaign --replay FILE.steps [--known FILE]\n");
    return 2;
}

// A finding file: "seed N" and "until STEP" lines; the rest (the steps as
// printed) is for the reader.
bool readFinding(const QString& path, Campaign::Options* o)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    bool seed = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> w = raw.trimmed().split(' ');
        if (w.size() == 2 && w[0] == "seed") seed = (o->seed = w[1].toULongLong(&seed), seed);
        if (w.size() == 2 && w[0] == "until") o->untilStep = w[1].toInt();
        if (w.size() == 2 && w[0] == "size") qputenv("CALIDRA_SIMCAM", "size=" + w[1]);
    }
    return seed && o->untilStep > 0;
}

QStringList readKnown(const QString& path)
{
    QStringList out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) out << line;
    }
    return out;
}

// The second program: the start of calidra, up to its window, on the same
// data folder, then gone.
int secondStart(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareApplication(app);
    const StartUpFindings findings = checkStartUpSurroundings();
    // For the reader of the run: whether this start found the folder shared
    // (and so cleaned nothing).
    std::fprintf(stdout, "  the second program: %s\n",
                 findings.sharedFolder.isEmpty()
                     ? (findings.refusedFolder.isEmpty() ? "alone on the folder, cleaned up" : "refused the lock")
                     : qPrintable(QStringLiteral("shared with process %1").arg(findings.otherProgram)));
    std::fflush(stdout);
    return 0;
}

// A crash is a finding: its step and its stack, then the run ends. The
// step's line is kept ready in a plain buffer, as a signal handler may use
// nothing else.
char crashStep[512];
unsigned long long crashSeed = 0;

[[maybe_unused]] void onCrash(int signal)
{
    char line[700];
    const int n = std::snprintf(line, sizeof line, "finding: seed %llu: crash: signal %d after \"%s\"\n", crashSeed,
                                signal, crashStep);
    if (n > 0) (void)!::write(1, line, size_t(std::min(n, int(sizeof line) - 1)));
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 1);
    ::_exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    bool x11 = false;
    Campaign::Options o;
    QString home;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--second-start") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return secondStart(argc, argv);
        }
        if (a == "--x11") {
            x11 = true;
        } else if (a == "--seed" && more) {
            o.seed = std::stoull(argv[++i]);
        } else if (a == "--minutes" && more) {
            o.minutes = std::stod(argv[++i]);
        } else if (a == "--until" && more) {
            o.untilStep = std::stoi(argv[++i]);
        } else if (a == "--report" && more) {
            o.reportFile = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--shots" && more) {
            o.shotsDir = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--known" && more) {
            o.known = readKnown(QString::fromLocal8Bit(argv[++i]));
        } else if (a == "--home" && more) {
            home = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--replay" && more) {
            if (!readFinding(QString::fromLocal8Bit(argv[++i]), &o)) return usage();
        } else {
            return usage();
        }
    }
    qputenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen");
    o.killAllowed = !x11;

    // A scratch data folder stays after a run that found something, for a
    // look at what the program left.
    std::unique_ptr<QTemporaryDir> scratch;
    if (home.isEmpty()) {
        scratch.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/calidra-campaign-XXXXXX")));
        scratch->setAutoRemove(false);
        home = scratch->path();
        o.removeHome = true;
    }
    QDir().mkpath(home);
    o.home = QDir(home).absolutePath();
    qputenv("CALIDRA_HOME", QFile::encodeName(o.home));
    o.secondProgram = QStringList{QFile::decodeName(QByteArray(argv[0])), QStringLiteral("--second-start")};
    if (!o.secondProgram.first().contains(QLatin1Char('/')))
        o.secondProgram.first() = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));

    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    Campaign campaign(o);
    crashSeed = o.seed;
    campaign.onStep = [](const QString& line) {
        const QByteArray bytes = line.toUtf8().left(int(sizeof crashStep) - 1);
        std::memcpy(crashStep, bytes.constData(), size_t(bytes.size()));
        crashStep[bytes.size()] = '\0';
    };
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers report a crash better themselves.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onCrash);
#endif

    // The window answers within 5 s, or the run ends with the step that
    // froze it. Under the sanitizers everything runs a few times slower.
#if defined(__SANITIZE_ADDRESS__)
    constexpr qint64 kFrozenMs = 15000;
#else
    constexpr qint64 kFrozenMs = 5000;
#endif
    const quint64 seed = o.seed;
    std::thread([&campaign, seed] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (campaign.silentMs() > kFrozenMs) {
                std::fprintf(stdout, "finding: seed %llu step %d: window frozen: no answer for %lld s after \"%s\"\n",
                             static_cast<unsigned long long>(seed), campaign.stepNumber(), kFrozenMs / 1000,
                             campaign.stepLine().toUtf8().constData());
                std::fflush(stdout);
                ::_exit(1);
            }
        }
    }).detach();
    return campaign.run();
}
