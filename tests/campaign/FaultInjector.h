// The campaign's table of faults: how each starts, how it ends, and
// whether it must reach the user. Camera faults go through the simulated
// camera (a refusal aimed at the call the next action makes, a stall, a
// burst of damaged frames, a size change, an unplug and replug); disk
// faults through IoFaults under the data folder (a write, flush, close or
// rename failing, the disk filling part-way, a folder turned read-only); a
// second program started on the same data folder in the middle of a save.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

class CampaignStreams;

class FaultInjector {
public:
    enum Category { None, Camera, Disk, Kill, Second };

    struct Fault {
        Category category = None;
        QString kind;  // "failnext", "stall", "unplug", "write", "full", "readonly", "second"...
        QString text;  // the step line's words
        QString call;  // failnext: the refused call, without "USBSDK_"
        int code = 0;  // failnext: the code; damage: the kind; kill: file calls into the save
        qint64 durationMs = 0;  // timed faults: how long it lasts
        bool cameraWasOpen = false;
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
        bool recording = false;  // the action started or stopped a recording before
        bool waiting = false;    // a procedure's wait dialog stands
    };

    // Draws and starts a fault.
    Fault start(CampaignStreams& streams, const Aim& aim, qint64 nowMs);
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

    QString home_;
    QStringList second_;
    Fault current_;
    qint64 endsAtMs_ = -1;
    bool secondRan_ = false;
    bool killAllowed_;
};
