// The campaign's table of faults: how each starts, how it ends, and
// whether it must reach the user. Camera faults go through the simulated
// camera (a refusal aimed at the call the next action makes, a stall, a
// burst of damaged frames, a size change, an unplug and replug); disk
// faults through IoFaults under the data folder (a write, flush, close or
// rename failing, the disk filling part-way, a folder turned read-only); a
// second program started on the same data folder in the middle of a save.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

class CampaignStreams;

class FaultInjector {
public:
    enum Category { None, Camera, Disk, Kill, Second };

    struct Fault {
        Category category = None;
        QString kind;  // "failnext", "stall", "unplug", "write", "full", "readonly", "second"...
        QString text;  // the step line's words
        QString call;  // failnext: the refused call, without "USBSDK_"
        int code = 0;  // failnext: the code; damage: the kind; kill: file calls into the save;
                       // a standing disk fault: the aimed call that fails
        int error = 0;  // a standing disk fault: the errno it fails with
        qint64 durationMs = 0;  // timed faults: how long it lasts
        bool cameraWasOpen = false;
        // Left standing from step to step until it strikes: aimed at a call
        // or a writer (its key) no fault met yet.
        bool standing = false;
        QString writer;
    };

    // secondProgram: the command line that starts a second program on the
    // data folder and returns when its start is done.
    // killAllowed: the process may fork a child to be killed mid-save
    // (not on a real display, whose connection the child would share).
    FaultInjector(const QString& home, const QStringList& secondProgram, bool killAllowed);

    // What the next action did when it was used before: its camera calls
    // and the folders it wrote into. Faults are aimed there, so a
    // refusal meets the call and a disk fault the save.
    struct Aim {
        QStringList calls;
        QStringList unfaultedCalls;  // of those, the ones never refused yet
        QStringList folders;
        QStringList unfaultedFolders;  // of those, the ones no fault struck yet
        QStringList seenCalls;  // every call seen so far, when calls is empty
        // Calls the program makes by itself (a refresh, a poll) never
        // refused yet: refused at their next call, whatever the action.
        QStringList unfaultedBackgroundCalls;
        // Every call seen and every writer seen that no fault met yet,
        // whoever made them: what a standing fault is aimed at.
        QStringList unfaultedCallsAnywhere;
        QStringList unfaultedWriters;
        bool recording = false;  // the action started or stopped a recording before
        bool waiting = false;    // a procedure's wait dialog stands
    };

    // Draws and starts a fault.
    Fault start(CampaignStreams& streams, const Aim& aim, qint64 nowMs);
    // A standing fault waits for its call or its writer: it is armed again
    // at each step's start (null fault once it has stood its steps, when
    // the next step draws anew) and taken back at each step's end.
    bool standing() const { return standing_.category != None; }
    Fault resumeStanding();
    // It struck: the next step draws anew.
    void dropStanding() { standing_ = Fault(); }
    // How many steps a standing fault waits before it gives up, and how
    // often one target is given a standing fault.
    static constexpr int kStandingSteps = 20;
    // The standing fault's target: its call or its writer; and how many
    // steps it has stood.
    const Fault& standingFault() const { return standing_; }
    int standingFor() const { return standingFor_; }
    static constexpr int kStandingTries = 2;

    // Ends a timed fault when its time is up; true while one still runs.
    bool tick(qint64 nowMs);
    // Takes back what is left of the step's fault (a refusal not struck, a
    // disk fault, a stall or unplug still running).
    void clear();

    // Whether a second program ran during this step, and how it ended.
    bool secondRan() const { return secondRan_; }
    // While a second program starts, or a killed child runs, the program
    // waits in the middle of its step: its window does not answer, by
    // design.
    static std::atomic<bool> holding;

private:
    static void runSecondProgram(void* self);
    // A folder as the step line names it: relative to the data folder.
    QString shown(const QString& folder) const;
    // A fault that stands until its call or writer is met; null when the
    // targets were all given their tries.
    Fault drawStanding(CampaignStreams& s, const Aim& aim);
    void arm(const Fault& f);
    // The writer a standing disk fault is aimed at (IoFaults::aimAtFiles).
    static bool isAimedWriter(const char* path, void* self);

    QString home_;
    QStringList second_;
    Fault current_;
    Fault standing_;
    int standingFor_ = 0;          // steps it has stood armed
    int standingPaused_ = 0;       // steps it waited for a camera
    QMap<QString, int> standingTries_;  // by call or writer
    std::mutex writerLock_;        // the writer aimed at, read on any thread
    QString aimedWriter_;
    QByteArray lastPath_;          // the last file asked about, and its writer's key
    QString lastKey_;
    qint64 endsAtMs_ = -1;
    bool secondRan_ = false;
    bool killAllowed_;
};
