// The full (factory) blackbody calibration page of the temperature
// calibration module: pod mode, calibration time, the two calibration
// rectangles placed on the live video, and the camera's collect, calibrate,
// single-gear and comprehensive verification, restore-default and
// save-configuration operations; "Temp Params" opens the collect table
// dialog. Every camera operation leaves as a signal that the module relays
// to the device-command worker; a boolean answer comes back as a success
// toast, or as a refusal that stays until read, after which the controls
// show what the camera holds. The hidden configuration import and export
// call the camera library on the GUI thread. While shown, the page disables
// the live rule tools. GUI thread only.
#pragma once

#include <QWidget>

#include <array>

#include "FullCalibrationChecks.h"

class QCheckBox;
class QComboBox;
class QCustomLineEdit;
class QFullCalibrationCollectTableDlg;
class QLabel;
class QPushButton;
class QScrollArea;

class QFullCalibration : public QWidget {
    Q_OBJECT
public:
    // The page's buttons, in the order of the form.
    enum Button {
        SetCalTimeButton = 0,
        SetCalibrateRectButton,
        SaveCalibrateRectButton,
        CollectButton,
        CalibrateButton,
        SingleGearVerifyButton,
        ComprehensiveVerifyButton,
        DefaultButton,
        CollectTableButton,
        SetCollectConfigButton,  // hidden, belongs to the collect mode row
        SaveConfigButton,
        ImportButton,  // hidden
        ExportButton,  // hidden
        ButtonCount
    };
    // The toast's length, ms.
    static constexpr int kToastMs = 1000;

    explicit QFullCalibration(QWidget* parent = nullptr);
    ~QFullCalibration() override;

    // Enables the operating controls exactly when a camera is connected
    // ("Collect" once the calibration boxes are saved in it), then asks for
    // the pod mode. Without a camera the page forgets the saved boxes, the
    // collect mode, time and blackbodies it set: the camera keeps them only
    // while it stays connected.
    void refreshDeviceSupport();
    // The blackbody pair of the gain mode the camera reported: 300 and 550
    // in mode 1, 40 and 110 otherwise.
    void setBlackbodyPreset(int nMode);

    // For tests and the module.
    QPushButton* button(Button which) const { return buttons_[size_t(which)]; }
    QCheckBox* podEnableCheckBox() const { return podEnableCheckBox_; }
    QComboBox* collectModeComboBox() const { return collectModeComboBox_; }
    QCustomLineEdit* calTimeEdit() const { return calTimeEdit_; }
    QCustomLineEdit* lowTempEdit() const { return lowTempEdit_; }
    QCustomLineEdit* highTempEdit() const { return highTempEdit_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    // Null until the first "Temp Params".
    QFullCalibrationCollectTableDlg* collectTableDialog() const { return collectTableDlg_; }

signals:
    void sendSetCollectConfigSignal(uint nPodEnable, uint nColMode);
    void sendSetPodEnableSignal(uint nPodEnable);
    void sendGetPodEnableSignal();
    void sendSaveConfigSignal();
    void sendSetCalibrateRectSignal(int nLowTemp, int nHighTemp);
    void sendSaveCalibrateRectSignal();
    void sendCollectSignal();
    void sendCalibrateSignal();
    void sendSingleGearVerifySignal();
    void sendComprehensiveVerifySignal();
    void sendSetRuleWidgetEnableSignal(bool bEnable);
    // Relayed to the worker; no control of the page sends it.
    void sendSetBlackbodyTempSignal(int nLowTemp, int nHighTemp);
    void sendSetCalTimeSignal(uint colTotalTime);
    void sendDefaultSignal();

public slots:
    void importCalibrationConfigSlot();
    void exportCalibrationConfigSlot();
    void setCollectConfigSlot();
    void podEnableChangedSlot(int state);
    void saveConfigSlot();
    void setCalibrateRectSlot();
    void saveCalibrateRectSlot();
    void collectSlot();
    void calibrateSlot();
    void singleGearVerifySlot();
    void comprehensiveVerifySlot();
    // Sends the field's minutes only when they lie in 15..60.
    void setCalTimeSlot();
    void defaultSlot();
    // Creates the dialog once, starts its read and shows it modally.
    void showCollectTableSlot();
    void getPodEnableRetSlot(bool bRet, uint nEnable);
    void setBlackbodyTempRetSlot(bool bRet);
    void setCollectConfigRetSlot(bool bRet);
    void setPodEnableRetSlot(bool bRet);
    void saveConfigRetSlot(bool bRet);
    void saveCalibrateRectRetSlot(bool bRet);
    void collectRetSlot(bool bRet);
    void calibrateRetSlot(bool bRet);
    void singleGearVerifyRetSlot(bool bRet);
    void comprehensiveVerifyRetSlot(bool bRet);
    void setCalTimeRetSlot(bool bRet);
    void defaultRetSlot(bool bRet);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The form, then the page's own widgets and settings, then connections.
    void setupUi();
    void initUI();
    void initConnect();
    // The texts, at construction and on every language change.
    void updateTexts();
    // The answer of call: a success toast, or the refusal told as failure
    // with the camera's code and reason, and for a step the camera refused
    // as out of order (an earlier step missing) the hint of what to do
    // first. True in that case.
    bool tellAnswer(bool bRet, const QString& failure, const char* call, const QString& outOfOrderHint = QString());
    // The blackbody fields back to the pair the camera holds.
    void showHeldBlackbodies();
    // The camera went away: what it held was of its session.
    void forgetSession();
    // "Collect" is offered once the camera holds the calibration boxes.
    void updateCollectOffer();
    QString verifyHint() const;
    // Moves what the camera layer wrote into `scratch` to `folder` under the
    // names it gave, each synced first; the first name moved in *exported.
    // 0, or the error number of the step that failed.
    static int takeExport(const QString& scratch, const QString& folder, QString* exported);
    // An export that left nothing, with why in words.
    void tellExportNotSaved(const QString& folder, int cause);

    QScrollArea* scrollArea_ = nullptr;  // child, as every widget below
    QLabel* collectConfigLabel_ = nullptr;
    QLabel* podEnableLabel_ = nullptr;
    QCheckBox* podEnableCheckBox_ = nullptr;
    QLabel* collectModeLabel_ = nullptr;
    QComboBox* collectModeComboBox_ = nullptr;
    QLabel* calibrationOpLabel_ = nullptr;
    QLabel* calTimeLabel_ = nullptr;
    QLabel* blackBodyTempLabel_ = nullptr;
    QLabel* maxLimitTempLabel_ = nullptr;
    QLabel* minLimitTempLabel_ = nullptr;
    QLabel* calibrationConfigLabel_ = nullptr;
    std::array<QPushButton*, ButtonCount> buttons_{};
    QCustomLineEdit* highTempEdit_ = nullptr;  // blackbody high temperature, whole degrees
    QCustomLineEdit* lowTempEdit_ = nullptr;   // blackbody low temperature, whole degrees
    QCustomLineEdit* calTimeEdit_ = nullptr;   // calibration time, minutes
    QFullCalibrationCollectTableDlg* collectTableDlg_ = nullptr;  // child; created on first use, then kept
    bool boxesSaved_ = false;                                     // the connected camera took the calibration boxes
    // What the camera holds, as it has no query for them: its defaults (the
    // gain mode's blackbodies) until it took another value, and what went
    // out last, taken on a yes.
    calibration::BlackbodyPair heldBlackbodies_{};
    calibration::BlackbodyPair sentBlackbodies_{};
    int heldCalMinutes_ = 30;
    int sentCalMinutes_ = 30;
    int heldCollectMode_ = 0;
    int sentCollectMode_ = 0;
};
