// The NUC page of the image correction module: the thermal equilibrium
// check (once, or every 5 s until the camera reports equilibrium), the
// two-point blackbody collection with the response rate it yields, the Save
// of the new correction into the record of the current gain mode and gear,
// the save time and count of every record the camera keeps, and the
// gain-mode and two-gear group.
//
// The page talks to no worker: every camera request leaves as a signal that
// the module relays to the device-command worker, whose answers come back
// into the slots below, broadcast to every page that listens. Only the
// connection test and the capability queries are direct camera calls.
// GUI thread only.
#pragma once

#include <QQueue>
#include <QWidget>

#include <vector>

#include "CorrectionRecordRow.h"
#include "CorrectionRules.h"

class CorrectionGainControls;
class QCheckBox;
class QIconTextFuncBtn;
class QLabel;
class QLoadingMsgDlg;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

class QNUCWidget : public QWidget {
    Q_OBJECT
public:
    // What the collection button does next.
    enum NucStep { NucIdle = 0, NucBlackOne = 1, NucBlackTwo = 2 };
    // The "Result" property of the equilibrium result label.
    enum BalanceResult { Disequilibrium = 0, Equilibrium = 1, BalanceUnknown = 2 };
    static constexpr int kBalanceIntervalMs = 5000;

    explicit QNUCWidget(QWidget* parent = nullptr);

    // Reads the page's state from the connected camera, or shows the page
    // without one.
    void refreshPage();

    // For tests and the module.
    QScrollArea* scrollArea() const { return scrollArea_; }
    QCheckBox* balanceAutoCheckBox() const { return hotBalCheckBox_; }
    QPushButton* detectionButton() const { return detectionBtn_; }
    QLabel* balanceResultLabel() const { return hbResLabel_; }
    QTimer* balanceTimer() const { return balanceTimer_; }
    QPushButton* startButton() const { return nucStartBtn_; }
    QPushButton* stopButton() const { return nucStopBtn_; }
    QLabel* rateLabel() const { return respateLabel_; }
    QLabel* rateValueLabel() const { return respateValueLabel_; }
    QIconTextFuncBtn* saveButton() const { return saveBtn_; }
    CorrectionGainControls* gainControls() const { return gain_; }
    // Record 0..3.
    const CorrectionRecordRow& recordRow(int record) const { return rows_[size_t(record)]; }
    QLoadingMsgDlg* busyDialog() const { return busyDlg_; }
    int nucStep() const { return nucStep_; }

signals:
    void sendGetNUCBasicParamsSignal();
    void sendGetNUCSaveTimeAndCountSignal();
    void sendSetNUCSaveTimeAndCountSignal(uint unTime, uint unCount, int nGainMode);
    void sendStartNUCCollectSignal(int nStep);
    void sendGetThermalEquilibriumSignal();
    void sendSetGainModeSignal(int nMode);
    void sendGetLowTempTwoGearSignal();
    void sendSetLowTempTwoGearSignal(int nAuto, int nGear);

public slots:
    void thermalBalanceCheckSlot();
    void setThermalBalanceAutoSlot(bool checked);
    void setNUCOperateSlot();
    void setNUCBlackOneOperationRetSlot(bool bRet);
    void setNUCBlackTwoOperationRetSlot(bool bRet, int nRespate);
    void setStopNUCBtnSlot();
    void setNUCSaveSlot();
    void setNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount);
    void getNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode);
    void getGainModeRetSlot(bool bRet, int nGainMode);
    void getNUCBaiscParamsRetSlot();
    void setAutoCheckThermalEquilibriumSlot();
    void getThermalEquilibriumRetSlot(bool bRet, int nEquilibrium);
    void setLowTempBtnSlot();
    void setHighTempBtnSlot();
    void setUltimateBtnSlot();
    void setGainModeRetSlot(bool bRet, int nMode);
    void setLowTempSecGearBtnSlot();
    void getLowTempTwoGearRetSlot(bool bRet, int nAuto, int nGear);
    void setLowTempTwoGearRetSlot(bool bRet);
    void setLowTempAutoGearBtnSlot();
    void setLowTempManualGearBtnSlot();
    void setRefreshLowTempTwoGearBtnSlot();

protected:
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateUi();
    // The texts set at construction and again on a language change.
    void setStaticTexts();
    void setStartButtonText();
    void updateBalanceResultText();

    QVBoxLayout* buildBalanceSection(QWidget* content);
    QVBoxLayout* buildCollectionSection(QWidget* content);
    QWidget* buildRecordSection(QWidget* content);

    // True when a camera is connected; otherwise tells the user so.
    bool checkConnected();
    // Tells the refusal of the camera call named call with its code and
    // reason, and outOfOrderHint on a line of its own: the step's hint
    // (StepOrderHint::ofRefusal) when the camera refused it as out of order,
    // having lost the earlier steps as a restart makes it do. True when
    // there was a hint.
    bool reportFailure(const QString& failure, const char* call, const QString& outOfOrderHint = QString());
    // The collection starts again at its first step, as "Stop" leaves it.
    void restartCollection();
    void wait(bool shown);

    QScrollArea* scrollArea_ = nullptr;        // child; holds the whole page
    QLabel* hotBalanceLabel_ = nullptr;        // child of the scroll content, as every widget below
    QCheckBox* hotBalCheckBox_ = nullptr;      // child
    QLabel* hotBalResultLabel_ = nullptr;      // child
    QLabel* hbResLabel_ = nullptr;             // child
    QPushButton* detectionBtn_ = nullptr;      // child
    QLabel* line1Label_ = nullptr;             // child
    QLabel* nucTitleLabel_ = nullptr;          // child
    QPushButton* nucStartBtn_ = nullptr;       // child
    QPushButton* nucStopBtn_ = nullptr;        // child
    QLabel* respateLabel_ = nullptr;           // child
    QLabel* respateValueLabel_ = nullptr;      // child
    QLabel* respateUnitLabel_ = nullptr;       // child
    QLabel* line3Label_ = nullptr;             // child
    QWidget* dataRecordWidget_ = nullptr;      // child
    QLabel* dataRecordLabel_ = nullptr;        // child of dataRecordWidget_
    QIconTextFuncBtn* saveBtn_ = nullptr;      // child
    CorrectionGainControls* gain_ = nullptr;   // child; its widgets are children of dataRecordWidget_
    // Rows of records 0..3; their labels are children of dataRecordWidget_.
    std::vector<CorrectionRecordRow> rows_;
    QLoadingMsgDlg* busyDlg_ = nullptr;        // child
    QTimer* balanceTimer_ = nullptr;           // child

    int nucStep_ = NucIdle;
    // The records of the Saves sent and not yet answered, oldest first; the
    // worker answers in the order asked, so each answer lands in the row of
    // the record it saved, whatever the gain mode is by then.
    QQueue<int> pendingSaves_;
};
