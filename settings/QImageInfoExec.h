// The image parameter worker: carries every camera call of the image
// parameter panel away from the GUI thread. Set slots write a value as it
// stands, action slots report their success, and the refresh reads the
// whole parameter set back in a fixed order, each read with retries. The
// worker keeps no copy of any value: what it reads goes straight into a
// signal and what it is sent goes straight to the camera.
//
// Placement: the panel creates it without a parent, moves it onto a
// QThread the panel holds, connects that thread's finished to deleteLater
// and talks to it through queued connections only; the panel's destructor
// quits the thread and waits for it without a time limit.
//
// Every slot holds the worker's mutex (not recursive) for its whole body,
// emission included; receivers are on the GUI thread, so none runs under
// it. The mutex orders this worker's camera calls only: the pages' own
// queries on the GUI thread and the device-command worker do not take it.
//
// Refused writes: every camera write the camera refuses is reported with
// sendWriteRefusedSignal (what failed and the camera's code, read right
// after the call), then the camera's values are read back into the pages,
// so a page never shows a value the camera does not hold.
//
// Restore accounting: between beginRestoreSlot and endRestoreSlot every
// camera write the worker makes is counted, and so is every one the camera
// refuses; the end reads the values back when one was refused and then
// reports both counts, so the panel can tell whether the defaults took, in
// full, in part or not at all.
#pragma once

#include <QMutex>
#include <QObject>

#include "ImageInfoExecCommands.h"

class QImageInfoExec : public QObject {
    Q_OBJECT
public:
    explicit QImageInfoExec(QObject* parent = nullptr);
    ~QImageInfoExec() override;

public slots:
    // Reads brightness, contrast, sharpness, wide dynamic, (local and global
    // contrast while wide dynamic is non-zero), temporal and spatial noise
    // reduction, auto gain, FFC mode and period, each up to 3 times until
    // the camera answers; then the ISP mode once when the camera has ISP
    // modes; always ends with sendgetImageParamRetSignal.
    void refreshDeviceParamSlot();

    // Plain writes (ImageInfoExecCommands.h).
#define CALIDRA_DECLARE_SET(slot, call, failure) void slot(int nValue);
    CALIDRA_IMAGEINFO_SETS(CALIDRA_DECLARE_SET)
#undef CALIDRA_DECLARE_SET

    // Writes the gain mode; a refused one is read back with the other
    // values, the mode itself with setGainModeSignal.
    void setGainModeSlot(int nValue);

    // Writes the FFC period, then reads back what the camera holds (it may
    // have refused or bounded the value) and reports it with
    // setFFCTimeSignal when the read succeeds.
    void setFFCTimeSlot(int nValue);

    // Switches wide dynamic; a successful switch on that is not part of a
    // restore (bRestore false) also reads the two contrasts once each and
    // reports them. The restore sets both contrasts itself right after.
    void setWideDynamicSlot(int nEnable, bool bRestore);

    // Switches the image style and reports the success; a refused style
    // outside a restore is read back first (sendGetIspModeRetSignal), so the
    // page shows what the camera holds when it tells the refusal.
    void setIspModeSlot(int nMode);

    // Writes and commands that report their success.
#define CALIDRA_DECLARE_ACTION(slot, params, call, signal) void slot params;
    CALIDRA_IMAGEINFO_ACTIONS(CALIDRA_DECLARE_ACTION)
#undef CALIDRA_DECLARE_ACTION

    // Markers queued around the requests of a restore of defaults.
    void beginRestoreSlot();
    void endRestoreSlot();

signals:
    // Read-backs, each with the success of its last camera call and the
    // value the camera wrote (0 when it wrote none).
    void setBasicBrightnessSignal(bool bRet, int nValue);
    void setBasicContrastSignal(bool bRet, int nValue);
    void setBasicSharpnessSignal(bool bRet, int nValue);
    void setBasicWideDynamicSignal(bool bRet, int nValue);
    void setBasicLocalContrastSignal(bool bRet, int nValue);
    void setBasicGlobalContrastSignal(bool bRet, int nValue);
    void setEnhanceNoise2DSignal(bool bRet, int nValue);
    void setEnhanceNoise3DSignal(bool bRet, int nValue);
    void setGainAutoSignal(bool bRet, int nValue);
    void setFFCModeSignal(bool bRet, int nValue);
    void setFFCTimeSignal(bool bRet, int nValue);
    void setGainModeSignal(bool bRet, int nValue);
    void sendGetIspModeRetSignal(bool bRet, int nMode);

    // Results and completions.
    void sendSetIspModeRetSignal(bool bRet);
    void sendgetImageParamRetSignal();
    void sendSaveImageParamRetSignal(bool bRet);
    void sendFFCRetSignal(bool bRet);
    void sendBackgroundFFCRetSignal(bool bRet);
    void sendPseudoIsothermRetSignal(bool bRet);
    // The restore's outcome: nFailures of the nWrites camera writes made
    // since beginRestoreSlot were refused; bRet is true when none was.
    void sendRestoreDefaultRetSignal(bool bRet, int nFailures, int nWrites);
    // A write the camera refused: failure is a source text of the
    // QImageInfo context, nCode the camera's error code.
    void sendWriteRefusedSignal(const QString& failure, int nCode);

private:
    // Tells a refused write; while a restore runs counts the write and its
    // refusal. With the mutex held. Returns ok.
    bool tally(bool ok, const char* failure);
    // The parameter reads of a refresh, without its completion; with the
    // mutex held.
    void readBack();
    // A refused write outside a restore: the pages get the camera's values.
    void readBackAfter(bool ok);

    QMutex mutex_;
    bool restoring_ = false;   // under mutex_
    int restoreFailures_ = 0;  // under mutex_
    int restoreWrites_ = 0;    // under mutex_
};
