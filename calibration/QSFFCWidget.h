// The shutterless correction (SFFC) page of the image correction module: the
// camera's SFFC switch, a new collection and its save into the record of the
// current gain mode, gear and environment, the save time and count of every
// record the camera keeps, the current environment on cameras with two, and
// the camera's automatic bad-pixel detection with its undo. The page also
// carries the gain-mode and two-gear group shared with the NUC page.
//
// Every camera request leaves as a signal that the module relays to the
// device-command worker; the answers come back into the slots below. Only
// the connection test and the capability queries are direct calls.
// GUI thread only.
#pragma once

#include <QQueue>
#include <QWidget>

#include <vector>

#include "CorrectionRecordRow.h"
#include "CorrectionRules.h"

class CorrectionGainControls;
class QButtonGroup;
class QIconTextFuncBtn;
class QLabel;
class QLoadingMsgDlg;
class QPushButton;
class QRadioButton;
class QScrollArea;

class QSFFCWidget : public QWidget {
    Q_OBJECT
public:
    // The record groups that split into a normal and a high environment.
    enum EnvironmentGroup { LowTemperGroup = 0, SecondGearGroup = 1, UltimateGroup = 2 };

    explicit QSFFCWidget(QWidget* parent = nullptr);
    ~QSFFCWidget() override;

    // Reads the page again from the camera, or resets it without one.
    void refreshPage();

    QScrollArea* scrollArea() const { return scrollArea_; }
    QRadioButton* openButton() const { return openRadioButton_; }
    QRadioButton* closeButton() const { return closeRadioButton_; }
    QPushButton* collectButton() const { return sffcCollectBtn_; }
    QIconTextFuncBtn* saveButton() const { return saveBtn_; }
    QPushButton* checkButton() const { return autoRemoveBadPixelBtn_; }
    QPushButton* restoreButton() const { return clearBadPixelBtn_; }
    QPushButton* badPixelTipButton() const { return badPixelTipBtn_; }
    QLabel* environmentTitle() const { return twoSFFCEnvirLabel_; }
    QLabel* environmentValue() const { return twoSFFCEnvirValLabel_; }
    QPushButton* environmentRefreshButton() const { return twoSFFCEnvirRefreshBtn_; }
    CorrectionGainControls* gainControls() const { return gain_; }
    QLoadingMsgDlg* busyDialog() const { return busy_; }
    // Record 0..6.
    const CorrectionRecordRow& record(int index) const { return rows_.at(size_t(index)); }
    QIconTextFuncBtn* normalEnvironmentHeader(EnvironmentGroup group) const;
    QIconTextFuncBtn* highEnvironmentHeader(EnvironmentGroup group) const;
    // 0 normal, 1 high, -1 unknown: the last environment the camera told.
    int environment() const { return environment_; }

signals:
    void sendGetSFFCBasicParamsSignal();
    void sendGetSFFCEnableSignal();
    void sendGetSFFCSaveTimeAndCountSignal();
    void sendSetSFFCSaveTimeAndCountSignal(uint unTime, uint unCount, int nGainMode);
    void sendSetSFFCEnableSignal(int nEnable);
    void sendStartSFFCCollectSignal();
    void sendGetTwoSFFCEnvironmentSignal();
    void sendSetGainModeSignal(int nMode);
    void sendGetLowTempTwoGearSignal();
    void sendSetLowTempTwoGearSignal(int nAuto, int nGear);
    void sendAutoRemoveBadPixelSignal();
    void sendClearBadPixelSignal();
    // Declared for the module's relay; the page never sends them.
    void sendAutoRemoveBadPixelRetSignal(bool bRet);
    void sendClearBadPixelRetSignal(bool bRet);

public slots:
    void setSFFCCollectSlot();
    void setSFFCSaveSlot();
    void setTwoSFFCEnvironmentRefreshBtnSlot();
    void getSFFCBaiscParamsRetSlot();
    void setSFFCOpenSwitch(bool);
    void getSFFCEnableRetSlot(bool bRet, bool bEnable);
    void getSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode);
    void getGainModeRetSlot(bool bRet, int nGainMode);
    void setSFFCEnableRetSlot(bool bRet);
    void setStartSFFCCollectRetSlot(bool bRet);
    // Writes into the record its Save chose; an answer to no Save of this
    // page fills no row.
    void setSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount);
    void setGetTwoSFFCEnvironmentRetSlot(bool bRet, int nCurEnvironment);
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
    void autoRemoveBadPixelSlot();
    void clearBadPixelSlot();
    void autoRemoveBadPixelRetSlot(bool bRet);
    void clearBadPixelRetSlot(bool bRet);

protected:
    void changeEvent(QEvent* event) override;

private:
    // A group's two environment sub-headers and the records under them.
    struct EnvironmentHeaders {
        QIconTextFuncBtn* normal;  // child
        QIconTextFuncBtn* high;    // child
        int normalRecord;
        int highRecord;
    };

    void initUI();
    void initConnect();
    void retranslateUi();

    // True with a camera; otherwise the no-device box.
    bool checkConnected();
    void wait(bool shown);
    // The refusal of the camera call named call with its code and reason,
    // and outOfOrderHint (StepOrderHint::ofRefusal) on a line of its own.
    void reportFailure(const char* failure, const char* call, const QString& outOfOrderHint = QString());
    void notice(const QString& text);
    void toastSucceeded();
    // A bad-pixel check or restore answered: success toasted, a refusal of
    // call told with what failed, the camera's code and its reason.
    void badPixelResult(bool bRet, const char* failure, const char* call);
    // The radio pair showing the switch on or off.
    void showSwitch(bool enabled);
    void showEnvironment();

    QLoadingMsgDlg* busy_ = nullptr;                   // child
    CorrectionGainControls* gain_ = nullptr;           // child
    QScrollArea* scrollArea_ = nullptr;                // child
    QWidget* scrollAreaWidgetContents_ = nullptr;      // child of scrollArea_
    QLabel* sffcLabel_ = nullptr;                      // child
    QRadioButton* openRadioButton_ = nullptr;          // child
    QRadioButton* closeRadioButton_ = nullptr;         // child
    QButtonGroup* switchGroup_ = nullptr;              // child
    QPushButton* sffcCollectBtn_ = nullptr;            // child
    QLabel* autoBadPixelLabel_ = nullptr;              // child
    QPushButton* badPixelTipBtn_ = nullptr;            // child
    QPushButton* autoRemoveBadPixelBtn_ = nullptr;     // child
    QPushButton* clearBadPixelBtn_ = nullptr;          // child
    QLabel* twoSFFCEnvirLabel_ = nullptr;              // child
    QLabel* twoSFFCEnvirValLabel_ = nullptr;           // child
    QPushButton* twoSFFCEnvirRefreshBtn_ = nullptr;    // child
    QWidget* dataRecordWidget_ = nullptr;              // child
    QLabel* dataRecordLabel_ = nullptr;                // child
    QLabel* divideLine_2_ = nullptr;                   // child
    QIconTextFuncBtn* saveBtn_ = nullptr;              // child
    // Records 0..6; their labels are children of the page.
    std::vector<CorrectionRecordRow> rows_;
    // By EnvironmentGroup.
    std::vector<EnvironmentHeaders> environmentHeaders_;

    int environment_ = 0;
    // The record the Save still waiting for its answer writes into.
    int pendingSaveRecord_ = correction::kNoRecord;
    // The switch as the camera last reported or accepted it, which a failed
    // change restores, and the states of the changes still unanswered.
    bool switchEnabled_ = true;
    QQueue<bool> pendingSwitches_;
};
