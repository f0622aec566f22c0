// The campaign: the real main window with all its pages on the simulated
// camera, driven for a given seed and time by random use of every control
// it finds, under random faults, with what the doors promise checked after
// every step (CampaignOracle).
//
// Driven from one timer, so a step goes on inside the nested event loop of
// a dialog the last action opened: the next action then works that dialog.
// A step waits for the program (its camera calls quiet, its timed fault
// over), never a fixed time.
#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

#include "CampaignOracle.h"
#include "CampaignPrompts.h"
#include "CampaignStreams.h"
#include "ControlWalker.h"
#include "CoverageTable.h"
#include "FaultInjector.h"
#include "FileInspector.h"

class DataFolderLock;
class MainWindow;

class QVideoPreviewModuleWidget;

class Campaign : public QObject {
    Q_OBJECT
public:
    struct Options {
        quint64 seed = 1;
        double minutes = 1;
        int untilStep = -1;  // stop after this step (a replay); -1: by time
        QString home;        // the data folder
        QString reportFile;  // the coverage table; empty: none
        QString shotsDir;    // screenshots of findings
        QStringList known;   // findings already filed: "<text fragment>" each
        QStringList secondProgram;
        bool killAllowed = true;
        bool removeHome = false;  // a scratch data folder, removed after a run without findings
    };

    explicit Campaign(const Options& options);
    ~Campaign() override;

    // Builds the window, runs until the time or the step is reached, prints
    // the table and the last line; the exit code (1 when it found something
    // not known).
    int run();

    // Milliseconds since the window's last sign of life, for the watchdog.
    qint64 silentMs() const;
    int stepNumber() const { return step_.number; }
    // Told each step's line as it begins.
    std::function<void(const QString&)> onStep;
    QString stepLine() const { return line_; }

private:
    enum Phase { Begin, Acting, Settling };

    void tick();
    void beginStep();
    void act();
    bool settled();
    // The camera measures as the scene is: its factory parameters, its low
    // range, awake, live, and nothing under way.
    bool measuresAsTheScene() const;
    // The live page's hottest and coldest against the scene's.
    void compareTemperatures(QVideoPreviewModuleWidget* live);
    void endStep();
    void finish();

    // The window the next action works: a popup, a modal dialog, a wait
    // dialog standing, another top-level dialog, or the main window.
    QWidget* targetWindow();
    void drainCallLog();
    void drainWriters();
    // A Set call's numbers against those its last one sent.
    void checkValuesSent(const QString& call, const char* args);
    QStringList pickerCandidates(CampaignPrompts::Kind kind, const QString& filter);
    // A finding, once: the same one again (numbers aside) is not told
    // again. fault: the step's, printed with it.
    void report(const QString& finding, const QString& fault = QString());
    void specialAction(QWidget* window);
    // The user closed the window: the program is started again, as the
    // user would start it.
    void startAgain();
    // The program's end (its window, its camera, its hold on the folder)
    // and its start (the start's checks, then the window).
    void endProgram();
    void startProgram();
    // The step's action in a forked child killed at a file call of its
    // save, then the program started again on what the child left.
    void runKilled();
    // A dialog standing for an operation under way (it offers Stop); null
    // when none stands.
    QWidget* operationDialog() const;
    // The index of a control drawn with the least used the likeliest, and
    // those on the ways to a standing fault's call or writer likelier still.
    int leastUsedWeighted(const QVector<ControlWalker::Control>& controls, const QMap<QString, int>& ways);

    Options options_;
    CampaignStreams streams_;
    std::unique_ptr<CampaignPrompts> prompts_;
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<MainWindow> window_;
    FileInspector files_;
    FaultInjector faults_;
    CoverageTable coverage_;
    QTimer timer_;
    QElapsedTimer runClock_;
    std::atomic<qint64> beat_{0};

    Phase phase_ = Begin;
    CampaignStep step_;
    CampaignStep pending_;  // a fault judged when its operation ends
    qint64 pendingSinceMs_ = 0;
    qint64 pendingForMs_ = 0;  // how long it waits once nothing runs
    QString line_;
    ControlWalker::Control control_;
    FaultInjector::Fault fault_;
    qint64 actAtMs_ = 0;
    qint64 actedAtMs_ = 0;
    qint64 lastCallMs_ = 0;
    bool acted_ = false;
    bool enterNext_ = false;  // the step presses Enter in its dialog
    bool waitNext_ = false;   // the step only waits
    bool closeNext_ = false;  // the step closes the window
    QString lastControl_;     // the last step's control, and the controls in view before it
    QSet<QString> lastInView_;
    QList<QPair<qint64, int>> failedCodes_;  // when, code
    qint64 faultReachedAtMs_ = 0;            // when this step's refusal struck
    bool standingStruck_ = false;            // the step's fault struck (a standing one ends)
    QMap<QString, double> commonParams_;     // the last global parameters the camera took
    int mirrorSteps_ = 0;                    // steps whose controls were compared with the camera
    int temperatureSteps_ = 0;               // steps whose temperatures were compared with the scene
    qint64 waitGoneSinceMs_ = -1;
    QStringList leftoversBefore_;
    // The recording under way: the camera's time at its start click and
    // the recordings there were before it; an ended one waits for its
    // end's message.
    void watchRecording();
    bool wasRecording_ = false;
    qint64 actSimMs_ = 0;
    qint64 recStartSimMs_ = 0;
    QStringList recordingsBefore_;
    RecordingEnd recEnd_;
    QStringList recFiles_;
    int recEndWaitSteps_ = -1;
    QSet<QString> reported_;
    QMap<QString, QMap<QString, double>> valuesSent_;  // by call
    QString typed_;  // the text the step's action typed
    QStringList stepFindings_;
    int findings_ = 0;
    int known_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
    long fdsFirst_ = 0;
    long rssFirst_ = 0;
    long heapFirst_ = 0;
};
