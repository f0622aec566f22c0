// The temperature-drift (DeltaB) page of the image correction module: the
// camera's drift compensation switched on or off, a drift collection
// started with its gate threshold (1 to 10) on a camera that starts cold,
// the collection's state and temperature rise, the camera's check of the
// collected data and, once it found them qualified, their save with a save
// time and count.
//
// Every camera request leaves as a signal that the module relays to the
// device-command worker; the answers come back into the ...RetSlot slots.
// The request signals share their names with the worker's answers, told
// apart by their parameters. Only the connection test is a direct SDK call.
// The page shows no busy dialog. GUI thread only.
#pragma once

#include <QWidget>

#include "core/widgets/QCustomLineEdit.h"

class QButtonGroup;
class QIconTextFuncBtn;
class QLabel;
class QCustomLineEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class QDeltaBWidget : public QWidget {
    Q_OBJECT
public:
    explicit QDeltaBWidget(QWidget* parent = nullptr);
    ~QDeltaBWidget() override;

    // Re-reads the page from the camera; without one, disables Save.
    void refreshPage();

    QRadioButton* openRadio() const { return openRadio_; }
    QRadioButton* closeRadio() const { return closeRadio_; }
    QCustomLineEdit* thresholdEdit() const { return thresholdEdit_; }
    QPushButton* collectButton() const { return collectBtn_; }
    QPushButton* detectionButton() const { return detectionBtn_; }
    QPushButton* refreshButton() const { return refreshBtn_; }
    QIconTextFuncBtn* saveButton() const { return saveBtn_; }
    QLabel* tempRiseValue() const { return tempRiseVal_; }
    QLabel* stateValue() const { return stateVal_; }
    QLabel* saveTimeValue() const { return saveTimeVal_; }
    QLabel* saveCountValue() const { return saveCountVal_; }
    // The drift state shown (the "State" property of the state value).
    int state() const;

signals:
    void sendGetTemperDriftSwitchSignal();
    void sendGetDeltaBThresholdSignal();
    void sendGetDeltaBTimeAndCountSignal();
    void sendGetDeltaBResultSignal();
    void sendSetDeltaBSwitchSignal(int nSwitch);
    void sendCollectDeltaBSignal(int nValue);
    void sendSaveDeltaBCountAndTimeSignal(uint unTime, uint unCount);
    void sendCheckDeltaBResultSignal();

public slots:
    void setOpenTemperDriftSwitchSlot(bool bSwitch);
    void setCloseTemperDriftSwitchSlot(bool bSwitch);
    void collectTemperDriftBtnSlot();
    void refreshTemperDriftResultBtnSlot();
    void saveTemperDriftTimeAndCountBtnSlot();
    void checkTemperDriftResultBtnSlot();
    void getTemperDriftSwitchRetSlot(bool bRet, int nSwitch);
    void getDeltaBThresholdRetSlot(bool bRet, int nValue);
    void getDeltaBTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount);
    void getDeltaBResultRetSlot(bool bRet, uchar ucStatus, int nTempRiseVal);
    void setDeltaBSwitchRetSlot(bool bRet);
    void collectDeltaBRetSlot(bool bRet);
    void saveDeltaBTimeAndCountRetSlot(bool bRet);
    void checkDeltaBResultRetSlot(bool bRet);

protected:
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateUi();
    // A camera is connected; otherwise tells the user so.
    bool requireCamera();
    // A camera is connected and the compensation was last read as on.
    bool isCameraOpen() const;
    // The radio pair as the camera last reported the switch.
    void showSwitch();
    void setState(int state);
    void showStateText();
    void notice(const QString& text);

    // Form; all children of the page.
    QLabel* temperDriftLabel_;
    QRadioButton* openRadio_;
    QRadioButton* closeRadio_;
    QButtonGroup* switchGroup_;
    QLabel* gateHintLabel_;
    QPushButton* tipBtn_;
    QCustomLineEdit* thresholdEdit_;
    QLabel* gateHint2Label_;
    QPushButton* collectBtn_;
    QPushButton* detectionBtn_;
    QLabel* tempRiseLabel_;
    QLabel* tempRiseVal_;
    QPushButton* refreshBtn_;
    QLabel* stateLabel_;
    QLabel* stateVal_;
    QWidget* dataRecordWidget_;
    QLabel* dataRecordLabel_;
    QIconTextFuncBtn* saveBtn_;
    QLabel* divideLine_;
    QLabel* saveCountLabel_;
    QLabel* saveCountVal_;
    QLabel* saveTimeLabel_;
    QLabel* saveTimeVal_;

    bool switchOpen_ = false;  // the switch as last read from the camera
};
