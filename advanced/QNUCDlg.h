// The blackbody correction dialog of the advanced page, reduced to what the
// page wires and drives: every request it sends to the page's
// device-command worker, every answer it takes back, the show-time refresh
// and the reset-wait switch the main window drives with the camera's
// connected state. The dialog's controls are not here yet; until they are,
// the page keeps its button hidden, as it always does. GUI thread only.
#pragma once

#include <QWidget>

class QNUCDlg : public QWidget {
    Q_OBJECT
public:
    explicit QNUCDlg(QWidget* parent = nullptr);

    // Show-time refresh: with a camera connected, asks for the NUC save
    // records; nothing without one.
    void showNUCDlg();
    // The reset-wait count-down runs while a camera is connected.
    void setResetTimerRunning(bool running) { resetTimerRunning_ = running; }
    bool isResetTimerRunning() const { return resetTimerRunning_; }

signals:
    void sendVideoPlaySignals(void* pParam, bool bVideo);
    void sendGetNUCBasicParamsSignal();
    void sendStartNUCCollectSignal(int nStep);
    void sendSetNUCSaveTimeAndCountSignal(uint unTime, uint unCount, int nGainMode);
    void sendGetNUCSaveTimeAndCountSignal();
    void sendGetGainModeSignal();
    void sendGetSFFCEnableSignal();
    void sendGetSFFCSaveTimeAndCountSignal();
    void sendStartSFFCCollectSignal();
    void sendSetSFFCEnableSignal(int nEnable);
    void sendSetSFFCSaveTimeAndCountSignal(uint unTime, uint unCount, int nGainMode);
    void sendGetTwoSFFCEnvironmentSignal();
    void sendGetTemperDriftSwitchSignal();
    void sendGetDeltaBThresholdSignal();
    void sendGetDeltaBTimeAndCountSignal();
    void sendGetDeltaBResultSignal();
    void sendSetDeltaBSwitchSignal(int nSwitch);
    void sendCollectDeltaBSignal(int nValue);
    void sendSaveDeltaBCountAndTimeSignal(uint unTime, uint unCount);
    void sendCheckDeltaBResultSignal();

public slots:
    // The worker's answers; the dialog's controls will show them.
    void getNUCBaiscParamsRetSlot() {}
    void getNUCSaveTimeAndCountRetSlot(bool, uint, uint, int) {}
    void setNUCBlackOneOperationRetSlot(bool) {}
    void setNUCBlackTwoOperationRetSlot(bool, int) {}
    void setNUCSaveTimeAndCountRetSlot(bool, uint, uint) {}
    void getGainModeRetSlot(bool, int) {}
    void getSFFCEnableRetSlot(bool, bool) {}
    void setSFFCEnableRetSlot(bool) {}
    void getSFFCSaveTimeAndCountRetSlot(bool, uint, uint, int) {}
    void setSFFCSaveTimeAndCountRetSlot(bool, uint, uint) {}
    void setStartSFFCCollectRetSlot(bool) {}
    void setGetTwoSFFCEnvironmentRetSlot(bool, int) {}
    void getTemperDriftSwitchRetSlot(bool, int) {}
    void getDeltaBThresholdRetSlot(bool, int) {}
    void getDeltaBTimeAndCountRetSlot(bool, uint, uint) {}
    void getDeltaBResultRetSlot(bool, uchar, int) {}
    void setDeltaBSwitchRetSlot(bool) {}
    void collectDeltaBRetSlot(bool) {}
    void saveDeltaBTimeAndCountRetSlot(bool) {}
    void checkDeltaBResultRetSlot(bool) {}

private:
    bool resetTimerRunning_ = false;
};
