// The blackbody correction dialog of the advanced page: a service panel in
// which a technician runs the camera's two-blackbody non-uniformity
// correction (NUC) and its companions while watching the camera's picture
// in a preview of the dialog's own.
//
// Sections: the reset wait (a count-down that locks the correction controls
// until the camera has settled, NucResetWait), the NUC steps with their
// save records, the shutterless correction (SFFC) with its switch,
// collection and save records, the temperature-drift compensation (switch,
// collection, check, save), and the direct camera checks: thermal balance
// (by hand or every 5 s with "Auto"; its verdict gates the corrections),
// uniformity against a threshold, and the TEC correction (built, hidden).
//
// Requests leave as signals that the advanced page connects to its own
// device-command worker; the answers come back into the ...RetSlot slots.
// The checks, the connection test and the capability queries are direct
// camera calls. The preview worker lives on a thread of the dialog; hiding
// the dialog stops only that worker's frames, the camera stays connected
// for the live page. GUI thread only.
#pragma once

#include <QThread>
#include <QWidget>

#include "NucResetWait.h"
#include "calibration/CorrectionRules.h"

class QButtonGroup;
class QCheckBox;
class QCustomLineEdit;
class QLabel;
class QLineEdit;
class QLoadingMsgDlg;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class QVideoPlay;
class QVideoWndWidget;

class QNUCDlg : public QWidget {
    Q_OBJECT
public:
    // The rows of the save records.
    enum Row { LowRow, HighRow, UltimateRow, kRows };

    explicit QNUCDlg(QWidget* parent = nullptr);
    ~QNUCDlg() override;

    // Show-time refresh (the advanced page calls it whenever this page
    // becomes current): with a camera, asks for the save records, the gain
    // mode, the SFFC switch and environment, and starts the preview;
    // nothing without one.
    void showNUCDlg();
    // The main window passes the camera's connected state: true resumes the
    // count-down (locking the controls until its next tick), false stops it.
    void setResetTimerRunning(bool running);
    bool isResetTimerRunning() const;

    // For tests and the screenshots.
    const NucResetWait& resetWait() const { return wait_; }
    int nucStep() const { return nucStep_; }
    int gainMode() const { return gainMode_; }
    // The low-temperature gear (0 first, 1 second, 2 none chosen); -1 while a
    // two-gear camera has not told it. 0 on a camera with one gear.
    int lowTempGear() const { return gear_; }
    QTimer* resetTimer() const { return resetTimer_; }
    QTimer* balanceTimer() const { return balanceTimer_; }
    QVideoWndWidget* videoWindow() const { return videoWnd_; }
    QLabel* remainTimeLabel() const { return remainTimeText_; }
    QCheckBox* enableCheckBox() const { return enableCheck_; }
    QCustomLineEdit* waitTimeEdit() const { return waitTimeEdit_; }
    QPushButton* resetButton() const { return resettingBtn_; }
    QPushButton* nucStartButton() const { return nucStartBtn_; }
    QPushButton* nucStopButton() const { return nucStopBtn_; }
    QPushButton* nucSaveButton() const { return nucSaveBtn_; }
    QLabel* respateValueLabel() const { return respateValue_; }
    QLabel* nucTimeLabel(Row row) const { return nucTime_.value[row]; }
    QLabel* nucCountLabel(Row row) const { return nucCount_.value[row]; }
    QLabel* sffcTimeLabel(Row row) const { return sffcTime_.value[row]; }
    QLabel* sffcCountLabel(Row row) const { return sffcCount_.value[row]; }
    QLabel* sffcCountTitle(Row row) const { return sffcCount_.rowTitle[row]; }
    QRadioButton* sffcOpenRadio() const { return sffcOpen_; }
    QRadioButton* sffcCloseRadio() const { return sffcClose_; }
    QPushButton* sffcCollectButton() const { return sffcCollectBtn_; }
    QPushButton* sffcSaveButton() const { return sffcSaveBtn_; }
    QLabel* environmentValueLabel() const { return envValue_; }
    QPushButton* environmentRefreshButton() const { return envRefreshBtn_; }
    QCheckBox* balanceAutoCheckBox() const { return hotBalCheck_; }
    QPushButton* balanceCheckButton() const { return detectionBtn_; }
    QLabel* balanceResultLabel() const { return hbResult_; }
    QPushButton* uniformityCheckButton() const { return uniDectBtn_; }
    QCustomLineEdit* uniformThresholdEdit() const { return uniformThresholdEdit_; }
    QLabel* uniformityResultLabel() const { return uniResult_; }
    QCustomLineEdit* tecThresholdEdit() const { return tecEdit_; }
    QPushButton* tecButton() const { return tecBtn_; }
    QWidget* driftSection() const { return driftSection_; }
    QRadioButton* driftOpenRadio() const { return driftOpen_; }
    QRadioButton* driftCloseRadio() const { return driftClose_; }
    QCustomLineEdit* gateThresholdEdit() const { return gateEdit_; }
    QPushButton* driftCollectButton() const { return driftCollectBtn_; }
    QPushButton* driftCheckButton() const { return driftCheckBtn_; }
    QPushButton* driftRefreshButton() const { return driftRefreshBtn_; }
    QPushButton* driftSaveButton() const { return driftSaveBtn_; }
    QLabel* driftStateLabel() const { return curStateVal_; }
    QLabel* tempRiseLabel() const { return tempRiseVal_; }
    QLabel* driftSaveTimeLabel() const { return lastSaveTimeVal_; }
    QLabel* driftSaveCountLabel() const { return saveCountVal_; }
    // The drift state shown (property "State" of the state label).
    int driftState() const;

signals:
    void sendVideoPlaySignals(void* pParam, bool bVideo);
    // To the preview worker's setVideoStopPlaySlot, when the dialog hides.
    void sendVideoStopPlaySignals();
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
    // Asked with the gain mode on a two-gear camera: the record of a
    // low-temperature Save depends on it.
    void sendGetLowTempTwoGearSignal();
    void sendGetTemperDriftSwitchSignal();
    void sendGetDeltaBThresholdSignal();
    void sendGetDeltaBTimeAndCountSignal();
    void sendGetDeltaBResultSignal();
    void sendSetDeltaBSwitchSignal(int nSwitch);
    void sendCollectDeltaBSignal(int nValue);
    void sendSaveDeltaBCountAndTimeSignal(uint unTime, uint unCount);
    void sendCheckDeltaBResultSignal();

public slots:
    // Reset wait and NUC.
    void nucResetSlots();
    void setNUCOperateSlots();
    void setStopNUCBtnSlots();
    void setNUCSaveSlots();
    // Shutterless correction.
    void setSFFCOpenSwitch(bool checked);
    void setSFFCCloseSwitch(bool checked);
    void setSFFCCollectSlots();
    void setSFFCSaveSlots();
    void setTwoSFFCEnvironmentRefreshBtnSlot();
    // Temperature drift.
    void setOpenTemperDriftSwitchSlot(bool bSwitch);
    void setCloseTemperDriftSwitchSlot(bool bSwitch);
    void collectTemperDriftBtnSlot();
    void refreshTemperDriftResultBtnSlot();
    void saveTemperDriftTimeAndCountBtnSlot();
    void checkTemperDriftResultBtnSlot();
    // Direct checks.
    void thermalBalanceCheckSlots();
    void setThermalBalanceAutoSlots(bool on);
    void uniformityCheckSlots();
    void tecTemperatureCorrectSlots();

    // The worker's answers.
    void getNUCBaiscParamsRetSlot();
    void getNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode);
    void setNUCBlackOneOperationRetSlot(bool bRet);
    void setNUCBlackTwoOperationRetSlot(bool bRet, int nRespate);
    void setNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount);
    void getGainModeRetSlot(bool bRet, int nGainMode);
    void getSFFCEnableRetSlot(bool bRet, bool bEnable);
    void setSFFCEnableRetSlot(bool bRet);
    void getSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode);
    void setSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount);
    void setStartSFFCCollectRetSlot(bool bRet);
    void setGetTwoSFFCEnvironmentRetSlot(bool bRet, int nCurEnvironment);
    void getLowTempTwoGearRetSlot(bool bRet, int nAuto, int nGear);
    void getTemperDriftSwitchRetSlot(bool bRet, int nSwitch);
    void getDeltaBThresholdRetSlot(bool bRet, int nValue);
    void getDeltaBTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount);
    void getDeltaBResultRetSlot(bool bRet, uchar ucStatus, int nTempRiseVal);
    void setDeltaBSwitchRetSlot(bool bRet);
    void collectDeltaBRetSlot(bool bRet);
    void saveDeltaBTimeAndCountRetSlot(bool bRet);
    void checkDeltaBResultRetSlot(bool bRet);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Dynamic properties a language change reads back: the drift state of
    // the state label, the environment of the environment label.
    static constexpr const char* kStateProperty = "State";
    static constexpr const char* kValueProperty = "Value";

    // One save record table: its title, then low / high / ultimate with a
    // row title and a value each.
    struct SaveRows {
        QLabel* title = nullptr;
        QLabel* rowTitle[kRows] = {};
        QLabel* value[kRows] = {};
        void setRowVisible(int row, bool visible);
        void reset();  // every value empty
    };

    void initUI();
    void buildNucColumn(QVBoxLayout* column);
    void buildSffcSection(QVBoxLayout* column);
    void buildTecRow(QVBoxLayout* column);
    void buildDriftSection(QVBoxLayout* column);
    SaveRows makeSaveRows(QVBoxLayout* column);
    // The time and the count table of one record kind, side by side.
    void addRecordTables(QVBoxLayout* column, SaveRows* time, SaveRows* count);
    void initConnect();
    void retranslateText();

    // Enables the controls as the reset wait, the balance gate, the known
    // gain mode and the NUC step allow.
    void applyLock();
    void updateResetCountdown();
    void setNucStep(int step);
    void showNucStepText();
    void showRowTitles();
    void showSffcSwitch(bool on);
    void showEnvironment(int environment);
    void setBalanceVerdict(int verdict);
    void setDriftState(int state);
    void showDriftSwitch();  // the switch last read from the camera
    void updateDriftStateText();
    bool driftReadable() const;  // connected and the switch read as on
    // The balance timer's tick: like the button, but it never asks the user.
    void balanceTick();
    void runBalanceCheck(bool automatic);
    // The temperature rise arrives in hundredths of a degree Celsius.
    static QString riseText(int hundredths);

    bool requireCamera();
    void notice(const QString& text);
    // The camera's refusal of call, told through the camera door with the
    // operation (source text of this class) and, when the camera refused
    // the step as out of order, the step's hint under it; true in that case.
    bool reportFailure(const char* operation, const char* call, const QString& outOfOrderHint = QString());
    // A read of call the camera did not answer: what (source text of this
    // class) could not be read, with the code and its reason.
    void reportUnread(const char* what, const char* call);
    void toastSuccess();
    void setWaiting(bool shown);  // the loading dialog

    QVideoPlay* videoPlay_ = nullptr;      // no parent; deleteLater'ed when videoThread_ finishes
    QVideoWndWidget* videoWnd_ = nullptr;  // child
    QThread videoThread_;
    QTimer* resetTimer_ = nullptr;          // child, 1000 ms
    QTimer* balanceTimer_ = nullptr;        // child, 5000 ms
    QLoadingMsgDlg* loadingDlg_ = nullptr;  // child

    NucResetWait wait_;
    int nucStep_ = 0;    // 0 idle, 1 armed for the first blackbody, 2 for the second
    int gainMode_ = -1;  // -1 until the camera told it
    int gear_ = 0;       // -1 until a two-gear camera told it
    bool sffcEnabled_ = false;
    int sffcEnvironment_ = correction::kUnknownEnvironment;
    bool driftSwitchOn_ = false;
    CorrectionCaps caps_;                           // of the camera at the last refresh
    int pendingNucRecord_ = correction::kNoRecord;  // the record a Save sent
    int pendingSffcRecord_ = correction::kNoRecord;
    QString driftSavedTime_;  // the drift save time last read from the camera
    const char* balanceResultText_;
    const char* uniformResultText_;

    // Form; all children of the dialog.
    QScrollArea* leftScroll_ = nullptr;
    QScrollArea* rightScroll_ = nullptr;
    // Reset wait.
    QLabel* nucSettingLabel_ = nullptr;
    QLabel* remainTimeLabel_ = nullptr;
    QLabel* remainTimeText_ = nullptr;
    QLabel* enableLabel_ = nullptr;
    QCheckBox* enableCheck_ = nullptr;
    QLabel* waitTimeLabel_ = nullptr;
    QCustomLineEdit* waitTimeEdit_ = nullptr;
    QLabel* minutesLabel_ = nullptr;
    QPushButton* resettingBtn_ = nullptr;
    // Balance and uniformity.
    QLabel* hotBalanceLabel_ = nullptr;
    QLabel* hotBalResultLabel_ = nullptr;
    QLabel* hbResult_ = nullptr;
    QPushButton* detectionBtn_ = nullptr;
    QCheckBox* hotBalCheck_ = nullptr;
    QLabel* uniformLabel_ = nullptr;
    QLabel* uniformResultLabel_ = nullptr;
    QLabel* uniResult_ = nullptr;
    QPushButton* uniDectBtn_ = nullptr;
    QLabel* thresholdLabel_ = nullptr;
    QCustomLineEdit* uniformThresholdEdit_ = nullptr;
    QLabel* thresholdValLabel_ = nullptr;
    // NUC.
    QLabel* nucTitleLabel_ = nullptr;
    QPushButton* nucStartBtn_ = nullptr;
    QPushButton* nucStopBtn_ = nullptr;
    QLabel* respateLabel_ = nullptr;
    QLabel* respateValue_ = nullptr;
    QLabel* respateUnit_ = nullptr;
    QPushButton* nucSaveBtn_ = nullptr;
    SaveRows nucTime_;
    SaveRows nucCount_;
    // SFFC.
    QLabel* sffcLabel_ = nullptr;
    QRadioButton* sffcOpen_ = nullptr;
    QRadioButton* sffcClose_ = nullptr;
    QButtonGroup* sffcGroup_ = nullptr;
    QLabel* envLabel_ = nullptr;
    QLabel* envValue_ = nullptr;
    QPushButton* envRefreshBtn_ = nullptr;
    QPushButton* sffcCollectBtn_ = nullptr;
    QPushButton* sffcSaveBtn_ = nullptr;
    SaveRows sffcTime_;
    SaveRows sffcCount_;
    // TEC.
    QWidget* tecRow_ = nullptr;
    QLabel* tecLabel_ = nullptr;
    QCustomLineEdit* tecEdit_ = nullptr;
    QLabel* tecUnitLabel_ = nullptr;
    QPushButton* tecBtn_ = nullptr;
    // Temperature drift.
    QWidget* driftSection_ = nullptr;  // with the divider above it
    QLabel* temperDriftLabel_ = nullptr;
    QRadioButton* driftOpen_ = nullptr;
    QRadioButton* driftClose_ = nullptr;
    QButtonGroup* driftGroup_ = nullptr;
    QLabel* gateHintLabel_ = nullptr;
    QCustomLineEdit* gateEdit_ = nullptr;
    QLabel* gateHint2Label_ = nullptr;
    QPushButton* driftCollectBtn_ = nullptr;
    QPushButton* driftCheckBtn_ = nullptr;
    QPushButton* driftRefreshBtn_ = nullptr;
    QLabel* tempRiseLabel_ = nullptr;
    QLabel* tempRiseVal_ = nullptr;
    QLabel* curStateLabel_ = nullptr;
    QLabel* curStateVal_ = nullptr;
    QLabel* saveCountLabel_ = nullptr;
    QLabel* saveCountVal_ = nullptr;
    QLabel* lastSaveTimeLabel_ = nullptr;
    QLabel* lastSaveTimeVal_ = nullptr;
    QPushButton* driftSaveBtn_ = nullptr;
};
