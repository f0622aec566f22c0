// The parts the live page builds before they land: every signal and slot
// the page's connection table names exists with its signature, the relay
// slots pass on what they get.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QSignalSpy>
#include <QVariant>

#include <functional>

#include "calibration/QImageCorrectModule.h"
#include "calibration/QTempCaliModule.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QTempRule.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoTemperResult.h"
#include "video/QVideoTemperShow.h"
#include "settings/QImageInfoModule.h"
#include "settings/QSettingModule.h"

namespace {


// Chooses which meta-object lookup a row goes through. The lookups are kept apart because
// indexOfSignal finds only methods declared as signals and indexOfSlot only methods declared as
// slots. A method that exists but sits in the wrong section therefore still fails its row.
enum Method { Signal, Slot };

// Names one expected method of one class: the class's meta-object, whether the method must be a
// signal or a slot, and its signature text. A row checks only that the method exists with exactly
// that argument list. Overloads that share a name, such as sendGetTemperDriftSwitchSignal() and
// sendGetTemperDriftSwitchSignal(bool,int), each need their own row.
struct Row {
    // Points at the class's static meta-object, which exists for the whole run, so a row owns
    // nothing. Lookups through it also search the class's base classes, so a method inherited from
    // a parent class satisfies the row too.
    const QMetaObject* meta;
    // Signal selects indexOfSignal and Slot selects indexOfSlot in the check below.
    Method method;
    // The method name plus its parenthesised parameter types, with no return type and no argument
    // names. It is normalised before the lookup, so spacing such as "bool, int" still matches the
    // stored form. Otherwise the types must be spelled as in the declaration.
    const char* signature;
};

// The connection table of the live page, partner by partner: what each
// stand-in must offer for the page's connections to compile and match.
const Row kConnectionTable[] = {
    // Temperature worker.
    {&QTempRule::staticMetaObject, Slot, "OpenThermalFunctionSlot()"},
    {&QTempRule::staticMetaObject, Slot, "setTimerStatusSlot(bool)"},
    {&QTempRule::staticMetaObject, Slot, "setThermalRulesSlot(USBSDK_Rules)"},
    {&QTempRule::staticMetaObject, Slot, "setThermRefreshTimeSlot(int)"},
    {&QTempRule::staticMetaObject, Slot, "setUpdateTemperSlots()"},
    {&QTempRule::staticMetaObject, Slot, "getYuvData(FramePtr)"},
    {&QTempRule::staticMetaObject, Signal, "sendUpdateTemperSignals()"},
    {&QTempRule::staticMetaObject, Signal, "SendYDataSignals(uint,uint)"},
    {&QTempRule::staticMetaObject, Signal, "sendOpenThermalFuncRetSignal(bool)"},

    // Rule overlay.
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendAddItemSignals(quint32)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendItemChangeSignals(ItemInfo)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendItemReleasedSignals()"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendItemDeleteSignals(quint32)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendItemSelectSignals(quint32)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendMouseTransparentSignals(bool)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendRuleDrawCompleteSignals(bool)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendVideoSceneViewShowSignal()"},
    {&QVideoSceneViewCtrl::staticMetaObject, Signal, "sendVideoFullSrceenSignal()"},
    {&QVideoSceneViewCtrl::staticMetaObject, Slot, "setVideoPlayFpsSlots(float)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Slot, "setSelectedItemSlot(QString)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Slot, "setFlipChangedStateSlot(int)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Slot, "setCalibrationRectRetSlot(bool,USBSDK_Rules)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Slot, "setRuleWidgetEnableSlot(bool)"},
    {&QVideoSceneViewCtrl::staticMetaObject, Slot, "setRuleClearBtnSlots()"},

    // Temperature overlay and result table.
    {&QVideoTemperShow::staticMetaObject, Slot, "setItemDeleteSlots(quint32)"},
    {&QVideoTemperShow::staticMetaObject, Slot, "setMouseTransparentSlots(bool)"},
    {&QVideoTemperResult::staticMetaObject, Signal, "sendSelectedItemSignal(QString)"},
    {&QVideoTemperResult::staticMetaObject, Slot, "setItemDeleteSlots(quint32)"},
    {&QVideoTemperResult::staticMetaObject, Slot, "setItemSelectSlots(quint32)"},

    // Side panel.
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendUpdateRuleInfoSignals()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendUpdateRulesParamsSignal()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendUpdateGlobalInfoSignales()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendColorizationChangeSignal(bool,int)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendFullScreenThermEnableSwitchSignal(bool)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSelectedItemSignal(QString)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendGetIsothermStatusSignal()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSetIsothermFuncSignal(int,USBSDK_IsothermParams)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSetThermRefreshTimeSignal(int)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendGetGainModeSignal()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSetGainModeSignal(int)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSaveGainModeSignal()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendGetLowTempTwoGearSignal()"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSetLowTempTwoGearSignal(int,int)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSaveImageParamRetSignal(bool)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendGetLowTempTwoGearRetSignal(bool,int,int)"},
    {&QPreviewModuleWidget::staticMetaObject, Signal, "sendSetLowTempTwoGearRetSignal(bool)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "setItemDeleteSlots(quint32)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "setItemSelectSlots(quint32)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "setAllDlgShowSlot(bool)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "setIsothermStatusRetSlot(bool)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "getIsothermStatusRetSlot(bool,USBSDK_IsothermParams,int)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "getGainModeRetSlot(bool,int)"},
    {&QPreviewModuleWidget::staticMetaObject, Slot, "setGainModeRetSlot(bool,int)"},

    // Settings module: notices, requests and the worker's answers.
    {&QSettingModule::staticMetaObject, Signal, "sendTitleStatusChangeSignals()"},
    {&QSettingModule::staticMetaObject, Signal, "ReconnectDeviceSignals()"},
    {&QSettingModule::staticMetaObject, Signal, "RestoreDeviceSignals()"},
    {&QSettingModule::staticMetaObject, Signal, "sendDataModelSignals()"},
    {&QSettingModule::staticMetaObject, Signal, "sendLanguageChangedSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendFlipChangedStateSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendUSBUpdateShowSignals(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendRebootDeviceSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendShowCrossCursorSignal(int,int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetCrossCursorSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetImageFlipModeSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetImageFlipModeSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendOutputModeSwitchSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetOutputModeSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetSuperResolutionModeSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetSuperResolutionModeSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetFocusModeSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetFocusModeSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetAutoFocusSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendZoomBtnClickedSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendZoomBtnPressedSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendFocusBtnClickedSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendFocusBtnPressedSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetThermalRawTypeSignal(int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetThermalRawTypeSignal()"},
    {&QSettingModule::staticMetaObject, Signal, "sendRestoreDeviceRetSignal(bool,bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetCrossCursorRetSignal(bool,int,int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetCrossCursorRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetImageFlipModeRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetImageFlipModeRetSignal(bool,int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendRebootDeviceRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendOutputModeSwitchRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetOutputModeRetSignal(bool,int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetSuperResolutionModeRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetSuperResolutionModeRetSignal(bool,int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetFocusModeRetSignal(bool,int)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetFocusFuncRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendSetThermalRawTypeRetSignal(bool)"},
    {&QSettingModule::staticMetaObject, Signal, "sendGetThermalRawTypeRetSignal(bool,int)"},
    {&QSettingModule::staticMetaObject, Slot, "setUSBUpdateShowSlots(bool)"},

    // Image information module.
    {&QImageInfoModule::staticMetaObject, Signal, "sendFalseColorIndexSignals(int)"},

    // Image correction module: requests, the worker's answers, the bad-pixel
    // signals with the video window and the stream switch.
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetGainModeSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetGainModeSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetLowTempTwoGearSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetLowTempTwoGearSignal(int,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetNUCBasicParamsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetNUCSaveTimeAndCountSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetNUCSaveTimeAndCountSignal(uint,uint,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendStartNUCCollectSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetThermalEquilibriumSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetSFFCBasicParamsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetSFFCEnableSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetSFFCEnableSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetSFFCSaveTimeAndCountSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetSFFCSaveTimeAndCountSignal(uint,uint,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendStartSFFCCollectSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendAutoRemoveBadPixelSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendClearBadPixelSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetTwoSFFCEnvironmentSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetTemperDriftSwitchSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetDeltaBThresholdSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetDeltaBTimeAndCountSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetDeltaBResultSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetDeltaBSwitchSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendCollectDeltaBSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSaveDeltaBCountAndTimeSignal(uint,uint)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendCheckDeltaBResultSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetALLBadColsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetALLBadPixelsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetAllBadPixelsSignal(QVector<int>,QVector<int>,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetAllBadColsSignal(QVector<int>,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSaveAllBPSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetGainModeRetSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetGainModeRetSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetLowTempTwoGearRetSignal(bool,int,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetLowTempTwoGearRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetNUCBasicParamsRetSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetNUCSaveTimeAndCountRetSignal(bool,uint,uint,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetNUCSaveTimeAndCountRetSignal(bool,uint,uint)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendNUCBlackOneOperationSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendNUCBlackTwoOperationSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetThermalEquilibriumRetSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetSFFCBasicParamsRetSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetSFFCEnableRetSignal(bool,bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetSFFCEnableRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetSFFCSaveTimeAndCountRetSignal(bool,uint,uint,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetSFFCSaveTimeAndCountRetSignal(bool,uint,uint)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendStartSFFCCollectRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendAutoRemoveBadPixelRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendClearBadPixelRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetTwoSFFCEnvironmentRetSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetTemperDriftSwitchSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetDeltaBThresholdSignal(bool,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetDeltaBTimeAndCountSignal(bool,uint,uint)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetDeltaBResultSignal(bool,uchar,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetDeltaBSwitchSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendCollectDeltaBSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSaveDeltaBCountAndTimeSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendCheckDeltaBResultSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendGetAllBadColsRetSignal(bool,int,QVector<int>)"},
    {&QImageCorrectModule::staticMetaObject, Signal,
     "sendGetAllBadPixelsRetSignal(bool,int,QVector<int>,QVector<int>)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetAllBadPixelsRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSetAllBadColsRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendSaveAllBadSetRetSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendChangeVideoStreamSignal(bool)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendAddBadPixelSignal(int,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendDeleteBadPixelSignal(int,int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendClearBadPixelsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendAddBadColSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendDeleteBadColSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendClearBadColsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendHighlightBadPixelSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendHighlightBadColSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendHighlightTableBadPixelSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendHighlightTableBadColSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendTableDeleteBadPixelSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendTableDeleteBadColSignal(int)"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendTableDeleteAllBadPixelsSignal()"},
    {&QImageCorrectModule::staticMetaObject, Signal, "sendTableDeleteAllBadColsSignal()"},

    // Temperature calibration module: full calibration, second calibration
    // and gain-mode page, requests and answers, and its notices to the page.
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetCollectConfigSignal(uint,uint)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetPodEnableSignal(uint)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraGetPodEnableSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSaveConfigSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetCalibrateRectSignal(int,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSaveCalibrateRectSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraCollectSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraCalibrateSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSingleGearVerifySignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraComprehensiveVerifySignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetCalTimeSignal(uint)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraDefaultSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetBlackbodyTempSignal(int,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetRuleWidgetEnableSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetCollectConfigRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetPodEnableRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraGetPodEnableRetSignal(bool,uint)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSaveConfigRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSaveCalibrateRectRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraCollectRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraCalibrateRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSingleGearVerifyRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraComprehensiveVerifyRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraSetCalTimeRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibraDefaultRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendFullCalibrationBlackbodyTempRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSecCalibraInitSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetBalancedStateSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetCalibrationRectSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendCalibrateSignal(int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSaveCalibrationRectSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetCalibrationResultSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetCalibrationTimeSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetCalibrationDefaultSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetCalibraProgSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendUpdateRulesParamsSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetCalibrationBlackbodyTempSignal(int,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetBalancedStateRetSignal(bool,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetCalibrationRectRetSignal(bool,USBSDK_Rules)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendCalibrateRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSaveCalibrationRectRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal,
     "sendGetCalibrationResultRetSignal(bool,USBSDK_TemperatureCalibraResult)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSaveSecCalibraTimeRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetCalibrationDefaultRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetCalibraProgRetSignal(bool,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSecCalibrationBlackbodyTempRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetGainModeSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetGainModeSignal(int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSaveGainModeSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetLowTempTwoGearSignal()"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetLowTempTwoGearSignal(int,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetGainModeRetSignal(bool,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetGainModeRetSignal(bool,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSaveImageParamRetSignal(bool)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendGetLowTempTwoGearRetSignal(bool,int,int)"},
    {&QTempCaliModule::staticMetaObject, Signal, "sendSetLowTempTwoGearRetSignal(bool)"},
};

// Checks every row of kConnectionTable against its class's meta-object. A renamed, removed or
// retyped signal or slot then shows up as a failed lookup here, not only when a connection to it
// is attempted. It reads only meta-objects, so it never builds an instance of any of these
// classes.
TEST(StandIns, OfferEverySignalAndSlotOfTheConnectionTable)
{
    // Every row is visited even after a miss, because the check below is non-fatal. One run
    // therefore reports every method that was not found, not just the first.
    for (const Row& row : kConnectionTable) {
        // Qt's lookups compare against the normalised form, so the raw text goes through
        // normalizedSignature first. For example, "sendColorizationChangeSignal(bool, int)"
        // becomes "sendColorizationChangeSignal(bool,int)". The QByteArray is held in a local so
        // that the pointer from constData stays valid during the lookup.
        const QByteArray normalized = QMetaObject::normalizedSignature(row.signature);
        // Both lookups return the method's absolute index, which counts the methods of base
        // classes. They return -1 when no method of that kind has exactly that signature, so a
        // slot named in a Signal row gives -1 here.
        const int index = row.method == Signal ? row.meta->indexOfSignal(normalized.constData())
                                               : row.meta->indexOfSlot(normalized.constData());
        // Any index of 0 or above counts as found. The message gives the class name, the kind and
        // the signature exactly as written in the row, not the normalised one, so it can be
        // searched for in the table directly.
        EXPECT_GE(index, 0) << row.meta->className() << (row.method == Signal ? " signal " : " slot ") << row.signature;
    }
}

// One relay: a call into the stand-in and the signal that must follow it,
// once, with the first argument given.
struct Relay {
    // Label passed to SCOPED_TRACE, so a failure names the relay that broke even though all relays
    // share one test.
    const char* name;
    // Object whose signal is watched; it points at a local of the test and is not owned here. It
    // is the object that must emit, which for the "selected row" relay differs from the object the
    // call emits on.
    QObject* sender;
    // Must come from the SIGNAL() macro. QSignalSpy reads the signal-code prefix that the macro
    // adds and stays invalid for a bare signature.
    const char* signal;  // SIGNAL() form
    // Triggers the relay, either by calling a slot directly or by emitting a child's signal. The
    // test never runs an event loop, so the spy sees only what is emitted before this call
    // returns; a relay through a queued connection would count zero.
    std::function<void()> call;
    // Expected value of the signal's first argument only; later arguments are not compared. For
    // "colorization", only true is checked, not the 5 passed with it.
    QVariant first;  // invalid: the signal has no arguments
};

// Calls each relay slot of the settings, image-information and side-panel classes and checks that
// exactly one matching signal follows it. That signal must carry the first argument the slot was
// given. Each relay gets its own spy, so counts never carry over from one relay to the next.
TEST(StandIns, RelaySlotsPassOnWhatTheyGet)
{
    // Built without a parent and destroyed at the end of the test. The relay table keeps raw
    // pointers to it and lambdas capture it by reference, and both stay valid because everything
    // lives in this one scope.
    QSettingModule settings;
    // Used only by the "palette" relay, where the 7 given to the slot must come back as the
    // signal's int argument.
    QImageInfoModule imageInfo;
    // Sender for most relays, including the one that forwards its result table's selection. It is
    // declared before the relay table so that the by-reference captures refer to a live object.
    QPreviewModuleWidget panel;
    // Value-initialised, so every field is zero before on is set. It is declared before the relay
    // table because the "isotherm" lambda captures it by reference and reads it only when called.
    USBSDK_IsothermParams isotherm{};
    // Gives the struct one non-zero field. The relay check compares only the int 3 passed
    // alongside it, not the struct.
    isotherm.on = 1;

    // Each entry pairs a call with the signal it must produce. Entries whose signal has no
    // arguments leave first empty; the others repeat the first argument of the call. For example,
    // setGainModeSlot(2) must lead to sendSetGainModeSignal carrying 2. The last entry emits on
    // the object returned by resultTable() and expects the panel's own sendSelectedItemSignal to
    // carry the same "R1".
    const Relay relays[] = {
        {"title status",
         &settings,
         SIGNAL(sendTitleStatusChangeSignals()),
         [&] { settings.setTitleStatusChangeSlots(); },
         {}},
        {"reconnect", &settings, SIGNAL(ReconnectDeviceSignals()), [&] { settings.ReconnectDeviceSlots(); }, {}},
        {"restore", &settings, SIGNAL(RestoreDeviceSignals()), [&] { settings.RestoreDeviceSlots(); }, {}},
        {"usb update", &settings, SIGNAL(sendUSBUpdateShowSignals(bool)), [&] { settings.setUSBUpdateShowSlots(true); },
         true},
        {"palette", &imageInfo, SIGNAL(sendFalseColorIndexSignals(int)),
         [&] { imageInfo.setUpdateFalseColCurIndexSlots(7); }, 7},
        {"rule info", &panel, SIGNAL(sendUpdateRuleInfoSignals()), [&] { panel.setUpdateRuleInfoSlots(); }, {}},
        {"global info", &panel, SIGNAL(sendUpdateGlobalInfoSignales()), [&] { panel.setUpdateGlobalInfoSlots(); }, {}},
        {"colorization", &panel, SIGNAL(sendColorizationChangeSignal(bool, int)),
         [&] { panel.setColorizationChangeSlot(true, 5); }, true},
        {"isotherm status",
         &panel,
         SIGNAL(sendGetIsothermStatusSignal()),
         [&] { panel.sendGetIsothermStatusSlot(); },
         {}},
        {"isotherm", &panel, SIGNAL(sendSetIsothermFuncSignal(int, USBSDK_IsothermParams)),
         [&] { panel.setIsothermFuncSlot(3, isotherm); }, 3},
        {"refresh time", &panel, SIGNAL(sendSetThermRefreshTimeSignal(int)), [&] { panel.setThermRefreshTimeSlot(1); },
         1},
        {"full screen", &panel, SIGNAL(sendFullScreenThermEnableSwitchSignal(bool)),
         [&] { panel.onFullScreenThermEnableSwitchSlot(true); }, true},
        {"gain mode", &panel, SIGNAL(sendSetGainModeSignal(int)), [&] { panel.setGainModeSlot(2); }, 2},
        {"selected row", &panel, SIGNAL(sendSelectedItemSignal(QString)),
         [&] { emit panel.resultTable()->sendSelectedItemSignal("R1"); }, QString("R1")},
    };
    // Relays run in table order on the same three objects. Each iteration creates its spy only
    // after the previous call has returned, so it counts only what this relay's own call emits.
    for (const Relay& r : relays) {
        // Tags every failure inside this iteration with the relay's name until the iteration ends.
        SCOPED_TRACE(r.name);
        // Connects to the signal before the call, because a spy records only emissions made while
        // it exists. Its connection ends when it is destroyed at the end of the iteration.
        QSignalSpy spy(r.sender, r.signal);
        // Fatal check: an invalid spy, caused by a signal the sender lacks or a string not made by
        // SIGNAL(), ends the whole test here, and the remaining relays do not run.
        ASSERT_TRUE(spy.isValid());
        // Runs the relay synchronously on the test's own thread.
        r.call();
        // Requires exactly one emission: zero means the slot did not forward the call, and two
        // means it forwarded twice. The check is fatal, so the argument check below never reads an
        // emission that was not recorded.
        ASSERT_EQ(spy.count(), 1);
        // An invalid QVariant marks a relay with nothing to compare. This keeps no-argument
        // signals away from spy.at(0).at(0), which would index past an empty argument list.
        if (r.first.isValid()) {
            // QSignalSpy stores each emission's arguments as a QVariantList, so the first recorded
            // argument is compared with the expected QVariant. For "selected row", the expected
            // value is built as a QString to match the signal's QString parameter.
            EXPECT_EQ(spy.at(0).at(0), r.first);
        }
    }
}

}  // namespace
