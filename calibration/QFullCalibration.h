// The full (factory) blackbody calibration page of the temperature
// calibration module: pod mode, calibration time, the two calibration
// rectangles placed on the live video, and the camera's collect, calibrate,
// single-gear and comprehensive verification, restore-default and
// save-configuration operations; "Temp Params" opens the collect table
// dialog. Every camera operation leaves as a signal that the module relays
// to the device-command worker; the boolean answers come back as a toast.
// The hidden configuration import and export call the camera library on
// the GUI thread. While shown, the page disables the live rule tools.
// GUI thread only.
#pragma once

#include <QWidget>

class QFullCalibration : public QWidget {
    Q_OBJECT
public:
    explicit QFullCalibration(QWidget* parent = nullptr);
    ~QFullCalibration() override;

    // Enables the operating controls exactly when a camera is connected,
    // then asks for the pod mode.
    void refreshDeviceSupport();
    // The blackbody pair of the gain mode the camera reported: 300 and 550
    // in mode 1, 40 and 110 otherwise.
    void setBlackbodyPreset(int nMode);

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
    void setCalTimeSlot();
    void defaultSlot();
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
};
