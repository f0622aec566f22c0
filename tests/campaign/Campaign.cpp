#include "Campaign.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "IoFaults.h"
#include "core/AppHelpers.h"
#include "core/ConfigManager.h"
#include "core/DataFolderLock.h"
#include "core/DeviceSdkWrapper.h"
#include "core/UnfinishedFiles.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QUnitLabel.h"
#include "core/widgets/SwitchButton.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "shell/MainWindow.h"
#include "settings/QSettingsDlg.h"
#include "shell/StartUp.h"
#include "simcam.h"
#include "video/QGainModeSwitch.h"

namespace {

// The procedures shortened, so an hour makes thousands of steps; their
// order and outcomes stay as the camera has them.
void shortenProcedures()
{
    static const struct {
        const char* key;
        double value;
    } kKnobs[] = {{"secondCalMs", 1500}, {"fullCalStepMs", 300}, {"fullCalSecondsPerMinute", 0.05},
                  {"nucStepMs", 200},    {"sffcCollectMs", 400}, {"badPixelDetectMs", 200},
                  {"updateMs", 1500},    {"rebootMs", 800},      {"warmupMs", 0},
                  {"driftCheckMs", 500}, {"shutterMs", 100},     {"saveMs", 50}};
    for (const auto& k : kKnobs) SIMCAM_SetValue(0, k.key, k.value);
}

double simValue(const char* key)
{
    double v = 0;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

long openDescriptors()
{
    return long(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// What the allocator handed out and did not get back: the memory the
// program holds. The resident size beside it also counts what glibc keeps
// of freed memory in the arenas of threads gone, which each new window's
// threads (the window made again in this one process) leave behind. 0
// where malloc is not glibc's (the sanitizers').
long heapKiB()
{
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A few hostile files for the pickers to offer: empty, random bytes, a
// text under a picture's name.
void placeHostileFiles(const QString& folder, quint64 seed)
{
    QDir().mkpath(folder);
    QByteArray random(4096, '\0');
    quint64 x = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    for (char& c : random) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        c = char(x >> 56);
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } kFiles[] = {{"empty.png", QByteArray()},     {"random.png", random},       {"text.png", "not a picture\n"},
                  {"empty.bin", QByteArray()},     {"random.bin", random},       {"random.zip", "PK\x03\x04" + random},
                  {"empty.xlsx", QByteArray()},    {"random.ini", random}};
    for (const auto& f : kFiles) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(f.name));
        if (file.open(QIODevice::WriteOnly)) file.write(f.bytes);
    }
}

QString categoryName(FaultInjector::Category c)
{
    switch (c) {
        case FaultInjector::Camera:
            return QStringLiteral("camera");
        case FaultInjector::Disk:
            return QStringLiteral("disk");
        case FaultInjector::Kill:
            return QStringLiteral("kill");
        case FaultInjector::Second:
            return QStringLiteral("second program");
        case FaultInjector::None:
            break;
    }
    return QString();
}

}  // namespace

Campaign::Campaign(const Options& options)
    : options_(options),
      streams_(options.seed),
      files_(options.home),
      faults_(options.home, options.secondProgram, options.killAllowed)
{
    connect(&timer_, &QTimer::timeout, this, &Campaign::tick);
}

Campaign::~Campaign() = default;

qint64 Campaign::silentMs() const
{
    if (FaultInjector::holding.load()) return 0;
    return runClock_.isValid() ? runClock_.elapsed() - beat_.load() : 0;
}

int Campaign::run()
{
    runClock_.start();
    prompts_.reset(new CampaignPrompts(streams_));
    prompts_->candidates = [this](CampaignPrompts::Kind kind, const QString& filter) {
        return pickerCandidates(kind, filter);
    };
    files_.placeUserFiles();
    placeHostileFiles(options_.home + QStringLiteral("/Inbox"), options_.seed);
    IoFaults::watch(options_.home);

    SIMCAM_Reset();
    shortenProcedures();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // A closed window is a program that ends: the campaign starts it again.
    app->setQuitOnLastWindowClosed(false);
    prepareApplication(*app);
    startProgram();
    say(QStringLiteral("campaign: seed %1, data folder %2").arg(options_.seed).arg(options_.home));

    timer_.start(5);
    return app->exec();
}

void Campaign::tick()
{
    beat_.store(runClock_.elapsed());
    if (finished_) return;
    static qint64 lastProgress = 0;
    if (runClock_.elapsed() - lastProgress >= 30000) {
        lastProgress = runClock_.elapsed();
        say(QStringLiteral("progress: %1 s, %2 steps, %3 faults, findings %4 (known %5), calls seen %6 faulted %7, "
                           "writers seen %8 faulted %9")
                .arg(lastProgress / 1000)
                .arg(step_.number)
                .arg(coverage_.faultsTotal())
                .arg(findings_)
                .arg(known_)
                .arg(coverage_.callsSeen())
                .arg(coverage_.callsFaulted())
                .arg(coverage_.writersSeen())
                .arg(coverage_.writersFaulted()));
    }
    switch (phase_) {
        case Begin:
            beginStep();
            break;
        case Acting:
            faults_.tick(runClock_.elapsed());
            drainCallLog();
            if (runClock_.elapsed() >= actAtMs_) {
                // Outside this timer's slot: a dialog the action opens runs
                // a nested loop, and Qt does not fire a timer again while
                // its slot runs.
                phase_ = Settling;
                acted_ = true;
                actedAtMs_ = runClock_.elapsed();
                QTimer::singleShot(0, this, &Campaign::act);
            }
            break;
        case Settling:
            if (settled()) endStep();
            break;
    }
}

QWidget* Campaign::targetWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    const QVector<CampaignPrompts::Wait> waits = prompts_->openWaits();
    if (!waits.isEmpty()) return waits.last().dialog;
    QList<QWidget*> windows{window_.get()};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_.get() && w->isVisible() && qobject_cast<QDialog*>(w)) windows << w;
    return windows.at(streams_.below(CampaignStreams::Actions, windows.size()));
}

void Campaign::beginStep()
{
    const qint64 now = runClock_.elapsed();
    const bool timeUp = options_.untilStep < 0 && now >= qint64(options_.minutes * 60000);
    if (timeUp || (options_.untilStep >= 0 && step_.number >= options_.untilStep)) {
        finish();
        return;
    }
    const int number = step_.number + 1;
    step_ = CampaignStep();
    step_.number = number;

    fault_ = FaultInjector::Fault();
    standingStruck_ = false;
    // A program closed in the last step ends and starts again.
    if (!window_->isVisible()) {
        endProgram();
        // The end's calls are the last program's, before any fault of this
        // step: its close of a camera never opened answers "not open" (1).
        drainCallLog();
        // A fault left standing meets the start (none while another step's
        // fault waits to be judged); it is then the step's fault.
        if (pending_.number == 0) fault_ = faults_.resumeStanding();
        say(QStringLiteral("  the window closed: the program starts again"));
        startProgram();
        drainCallLog();
    }
    QWidget* target = targetWindow();
    QVector<ControlWalker::Control> controls = ControlWalker::controlsOf(target);
    // An operation whose camera went is left alone a while, as a user
    // would wait for the program to say so: its Stop would hide a dialog
    // that never ends by itself.
    waitNext_ = waitGoneSinceMs_ >= 0 && target == operationDialog() &&
                now - waitGoneSinceMs_ <= CampaignOracle::kWaitWithoutCameraMs + 1000;
    if (waitNext_) controls.clear();
    // What the last control's use brought into view: learned, so that the
    // user can go where a standing fault waits.
    QSet<QString> inView;
    for (const ControlWalker::Control& c : controls) {
        coverage_.foundControl(c.name);
        inView.insert(c.name);
    }
    if (!lastControl_.isEmpty()) coverage_.showed(lastControl_, inView - lastInView_);
    lastInView_ = inView;
    control_ = ControlWalker::Control();
    // In a dialog, a user mostly presses its main button: Enter.
    const bool dialog = target != window_.get() && qobject_cast<QDialog*>(target) &&
                        prompts_->openWaits().isEmpty();
    enterNext_ = dialog && streams_.chance(CampaignStreams::Actions, 0.3);
    // While a fault stands for a call or a writer, the controls that made
    // it before, and those that lead to one that did.
    const FaultInjector::Fault& standing = faults_.standingFault();
    const QMap<QString, int> ways =
        standing.standing ? coverage_.waysTo(standing.call, standing.writer, 4) : QMap<QString, int>();
    bool wayInView = false;
    for (const ControlWalker::Control& c : controls) wayInView = wayInView || ways.contains(c.name);
    // A fault that stood a while with no way to its call or writer in view
    // may wait for the program's start, or a connection's: the user closes
    // the window and starts again.
    closeNext_ = target == window_.get() && standing.standing && faults_.standingFor() >= 8 && !wayInView &&
                 streams_.chance(CampaignStreams::Actions, 0.15);
    bool special = controls.isEmpty() || qobject_cast<QMenu*>(target) || enterNext_ || closeNext_ ||
                   streams_.chance(CampaignStreams::Actions, 0.06);
    if (!special) control_ = controls.at(leastUsedWeighted(controls, ways));
    // Most of a user's time is spent with the camera connected: without
    // one, the connect button is the likeliest control.
    if (target == window_.get() && !window_->videoPreview()->isConnected() &&
        streams_.chance(CampaignStreams::Actions, 0.3))
        for (const ControlWalker::Control& c : controls)
            if (c.widget && c.widget->objectName() == QLatin1String("DisConnectBtn")) {
                control_ = c;
                special = false;
            }
    step_.action = special ? QStringLiteral("special in %1").arg(ControlWalker::nameOf(target)) : control_.name;
    lastControl_ = control_.name;

    // An action with a call never refused or a save never faulted meets a
    // fault more often: the goal is each of them met once.
    const bool fresh = !control_.name.isEmpty() && (!coverage_.unfaultedCallsOf(control_.name).isEmpty() ||
                                                    !coverage_.unfaultedFoldersOf(control_.name).isEmpty());
    if (fault_.category == FaultInjector::None && streams_.chance(CampaignStreams::Faults, fresh ? 0.6 : 0.3) &&
        pending_.number == 0) {
        FaultInjector::Aim aim;
        aim.calls = coverage_.callsOf(control_.name);
        aim.unfaultedCalls = coverage_.unfaultedCallsOf(control_.name);
        aim.folders = coverage_.foldersOf(control_.name);
        aim.unfaultedFolders = coverage_.unfaultedFoldersOf(control_.name);
        aim.seenCalls = coverage_.seenCalls();
        aim.unfaultedBackgroundCalls = coverage_.unfaultedCallsOf(QStringLiteral("(background)"));
        aim.unfaultedCallsAnywhere = coverage_.unfaultedCalls();
        aim.unfaultedWriters = coverage_.unfaultedWriters();
        aim.recording = coverage_.isRecordingControl(control_.name);
        // A procedure under way on a connected camera (a connection's own
        // wait met by an unplug every time would leave the run unconnected).
        aim.waiting = (!prompts_->openWaits().isEmpty() || operationDialog()) && window_->videoPreview()->isConnected();
        fault_ = faults_.start(streams_, aim, now);
        if (fault_.category != FaultInjector::None) coverage_.fault(categoryName(fault_.category));
    }
    // A step without a fault of its own arms the one left standing.
    if (fault_.category == FaultInjector::None && pending_.number == 0) fault_ = faults_.resumeStanding();
    step_.fault = fault_.text;
    // The action at once, inside a timed fault, or just after it.
    actAtMs_ = now;
    if (fault_.durationMs > 0) {
        int when = streams_.below(CampaignStreams::Timing, 3);
        // A stall met at a recording's stop: the click inside it.
        if (fault_.kind == QLatin1String("stall") && coverage_.isRecordingControl(control_.name) &&
            streams_.chance(CampaignStreams::Timing, 0.6))
            when = 1;
        if (when == 1) actAtMs_ = now + qint64(streams_.uniform(CampaignStreams::Timing, 0, double(fault_.durationMs)));
        if (when == 2) actAtMs_ = now + fault_.durationMs + 20;
    }
    line_ = QStringLiteral("step %1: action %2").arg(number).arg(step_.action);
    if (!step_.fault.isEmpty()) line_ += QStringLiteral("; fault ") + step_.fault;
    say(line_);
    if (onStep) onStep(line_);
    acted_ = false;
    lastCallMs_ = now;
    phase_ = Acting;
}

void Campaign::runKilled()
{
    const int n = IoFaults::count(IoFaults::Any) + fault_.code;
    std::fflush(stdout);
    std::fflush(stderr);
    FaultInjector::holding = true;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: the action, killed at its n-th file call; nothing of
        // the campaign runs here, and only this thread came along.
        finished_ = true;
        // The wake-up channels of the event loops and threads are the
        // parent's: a read here would take the parent's news. Only what the
        // action does at once runs here; a dialog's loop gets no events.
        for (int fd = 3; fd < 4096; ++fd) {
            struct stat st;
            if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) ::close(fd);
        }
        // Nor does a dialog's own loop run here: a dialog the action opens
        // ends the child (an event loop in it breaks the parent's).
        class NoDialogs : public QObject {
        public:
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Show &&
                    (qobject_cast<QDialog*>(watched) || qobject_cast<QMenu*>(watched)))
                    ::_exit(0);
                return false;
            }
        };
        QCoreApplication::instance()->installEventFilter(new NoDialogs);
        IoFaults::killAt(IoFaults::Any, n);
        ControlWalker::work(control_, streams_);
        ::_exit(0);
    }
    int status = 0;
    bool ended = false;
    QElapsedTimer waited;
    waited.start();
    while (pid > 0 && !ended && waited.elapsed() < 8000) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) ::usleep(20000);
    }
    if (pid > 0 && !ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    FaultInjector::holding = false;
    const bool killed = WIFEXITED(status) && WEXITSTATUS(status) == IoFaults::kKilled;
    say(QStringLiteral("  did: in a child %1 at file call #%2")
            .arg(killed ? QStringLiteral("killed") : QStringLiteral("stopped"))
            .arg(n));
    // The program killed is started again on what it left: this one ends
    // as the killed one did, a new process makes the start's clean-up alone
    // on the folder, then the program starts anew here.
    if (!killed) {
        startAgain();
        return;
    }
    endProgram();
    if (!options_.secondProgram.isEmpty()) {
        IoFaults::Unwatched quiet;
        FaultInjector::holding = true;
        const int exit = QProcess::execute(options_.secondProgram.first(), options_.secondProgram.mid(1));
        FaultInjector::holding = false;
        if (exit < 0) say(QStringLiteral("  the start's clean-up did not run (%1)").arg(exit));
    }
    say(QStringLiteral("  the program starts again"));
    startProgram();
}

QWidget* Campaign::operationDialog() const
{
    // A dialog that offers to stop what it shows is an operation under way
    // (a calibration's run, a collection), whatever its class.
    static const QRegularExpression stop(QStringLiteral("^(Stop|停止)"), QRegularExpression::CaseInsensitiveOption);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !qobject_cast<QDialog*>(w)) continue;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisible() && stop.match(b->text()).hasMatch()) return w;
    }
    return nullptr;
}

int Campaign::leastUsedWeighted(const QVector<ControlWalker::Control>& controls, const QMap<QString, int>& ways)
{
    // A control used n times weighs 1 / (1 + n): what was seen least is
    // tried most, so a run reaches the pages behind others sooner. One
    // whose calls were never refused yet, or that writes files, weighs
    // three times: the faults have something to meet there.
    // A control on the way to what a standing fault waits for weighs
    // thirty times, however often it was used: the user goes there.
    std::vector<double> weights;
    double total = 0;
    for (const ControlWalker::Control& c : controls) {
        const bool worth = !coverage_.unfaultedCallsOf(c.name).isEmpty() || !coverage_.foldersOf(c.name).isEmpty();
        const bool leads = ways.contains(c.name);
        weights.push_back((leads ? 30.0 : worth ? 3.0 : 1.0) / (1 + (leads ? 0 : coverage_.uses(c.name))));
        total += weights.back();
    }
    double x = streams_.uniform(CampaignStreams::Actions, 0, total);
    for (int i = 0; i < controls.size(); ++i) {
        x -= weights[size_t(i)];
        if (x <= 0) return i;
    }
    return controls.size() - 1;
}

void Campaign::startAgain()
{
    say(QStringLiteral("  the program starts again"));
    endProgram();
    startProgram();
}

void Campaign::endProgram()
{
    window_.reset();
    DeviceSdkWrapper::getInstance().Close();
    // Its lock and its record on the folder go with it.
    lock_.reset();
}

void Campaign::startProgram()
{
    QElapsedTimer took;
    took.start();
    // A new run: what the ended one (or a child killed in its place) left
    // unfinished is a leftover now, cleaned by the start's check.
    UnfinishedFiles::startNewRun();
    lock_.reset(new DataFolderLock(QFileInfo(ConfigManager::getInstance().filePath()).absolutePath()));
    const StartUpFindings findings = checkStartUpSurroundings(ConfigManager::getInstance(), lock_.get());
    window_.reset(new MainWindow);
    window_->setWindowTitle(QStringLiteral("Calidra"));
    window_->show();
    tellStartUpSurroundings(window_.get(), findings);
    if (step_.number > 0) say(QStringLiteral("  started again in %1 ms").arg(took.elapsed()));
}

void Campaign::specialAction(QWidget* window)
{
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        const int downs = streams_.below(CampaignStreams::Actions, qMax(1, menu->actions().size()) + 1);
        for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, downs == 0 ? Qt::Key_Escape : Qt::Key_Return);
        say(QStringLiteral("  did: menu %1").arg(downs));
        return;
    }
    if (closeNext_) {
        window_->close();
        say(QStringLiteral("  did: close the window"));
        return;
    }
    static const QSize kScreens[] = {QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080)};
    switch (waitNext_ ? 5 : enterNext_ ? 2 : streams_.below(CampaignStreams::Actions, 6)) {
        case 0:
            QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
            say(QStringLiteral("  did: key Ctrl+U"));
            break;
        case 1:
            if (window) QTest::keyClick(window, Qt::Key_Escape);
            say(QStringLiteral("  did: key Escape"));
            break;
        case 2:
            if (window) QTest::keyClick(window, Qt::Key_Return);
            say(QStringLiteral("  did: key Enter"));
            break;
        case 3: {
            const QSize screen = kScreens[streams_.below(CampaignStreams::Actions, 3)];
            window_->setFixedSize(MainWindow::windowSizeFor(screen));
            say(QStringLiteral("  did: screen %1x%2").arg(screen.width()).arg(screen.height()));
            break;
        }
        default:
            say(QStringLiteral("  did: wait"));
            break;
    }
}

void Campaign::act()
{
    const int number = step_.number;
    actSimMs_ = SIMCAM_Now();
    if (!control_.widget) {
        specialAction(targetWindow());
        return;
    }
    coverage_.usedControl(control_.name);
    if (fault_.category == FaultInjector::Kill) {
        runKilled();
        return;
    }
    typed_.clear();
    const QString did = ControlWalker::work(control_, streams_);
    static const QRegularExpression typed(QStringLiteral("^type \"(.*)\""));
    const QRegularExpressionMatch m = typed.match(did);
    if (m.hasMatch() && step_.number == number) typed_ = m.captured(1);
    // A dialog the action opened ran its own steps meanwhile: this one's
    // line is long printed.
    if (step_.number == number) say(QStringLiteral("  did: ") + did);
}

void Campaign::drainCallLog()
{
    static std::vector<SIMCAM_CallRecord> log(8192);
    int total = 0;
    long long lost = 0;
    SIMCAM_GetCallLog(log.data(), int(log.size()), &total, &lost);
    SIMCAM_ClearCallLog();
    const int n = qMin(total, int(log.size()));
    if (n > 0) lastCallMs_ = runClock_.elapsed();
    const QString control = acted_ && !control_.name.isEmpty() ? control_.name : QStringLiteral("(background)");
    for (int i = 0; i < n; ++i) {
        const SIMCAM_CallRecord& r = log[size_t(i)];
        QString call = QString::fromLatin1(r.function);
        if (call.startsWith(QLatin1String("USBSDK_"))) call = call.mid(7);
        if (call.startsWith(QLatin1String("SIMCAM_"))) continue;
        coverage_.sawCall(call, control);
        if (r.error == 0 && r.result != 0 && call.startsWith(QLatin1String("Set"))) checkValuesSent(call, r.args);
        // A call that answered 0 without a code is told with code 0.
        if (r.error != 0 || r.result == 0) failedCodes_.append(qMakePair(runClock_.elapsed(), int(r.error)));
        // A refusal on the way to closing the camera leaves nothing to
        // tell: the camera is let go whatever it holds.
        if (call == QLatin1String("Close") && r.error == 0) step_.closedAfter = true;
        if (call == QLatin1String("SetCommonTemperParam") && r.error == 0 && r.result != 0)
            commonParams_ = CampaignOracle::numbersOf(QString::fromLatin1(r.args));
        if (fault_.kind == QLatin1String("failnext") && call == fault_.call) {
            // A refusal of the injection's, not the device's own failure
            // with the same code (a close of a camera never opened).
            if (r.error != 0 && std::strcmp(r.outputs, "(injected)") == 0) {
                if (!step_.faultReached) faultReachedAtMs_ = runClock_.elapsed();
                step_.faultReached = true;
                step_.reachedWhere = call;
                coverage_.faultedCall(call);
                standingStruck_ = true;
            } else if (r.error == 0 && step_.faultReached) {
                // Retried and answered: the user has nothing to be told.
                step_.faultReached = false;
            }
        }
        if (pending_.number > 0 && pending_.reachedWhere == call && r.error == 0) pending_.faultReached = false;
    }
}

void Campaign::checkValuesSent(const QString& call, const char* args)
{
    QMap<QString, double> numbers = CampaignOracle::numbersOf(QString::fromLatin1(args));
    // Rules carry their own parameters, which the log only counts.
    if (call == QLatin1String("SetThermalRules") || call == QLatin1String("SetDeviceThermalRules")) {
        USBSDK_Rules rules;
        if (SIMCAM_GetLastRules(0, call == QLatin1String("SetThermalRules") ? SIMCAM_RULES_CLIENT : SIMCAM_RULES_DEVICE,
                                &rules)) {
            for (uint32_t i = 0; i < rules.count && i < USBSDK_MAX_RULES; ++i) {
                const USBSDK_Rule& rule = rules.rule[i];
                if (!rule.localParamFlag) continue;
                const QString id = QStringLiteral("rule%1.").arg(rule.ruleId);
                // As the layer logs floats: three decimals.
                numbers.insert(id + QStringLiteral("emissivity"), QString::number(double(rule.localEmissivity), 'f', 3).toDouble());
                numbers.insert(id + QStringLiteral("distance"), QString::number(double(rule.localDistance), 'f', 3).toDouble());
                numbers.insert(id + QStringLiteral("reflected"), QString::number(double(rule.localReflected), 'f', 3).toDouble());
            }
        }
    }
    const auto last = valuesSent_.find(call);
    if (last != valuesSent_.end())
        stepFindings_ += CampaignOracle::noValueRounded(call, *last, numbers, typed_);
    valuesSent_.insert(call, numbers);
}

void Campaign::drainWriters()
{
    const QString control = acted_ && !control_.name.isEmpty() ? control_.name : QStringLiteral("(background)");
    for (const QString& path : IoFaults::takeWriters())
        coverage_.sawWriter(CoverageTable::writerKey(options_.home, path), QFileInfo(path).absolutePath(), control);
}

bool Campaign::measuresAsTheScene() const
{
    // The factory parameters the camera had before any Set, or sent again.
    static const QMap<QString, double> kFactory{
        {QStringLiteral("humidity"), 50.0},  {QStringLiteral("ambient"), 25.0},
        {QStringLiteral("emissivity"), 0.97}, {QStringLiteral("distance"), 1.0}};
    for (auto it = kFactory.begin(); it != kFactory.end(); ++it)
        if (commonParams_.contains(it.key()) && std::fabs(commonParams_.value(it.key()) - *it) > 1e-6) return false;
    // The low range, awake, the picture live, nothing under way, and no
    // stream fault in this step (its frames may still be the ones shown).
    const bool streamFault = fault_.kind == QLatin1String("damage") || fault_.kind == QLatin1String("stall") ||
                             fault_.kind == QLatin1String("size") || fault_.kind == QLatin1String("unplug");
    return !streamFault && window_->videoPreview()->isConnected() && simValue("open") > 0 &&
           simValue("present") > 0 && simValue("sleeping") <= 0 && simValue("gainMode") == 0 &&
           !DeviceSdkWrapper::getInstance().isFrozen() && prompts_->openWaits().isEmpty() &&
           !QApplication::activeModalWidget();
}

void Campaign::compareTemperatures(QVideoPreviewModuleWidget* live)
{
    SIMCAM_DeviceProfile profile;
    if (SIMCAM_GetDeviceProfile(0, &profile) != 1 || profile.width <= 0 || profile.height <= 0) return;
    float hottest = -1e9f;
    float coldest = 1e9f;
    for (int y = 0; y < profile.height; ++y) {
        for (int x = 0; x < profile.width; ++x) {
            float t = 0;
            if (SIMCAM_GetTruth(0, x, y, &t) != 1) return;
            hottest = std::max(hottest, t);
            coldest = std::min(coldest, t);
        }
    }
    const struct {
        const char* name;
        const QUnitLabel* label;
        float truth;
    } shown[] = {{"the hottest (scale)", live->maxTemperLabel(), hottest},
                 {"the coldest (scale)", live->minTemperLabel(), coldest}};
    for (const auto& s : shown) {
        double celsius = 0;
        if (!CampaignOracle::shownCelsius(s.label->valueLabel()->text(), s.label->unitLabel()->text(), &celsius))
            continue;
        step_.temperatures.insert(QLatin1String(s.name), qMakePair(celsius, double(s.truth)));
    }
    if (!step_.temperatures.isEmpty()) ++temperatureSteps_;
}

bool Campaign::settled()
{
    const qint64 now = runClock_.elapsed();
    drainCallLog();
    drainWriters();
    // The wait dialogs: how long one has stood over a camera that is gone.
    const bool waiting = !prompts_->openWaits().isEmpty() || operationDialog();
    const bool cameraGone = simValue("present") <= 0 || simValue("open") <= 0;
    if (waiting && cameraGone) {
        if (waitGoneSinceMs_ < 0) waitGoneSinceMs_ = now;
        // A wait that closed and opened again since (the next try to
        // connect the user asked for) stands from its own opening.
        const QVector<CampaignPrompts::Wait> waits = prompts_->openWaits();
        if (!waits.isEmpty()) {
            qint64 oldest = waits.first().shownAtMs;
            for (const CampaignPrompts::Wait& w : waits) oldest = qMin(oldest, w.shownAtMs);
            waitGoneSinceMs_ = qMax(waitGoneSinceMs_, oldest);
        }
    } else {
        waitGoneSinceMs_ = -1;
    }
    if (faults_.tick(now)) return false;
    if (now - actedAtMs_ > 20000) return true;
    // The page looks again a moment after a camera went away.
    if (window_->videoPreview()->isRemovalCheckPending()) return false;
    // A refused call may be tried again after a pause (a connection's
    // open, the thermal function's): its answer belongs to this step.
    if (fault_.kind == QLatin1String("failnext") && step_.faultReached && now - faultReachedAtMs_ < 1200) return false;
    return now - actedAtMs_ >= 200 && now - lastCallMs_ >= 250;
}

void Campaign::endStep()
{
    const qint64 now = runClock_.elapsed();
    drainCallLog();
    drainWriters();
    if (fault_.category == FaultInjector::Disk && IoFaults::fired()) {
        step_.reachedWhere = IoFaults::struckAt();
        // A folder's sync after a rename makes the new name durable where
        // the disk can; its failure leaves the file whole and is not told.
        // So does a file already let go of (a folder's probe, a nameless
        // temporary file): "(deleted)" where the system names it.
        const QString writer = CoverageTable::writerKey(options_.home, step_.reachedWhere);
        step_.faultReached = !QFileInfo(step_.reachedWhere).isDir() &&
                             !step_.reachedWhere.endsWith(QLatin1String(" (deleted)")) &&
                             CampaignOracle::fileFaultToTell(writer, IoFaults::struckNothingWritten());
        coverage_.faultedWriter(writer, QFileInfo(step_.reachedWhere).absolutePath());
        standingStruck_ = true;
    }
    if (fault_.kind == QLatin1String("unplug") && fault_.cameraWasOpen) {
        step_.faultReached = true;
        step_.reachedWhere = QStringLiteral("the open camera");
    }
    // The user let the camera go in the step (Disconnect): what it refused
    // or that it went is no news.
    if (fault_.category == FaultInjector::Camera && step_.closedAfter) step_.faultReached = false;
    // A procedure tells its failure once it has given up (a connection
    // after its attempts): the codes of the last 15 s count.
    while (!failedCodes_.isEmpty() && failedCodes_.first().first < now - 15000) failedCodes_.removeFirst();
    for (const auto& c : failedCodes_) step_.failedCodes << c.second;
    step_.messages = prompts_->take();
    for (const CampaignPrompts::Wait& w : prompts_->openWaits())
        step_.waitOpenMs = qMax(step_.waitOpenMs, now - w.shownAtMs);
    if (waitGoneSinceMs_ >= 0) step_.waitWithoutCameraMs = now - waitGoneSinceMs_;

    const bool recording = window_->getVideoPreviewFlag();
    // The unit the settings show is the unit the temperatures are given in.
    for (QComboBox* unit : window_->findChildren<QComboBox*>(QStringLiteral("temperUnitComboBox")))
        if (unit->isVisible() && unit->currentIndex() >= 0)
            step_.mirrors.insert(QStringLiteral("the temperature unit"),
                                 qMakePair(unit->currentData().toInt(), GetTemperUnit()));
    // What the live page shows of the camera's state, while the camera is
    // open, awake and nothing waits on it.
    QVideoPreviewModuleWidget* live = window_->videoPreview();
    if (live->isConnected() && simValue("open") > 0 && simValue("present") > 0 && simValue("sleeping") <= 0 &&
        prompts_->openWaits().isEmpty() && !QApplication::activeModalWidget()) {
        const int palette = int(simValue("palette"));
        ++mirrorSteps_;
        step_.mirrors.insert(QStringLiteral("the palette"), qMakePair(live->paletteIndex(), palette));
        step_.mirrors.insert(QStringLiteral("the colour bar"),
                             qMakePair(live->paletteIndex() < 0 ? -1 : live->colorBarIndex(),
                                       QVideoPreviewModuleWidget::colorBarIndexOf(palette)));
        // A page shown reads the camera as it shows; one on the screen
        // follows what other pages change.
        const int gain = int(simValue("gainMode"));
        for (QGainModeSwitch* page : window_->findChildren<QGainModeSwitch*>())
            if (page->isVisible())
                step_.mirrors.insert(QStringLiteral("the gain mode in ") + page->parentWidget()->metaObject()->className(),
                                     qMakePair(page->cameraGainMode(), gain));
        // The cross cursor's switch, and its colour while it is on (a
        // colour chosen while it is off goes with the next switch-on).
        for (QSettingsDlg* dialog : window_->findChildren<QSettingsDlg*>()) {
            if (!dialog->isVisible() || !dialog->crossCursorSwitch()->isEnabled()) continue;
            const bool on = dialog->crossCursorSwitch()->isChecked();
            step_.mirrors.insert(QStringLiteral("the cross cursor switch"),
                                 qMakePair(on ? 1 : 0, int(simValue("crossCursor"))));
            if (on && simValue("crossCursor") > 0)
                step_.mirrors.insert(QStringLiteral("the cross cursor colour"),
                                     qMakePair(dialog->crossCursorCombo()->currentIndex(), int(simValue("crossColour"))));
        }
    }
    if (measuresAsTheScene()) compareTemperatures(live);
    step_.brokenFiles = files_.broken(recording);
    // Hidden files of work under way are fine; those that outlive a quiet
    // step are left behind.
    if (prompts_->openWaits().isEmpty() && !recording) {
        const QStringList now = files_.leftovers();
        for (const QString& f : now)
            if (leftoversBefore_.contains(f)) step_.leftovers << f;
        leftoversBefore_ = now;
    } else {
        leftoversBefore_.clear();
    }
    step_.userFilesChanged = files_.userFilesChanged();

    // A fault that met an operation still under way (its wait dialog up) is
    // judged when the operation ends: it may retry, and it tells at its end.
    // Meanwhile no other fault is started and what is told counts for it.
    QStringList found = CampaignOracle::noFailureWithoutFault(step_) + CampaignOracle::noWaitWithoutOperation(step_) +
                        CampaignOracle::filesWhole(step_);
    // So is a refused read that was not told: a page that reads again (a
    // poll) and gets its answer has nothing to tell; one that does not
    // should have said it could not read.
    const bool underWay = !prompts_->openWaits().isEmpty();
    const bool unansweredRead = step_.faultReached && fault_.kind == QLatin1String("failnext") &&
                                fault_.call.startsWith(QLatin1String("Get")) &&
                                CampaignOracle::noticesOf(step_) == 0;
    // So is a write of a recording, which its own thread makes: the window
    // hears of the failure when the thread has cut the file back.
    const bool recordingWrite = step_.faultReached && fault_.category == FaultInjector::Disk &&
                                step_.reachedWhere.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive) &&
                                CampaignOracle::noticesOf(step_) == 0;
    if (pending_.number > 0) {
        // What later steps tell: a failure may be the pending one's; a
        // success is their own action's.
        for (const CampaignPrompts::Message& m : step_.messages)
            if (m.kind == CampaignPrompts::Notice || m.kind == CampaignPrompts::InPlace || pendingForMs_ == 0)
                pending_.messages << m;
        const bool settledNow = !pending_.faultReached || (!underWay && now - pendingSinceMs_ > pendingForMs_) ||
                                now - pendingSinceMs_ > 60000;
        if (settledNow) {
            found += CampaignOracle::toldOnce(pending_);
            pending_ = CampaignStep();
        }
    } else if (step_.faultReached && (underWay || unansweredRead || recordingWrite)) {
        pending_ = step_;
        pendingSinceMs_ = now;
        pendingForMs_ = unansweredRead || recordingWrite ? 3000 : 0;
    } else {
        found += CampaignOracle::toldOnce(step_);
    }
    if (faults_.secondRan())
        for (const CampaignPrompts::Message& m : step_.messages)
            if (m.kind == CampaignPrompts::Notice && CampaignOracle::isFailureText(m.text))
                found << QStringLiteral("second program broke a save: \"%1\"").arg(m.text.left(200));
    const auto toldKind = [](const CampaignPrompts::Message& m) {
        if (m.kind == CampaignPrompts::Notice) return QStringLiteral("notice");
        if (m.kind == CampaignPrompts::InPlace) return QStringLiteral("in place");
        return QStringLiteral("toast %1").arg(m.type);
    };
    for (const CampaignPrompts::Message& m : step_.messages)
        if (m.kind == CampaignPrompts::Notice || m.kind == CampaignPrompts::InPlace ||
            (m.kind == CampaignPrompts::Toast && m.type != 3))
            say(QStringLiteral("  told: %1 \"%2\"")
                    .arg(toldKind(m))
                    .arg(QString(m.text).replace(QLatin1Char('\n'), QLatin1String(" / ")).left(240)));
    found += stepFindings_;
    stepFindings_.clear();
    for (const QString& f : found) report(f, step_.fault);
    watchRecording();
    if (fault_.standing && standingStruck_) faults_.dropStanding();
    faults_.clear();
    fault_ = FaultInjector::Fault();
    if (step_.number == 50) {
        fdsFirst_ = openDescriptors();
        rssFirst_ = residentKiB();
        heapFirst_ = heapKiB();
    }
    phase_ = Begin;
}

void Campaign::watchRecording()
{
    const bool recording = window_->videoPreview()->isRecording();
    const QStringList suffix{QStringLiteral("mp4")};
    if (recording != wasRecording_ && acted_ && !control_.name.isEmpty())
        coverage_.startedOrStoppedRecording(control_.name);
    if (recording && !wasRecording_) {
        recStartSimMs_ = actSimMs_;
        // An earlier recording whose end was still awaited (its window
        // closed under it) keeps its files: they are not this one's.
        for (const QString& f : recFiles_)
            if (!recordingsBefore_.contains(f)) recordingsBefore_ << f;
        recEndWaitSteps_ = -1;
    } else if (!recording && wasRecording_) {
        recEnd_ = RecordingEnd();
        const bool faultEnded = step_.faultReached && fault_.kind != QLatin1String("stall") &&
                                fault_.kind != QLatin1String("damage");
        recEnd_.stoppedByClick = !faultEnded && acted_;
        recEnd_.spanMs = actSimMs_ - recStartSimMs_;
        SIMCAM_DeviceProfile profile;
        if (SIMCAM_GetDeviceProfile(0, &profile)) recEnd_.fps = profile.fps;
        recFiles_.clear();
        for (const QString& f : files_.filesWithSuffix(suffix))
            if (!recordingsBefore_.contains(f)) recFiles_ << f;
        recEndWaitSteps_ = 0;
    }
    if (!recording && recEndWaitSteps_ < 0) recordingsBefore_ = files_.filesWithSuffix(suffix);
    wasRecording_ = recording;
    if (recEndWaitSteps_ < 0) return;
    // Its end's message: the success toast, or a notice that counts frames.
    for (const CampaignPrompts::Message& m : step_.messages) {
        if (m.kind == CampaignPrompts::Toast && m.type == 0 &&
            (m.text.contains(QLatin1String("Recording Finished")) || m.text.contains(QStringLiteral("录像结束"))))
            recEnd_.toldFinished = true;
        else if (m.kind == CampaignPrompts::Notice && CampaignOracle::toldFrames(m.text) >= 0)
            recEnd_.toldText = m.text;
    }
    if (!recEnd_.toldFinished && recEnd_.toldText.isEmpty()) {
        if (++recEndWaitSteps_ > 5) recEndWaitSteps_ = -1;
        return;
    }
    recEndWaitSteps_ = -1;
    // A size change splits the recording: the files since its start.
    for (const QString& f : files_.filesWithSuffix(suffix))
        if (!recordingsBefore_.contains(f) && !recFiles_.contains(f)) recFiles_ << f;
    recEnd_.files = recFiles_.size();
    for (const QString& f : recFiles_) recEnd_.framesInFiles += qMax<qint64>(0, FileInspector::videoFrames(f));
    for (const QString& f : CampaignOracle::recordingAgrees(recEnd_)) report(f);
}

void Campaign::report(const QString& found, const QString& fault)
{
    // A state that stays (a file gone, a dialog up) is one finding, not one
    // a step.
    QString same = found;
    same.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
    if (reported_.contains(same)) return;
    reported_.insert(same);
    // With the step's fault, which a known line may name.
    const QString finding = fault.isEmpty() ? found : found + QStringLiteral(" (fault this step: %1)").arg(fault);
    const QString kind = found.section(QLatin1Char(':'), 0, 0);
    // A known line's parts joined by " && " must all be in the finding.
    const auto matches = [&finding](const QString& known) {
        for (const QString& part : known.split(QStringLiteral(" && ")))
            if (!finding.contains(part)) return false;
        return true;
    };
    for (const QString& k : options_.known)
        if (!k.isEmpty() && matches(k)) {
            ++known_;
            coverage_.finding(QStringLiteral("known ") + kind);
            say(QStringLiteral("known finding: seed %1 step %2: %3").arg(options_.seed).arg(step_.number).arg(finding));
            return;
        }
    ++findings_;
    coverage_.finding(kind);
    QString shot;
    if (!options_.shotsDir.isEmpty()) {
        QDir().mkpath(options_.shotsDir);
        shot = QStringLiteral("%1/finding-seed%2-step%3.png").arg(options_.shotsDir).arg(options_.seed).arg(step_.number);
        IoFaults::Unwatched quiet;
        window_->grab().save(shot);
    }
    say(QStringLiteral("finding: seed %1 step %2: %3%4")
            .arg(options_.seed)
            .arg(step_.number)
            .arg(finding)
            .arg(shot.isEmpty() ? QString() : QStringLiteral(" (screenshot %1)").arg(shot)));
    say(QStringLiteral("  replay: calidra_campaign --seed %1 --until %2").arg(options_.seed).arg(step_.number));
}

QStringList Campaign::pickerCandidates(CampaignPrompts::Kind, const QString& filter)
{
    const QString home = options_.home;
    if (filter == QLatin1String("folder"))
        return {home + QStringLiteral("/UserData"), home + QStringLiteral("/ExportReport"),
                home + QStringLiteral("/Chosen 文件夹"), home + QStringLiteral("/Inbox/random.png"),
                home + QStringLiteral("/missing/deeper")};
    QStringList suffixes;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    for (auto it = pattern.globalMatch(filter); it.hasNext();) suffixes << it.next().captured(1).toLower();
    if (suffixes.isEmpty()) suffixes << QStringLiteral("png");
    if (filter.startsWith(QLatin1String("open"))) {
        QStringList out = files_.filesWithSuffix(suffixes).mid(0, 6);
        for (const QString& s : suffixes) out << home + QStringLiteral("/Inbox/random.") + s;
        out << home + QStringLiteral("/Inbox/empty.png") << home + QStringLiteral("/Inbox/text.png");
        return out;
    }
    const QString s = suffixes.first();
    return {home + QStringLiteral("/Exports/report.") + s, home + QStringLiteral("/Exports/报告 one.") + s,
            home + QStringLiteral("/Exports/report.") + s, home + QStringLiteral("/missing/x.") + s,
            home + QStringLiteral("/Inbox/random.png/x.") + s};
}

void Campaign::finish()
{
    finished_ = true;
    timer_.stop();
    faults_.clear();
    drainWriters();
    const long fds = openDescriptors();
    const long rss = residentKiB();
    const long heap = heapKiB();
    QString table = coverage_.table();
    table += QStringLiteral("\nresources: descriptors %1 at step 50, %2 at the end; heap in use %3 KiB at step 50, %4 "
                            "KiB at the end; resident %5 KiB at step 50, %6 KiB at the end")
                 .arg(fdsFirst_)
                 .arg(fds)
                 .arg(heapFirst_)
                 .arg(heap)
                 .arg(rssFirst_)
                 .arg(rss);
    table += QStringLiteral("\nstate compared: controls against the camera in %1 steps, temperatures against the "
                            "scene in %2 steps")
                 .arg(mirrorSteps_)
                 .arg(temperatureSteps_);
    // Memory and descriptors stay flat: what a long run leaks shows here.
    if (fdsFirst_ > 0 && fds > fdsFirst_ + 32)
        report(QStringLiteral("descriptors grew: %1 at step 50, %2 at the end").arg(fdsFirst_).arg(fds));
    // The heap in use, not the resident size: see heapKiB(). A picture open
    // at the end holds some tens of MB of its own.
    if (heapFirst_ > 0 && heap > heapFirst_ + 96 * 1024)
        report(QStringLiteral("memory grew: %1 KiB in use at step 50, %2 KiB at the end").arg(heapFirst_).arg(heap));
    say(table);
    if (!options_.reportFile.isEmpty()) {
        IoFaults::Unwatched quiet;
        QFile f(options_.reportFile);
        if (f.open(QIODevice::WriteOnly)) f.write(table.toUtf8() + '\n');
    }
    const int camera = coverage_.faults(QStringLiteral("camera"));
    const int disk = coverage_.faults(QStringLiteral("disk"));
    say(QStringLiteral("campaign: seed %1, %2 steps, %3 faults (camera %4, disk %5, kill %6, second program %7), "
                       "findings %8, calls seen %9 faulted %10, writers seen %11 faulted %12")
            .arg(options_.seed)
            .arg(step_.number)
            .arg(coverage_.faultsTotal())
            .arg(camera)
            .arg(disk)
            .arg(coverage_.faults(QStringLiteral("kill")))
            .arg(coverage_.faults(QStringLiteral("second program")))
            .arg(findings_)
            .arg(coverage_.callsSeen())
            .arg(coverage_.callsFaulted())
            .arg(coverage_.writersSeen())
            .arg(coverage_.writersFaulted()));
    if (options_.removeHome && findings_ == 0) {
        IoFaults::stop();
        QDir(options_.home).removeRecursively();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // Dialogs may stand in nested loops of their own: the run ends here,
    // as a user's kill would end it.
    ::_exit(findings_ > 0 ? 1 : 0);
}
