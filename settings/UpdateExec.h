// The firmware update worker of the update page. It lives on the page's own
// thread: each request blocks that thread, not the GUI, for as long as the
// camera takes to flash. The main and USB programs are one camera call each;
// the combined package is unpacked in a private scratch folder beside the
// program's cache (scratchFolder()), marked as unfinished so that the next
// start removes what an update cut short by a crash left there; its install
// file names the two files to burn, and they are burnt in order. Both files
// are found and checked before the first burn, so a package that is not whole
// leaves the camera as it was.
//
// The two burns of a combined package go to one camera: the connected one,
// known by its serial number before the first burn. That burn reboots it;
// the flow then waits for that serial number to be listed again, opens that
// camera again and burns the second file into it. Any other camera listed
// meanwhile is left alone. Where the camera layer cannot read the serial
// number of a listed camera without opening it, it cannot tell the cameras
// apart: with more than one listed the update is refused before anything is
// burnt.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class UpdateExec : public QObject {
    Q_OBJECT
public:
    // The combined flow's waits: after the first burn, then up to polls
    // device-list queries pollMs apart, until the camera of the first burn is
    // listed and opens again.
    struct Waits {
        int afterFirstBurnMs = 3000;
        int pollMs = 1000;
        int polls = 30;
    };
    // Blocks the worker's thread for ms milliseconds.
    using Sleep = std::function<void(int ms)>;
    // Why a combined update failed: the last argument of its final result.
    // The package's refusals come before anything is burnt.
    enum Failure {
        NoFailure = 0,
        NotAPackage,
        PackageTooLarge,
        NoInstallFile,
        MalformedInstall,
        MissingBurnFile,
        CannotUnpack,
        FirstBurnFailed,   // the camera refused or broke off the main program
        CameraNotBack,     // the main program is on the camera, the USB program not
        SecondBurnFailed,  // likewise
        // Refused before the first burn: the camera could not be found again.
        CameraNotTold,     // more than one camera listed, and the layer cannot tell them apart
        SerialUnreadable,  // the connected camera's serial number could not be read
        EmptyBurnFile,     // a file to burn is empty: the camera would refuse it
        FailureCount
    };

    explicit UpdateExec(QObject* parent = nullptr);

    // Seams for tests: shorter waits, or a sleep that moves a manual clock.
    void setWaits(const Waits& waits) { waits_ = waits; }
    void setSleep(Sleep sleep) { sleep_ = std::move(sleep); }

    // The folder the combined package is unpacked in, in a scratch folder
    // of its own: the program's cache folder, which every start cleans.
    static QString scratchFolder();
    // Tests: another folder instead (empty: the cache folder again). Set
    // before an update starts.
    static void setScratchFolder(const QString& folder);

signals:
    // Declared for the page's progress bar; the page polls the camera instead.
    void Task_SetProgress(int offset, int Maxlen);
    // res: the flash succeeded. Err: the camera's last error when the flash
    // call itself failed, else 0.
    void Send_MainProgram_Update_Ret(bool res, int Err);
    void Send_USB_Update_Ret(bool res, int Err);
    // nSteps 0 after the first burn succeeded, 1 at the end (success or
    // failure). nErr: the camera's last error when a burn call failed; for
    // CameraNotBack the code of the reconnection's last failed camera call
    // (open, serial number, close); else 0.
    // nFailure: a Failure, NoFailure unless the end is a failure.
    void Send_Combined_Update_Ret(bool bRet, int nSteps, int nErr, int nFailure);

public slots:
    void setMainProgramUpdateSlots(QString FilePath);
    void setUSBUpdateSlots(QString FilePath);
    void setCombinedUpdateSlots(QString FilePath);

private:
    Waits waits_;
    Sleep sleep_;
};
