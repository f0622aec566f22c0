// What the doors promise, checked after every step. Each invariant is a
// plain function of what the step saw, so each is tried on a crafted bad
// step in the campaign's own tests; each returns its findings as
// "<kind>: <detail>", empty when the step kept the promise.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "CampaignPrompts.h"

struct CampaignStep {
    int number = 0;
    QString action;
    QString fault;  // empty: none this step
    // A fault that reached the user's action: a camera call refused by the
    // injection, the camera pulled out under an open session, a file call
    // failed under the data folder.
    bool faultReached = false;
    QString reachedWhere;  // the refused call, or the file
    bool closedAfter = false;  // the camera was closed in the step
    // The codes the camera's calls failed with in this step and the one
    // before, injected or not.
    QList<int> failedCodes;
    QVector<CampaignPrompts::Message> messages;
    // Wait dialogs: the longest open one, and for how long the camera has
    // been gone under it.
    qint64 waitOpenMs = 0;
    qint64 waitWithoutCameraMs = 0;
    // Files found broken, hidden files left while nothing runs, the user's
    // own files changed.
    QStringList brokenFiles;
    QStringList leftovers;
    QStringList userFilesChanged;
    // Controls that show what the camera or the settings hold, by name:
    // what the control shows and what is held, compared when nothing waits
    // (the camera's while it is open; -1: not known, not compared).
    QMap<QString, QPair<int, int>> mirrors;
    // Temperatures the window shows against the scene's truth, by name, in
    // °C: compared where the camera measures with its factory parameters in
    // its low range and no fault is active.
    QMap<QString, QPair<double, double>> temperatures;
};

// A recording from its start click to its end, and what its files hold.
struct RecordingEnd {
    bool stoppedByClick = false;  // ended by the user's Stop, not a fault
    qint64 spanMs = 0;            // from the start click to the stop click
    int fps = 0;                  // the camera's rate
    bool toldFinished = false;    // "Recording Finished": nothing missing
    QString toldText;             // the end's message, when one stays
    qint64 framesInFiles = 0;     // frames the recording's files hold
    int files = 0;
};

namespace CampaignOracle {

// The code a refusal injected without a code of its own carries
// (USBSDK_ERR_INJECTED).
constexpr int kInjectedCode = 14;

// How long a wait dialog may stand over a camera that is gone: longer than
// a connection's attempts at a camera that is not there take.
constexpr qint64 kWaitWithoutCameraMs = 20000;
// How long any wait dialog may stand (the procedures are shortened in the
// campaign; the longest takes well under this).
constexpr qint64 kWaitMs = 60000;

// The messages that stay: the notices, and each reason said in place (a
// failed read's, where its value stands unavailable) once, however many
// places show it.
QVector<CampaignPrompts::Message> toldMessages(const CampaignStep& step);
// The messages that stay; those that tell a failure (a refusal,
// a loss, a stop, a file not written), as against news of what was done;
// and the success texts among the messages.
int noticesOf(const CampaignStep& step);
int failureNoticesOf(const CampaignStep& step);
bool isFailureText(const QString& text);
bool toldSuccess(const CampaignStep& step);
// The camera code a message cites (",Error Code:N", ",错误码:N"); -1 none.
int citedCode(const QString& text);

// A fault that reached an action is told in exactly one message that
// stays, and never as a success.
QStringList toldOnce(const CampaignStep& step);
// No failure is told that no call made: a cited code no camera call of
// the step (or the one before) failed with.
QStringList noFailureWithoutFault(const CampaignStep& step);
// No wait dialog stands without its operation.
QStringList noWaitWithoutOperation(const CampaignStep& step);
// Every file whole or absent, nothing unfinished left, the user's own
// files untouched.
QStringList filesWhole(const CampaignStep& step);
// Every control that shows what the camera or the settings hold shows what
// they hold.
QStringList controlsEqualCamera(const CampaignStep& step);
// How far a temperature shown may be from the scene's: the camera's own
// accuracy and the shown decimal.
constexpr double kTemperatureToleranceC = 0.1;
// Every temperature shown is the scene's.
QStringList temperaturesEqualScene(const CampaignStep& step);
// A temperature as a label shows it ("65.0" with "℉"), in °C; false when
// it shows none ("N/A").
bool shownCelsius(const QString& value, const QString& unit, double* celsius);

// A recording told as finished holds every frame from its start to its
// stop (a few periods aside); the frames its end's message counts are the
// frames in its files.
QStringList recordingAgrees(const RecordingEnd& end);
// The frame count an end's message tells; -1 none.
int toldFrames(const QString& text);

// The numbers a camera call's inputs carry ("emissivity=0.975" and the
// like), by name.
QMap<QString, double> numbersOf(const QString& args);
// A value the camera held goes back to it as it was: a value sent again
// rounded to fewer decimals (0.975 sent as 0.980 after another field's
// Set) is a number the user never gave, unless the step typed it.
QStringList noValueRounded(const QString& call, const QMap<QString, double>& before,
                           const QMap<QString, double>& after, const QString& typed);

// Whether a file call's failure is the user's to hear of, by the writer it
// struck (CoverageTable::writerKey) and whether it was the close of a file
// nothing was written to. Not: such a close (nothing can be lost), and the
// writers that keep nothing of the user's, whose failure the program takes
// as it comes by design: the start's whole copy of a settings file (the old
// copy stays whole, and it is only read when the file is found cut) and a
// program's record among the folder's users (its lock tells a program that
// starts later all the same).
bool fileFaultToTell(const QString& writerKey, bool nothingWritten);

// All of the above but recordingAgrees and noValueRounded.
QStringList check(const CampaignStep& step);

}  // namespace CampaignOracle
