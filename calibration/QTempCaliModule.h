// The temperature calibration module page (module 7) of the live view: the
// gain-mode page on top, then the second calibration and the full
// calibration pages behind fold buttons, at most one of them open. The
// module is the pages' relay: their requests leave under module signals,
// which the live page connects to its device-command worker (a few to
// itself), and the worker's answers come back under module signals of the
// same signatures to the pages. The full calibration signals take names of
// the module's own. GUI thread only.
#pragma once

#include <QWidget>

#include "core/MetaTypes.h"
#include "core/widgets/FoldSections.h"

class QDevCommExec;
class QFullCalibration;
class QGainModeSwitch;
class QIconTextRBtn;
class QSecondCalibration;

class QTempCaliModule : public QWidget {
    Q_OBJECT
public:
    // The open calibration page.
    enum Page { NoPage = 0, FullCalibrationPage = 1, SecondCalibrationPage = 2 };

    explicit QTempCaliModule(QWidget* parent = nullptr);
    ~QTempCaliModule() override;

    // Connects the module's requests that the worker serves to its slots and
    // the worker's answers to the module's signals.
    static void connectWorker(QTempCaliModule* module, QDevCommExec* worker);

    // Refresh on showing module 7, on changes of the connection and after a
    // sleep-mode result: the gain-mode page, then the open calibration page.
    void refreshCurrentPage();

    int currentPage() const { return currentPage_; }
    QIconTextRBtn* foldButton(Page page) const;
    QGainModeSwitch* gainModePage() const { return gainModeWidget_; }
    QSecondCalibration* secondCalibrationPage() const { return secondCalibrationWidget_; }
    QFullCalibration* fullCalibrationPage() const { return fullCalibrationWidget_; }

signals:
    // Full calibration requests.
    void sendFullCalibraSetCollectConfigSignal(uint nPodEnable, uint nColMode);
    void sendFullCalibraSetPodEnableSignal(uint nPodEnable);
    void sendFullCalibraGetPodEnableSignal();
    void sendFullCalibraSaveConfigSignal();
    void sendFullCalibraSetCalibrateRectSignal(int nLowTemp, int nHighTemp);
    void sendFullCalibraSaveCalibrateRectSignal();
    void sendFullCalibraCollectSignal();
    void sendFullCalibraCalibrateSignal();
    void sendFullCalibraSingleGearVerifySignal();
    void sendFullCalibraComprehensiveVerifySignal();
    void sendFullCalibraSetCalTimeSignal(uint colTotalTime);
    void sendFullCalibraDefaultSignal();
    void sendFullCalibraSetBlackbodyTempSignal(int nLowTemp, int nHighTemp);
    // Both calibration pages feed it.
    void sendSetRuleWidgetEnableSignal(bool bEnable);
    // The module was shown (true) or left (false): the calibration boxes
    // drawn over the live video go and come back with it.
    void sendShowCalibrationBoxesSignal(bool bShow);
    // No camera any more: it took its calibration boxes with it, so the
    // video drops them for good.
    void sendDropCalibrationBoxesSignal();

    // Full calibration answers.
    void sendFullCalibraSetCollectConfigRetSignal(bool bRet);
    void sendFullCalibraSetPodEnableRetSignal(bool bRet);
    void sendFullCalibraGetPodEnableRetSignal(bool bRet, uint nEnable);
    void sendFullCalibraSaveConfigRetSignal(bool bRet);
    void sendFullCalibraSaveCalibrateRectRetSignal(bool bRet);
    void sendFullCalibraCollectRetSignal(bool bRet);
    void sendFullCalibraCalibrateRetSignal(bool bRet);
    void sendFullCalibraSingleGearVerifyRetSignal(bool bRet);
    void sendFullCalibraComprehensiveVerifyRetSignal(bool bRet);
    void sendFullCalibraSetCalTimeRetSignal(bool bRet);
    void sendFullCalibraDefaultRetSignal(bool bRet);
    void sendFullCalibrationBlackbodyTempRetSignal(bool bRet);

    // Second calibration requests, re-emitted under the page's names.
    void sendSecCalibraInitSignal();
    void sendGetBalancedStateSignal();
    void sendSetCalibrationRectSignal();
    void sendCalibrateSignal(int nState);
    void sendSaveCalibrationRectSignal();
    void sendGetCalibrationResultSignal();
    void sendSetCalibrationTimeSignal();
    void sendSetCalibrationDefaultSignal();
    void sendGetCalibraProgSignal();
    void sendUpdateRulesParamsSignal();
    void sendSetCalibrationBlackbodyTempSignal(int nLowTemp, int nHighTemp);

    // Second calibration answers.
    void sendGetBalancedStateRetSignal(bool bRet, int nState);
    void sendSetCalibrationRectRetSignal(bool bRet, const USBSDK_Rules& stRules);
    void sendCalibrateRetSignal(bool bRet);
    void sendSaveCalibrationRectRetSignal(bool bRet);
    void sendGetCalibrationResultRetSignal(bool bRet, const USBSDK_TemperatureCalibraResult& stResult);
    void sendSaveSecCalibraTimeRetSignal(bool bRet);
    void sendSetCalibrationDefaultRetSignal(bool bRet);
    void sendGetCalibraProgRetSignal(bool bRet, int nProgress);
    void sendSecCalibrationBlackbodyTempRetSignal(bool bRet);
    void sendSecCalibraInitRetSignal(bool bRet);

    // Gain-mode page requests and answers.
    void sendGetGainModeSignal();
    void sendSetGainModeSignal(int nMode);
    void sendSaveGainModeSignal();
    void sendGetLowTempTwoGearSignal();
    void sendSetLowTempTwoGearSignal(int nAuto, int nGear);
    void sendGetGainModeRetSignal(bool bRet, int nMode);
    void sendSetGainModeRetSignal(bool bRet, int nMode);
    void sendSaveImageParamRetSignal(bool bRet);
    void sendGetLowTempTwoGearRetSignal(bool bRet, int nAuto, int nGear);
    void sendSetLowTempTwoGearRetSignal(bool bRet);

public slots:
    void setSecondCalibrationWidgetShowSlot();
    void setFullCalibrationWidgetShowSlot();
    // A gain mode the camera reported sets the full calibration page's
    // blackbody pair; a failed read carries no mode and changes nothing.
    void getGainModeRetSlot(bool bRet, int nMode);
    // The gain-mode page's write result, then the blackbody pair as above.
    void setGainModeRetSlot(bool bRet, int nMode);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateUi();
    void togglePage(Page page);
    int section(Page page) const;

    QGainModeSwitch* gainModeWidget_;               // children of the module
    QIconTextRBtn* secondCalibrationBtn_;
    QSecondCalibration* secondCalibrationWidget_;
    QIconTextRBtn* fullCalibrationBtn_;
    QFullCalibration* fullCalibrationWidget_;
    FoldSections folds_;  // second calibration, then full calibration
    int currentPage_ = SecondCalibrationPage;
};
