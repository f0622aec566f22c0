// What the temperature calibration module carries between its pages, the
// live page's device-command worker and the live page itself, as lists the
// module and the live page both connect by. The second calibration and
// gain-mode requests and answers keep one name on page, module and worker;
// the full calibration ones take names of the module's own. Parameter types
// are in parentheses (CALIDRA_PARAMS strips them).
#pragma once

#include "ImageCorrectRelays.h"

// Full calibration requests the worker serves: page signal, module signal,
// worker slot, parameters.
#define CALIDRA_FULLCAL_REQUESTS(X)                                                                                   \
    X(sendSetCollectConfigSignal, sendFullCalibraSetCollectConfigSignal, setFullCalibrationCollectConfigSlot,        \
      (uint, uint))                                                                                                   \
    X(sendSetPodEnableSignal, sendFullCalibraSetPodEnableSignal, setFullCalibrationPodEnableSlot, (uint))           \
    X(sendGetPodEnableSignal, sendFullCalibraGetPodEnableSignal, getFullCalibrationPodEnableSlot, ())               \
    X(sendSaveConfigSignal, sendFullCalibraSaveConfigSignal, setFullCalibrationSaveConfigSlot, ())                  \
    X(sendCollectSignal, sendFullCalibraCollectSignal, setFullCalibrationCollectSlot, ())                           \
    X(sendCalibrateSignal, sendFullCalibraCalibrateSignal, setFullCalibrationCalibrateSlot, ())                     \
    X(sendSingleGearVerifySignal, sendFullCalibraSingleGearVerifySignal, setFullCalibrationSingleGearVerifySlot, ()) \
    X(sendComprehensiveVerifySignal, sendFullCalibraComprehensiveVerifySignal,                                       \
      setFullCalibrationComprehensiveVerifySlot, ())                                                                  \
    X(sendSetCalTimeSignal, sendFullCalibraSetCalTimeSignal, setFullCalibrationCalTimeSlot, (uint))                 \
    X(sendDefaultSignal, sendFullCalibraDefaultSignal, setFullCalibrationDefaultSlot, ())                           \
    X(sendSetBlackbodyTempSignal, sendFullCalibraSetBlackbodyTempSignal, setFullCalibrationBlackbodyTempSlot,       \
      (int, int))

// Full calibration requests the live page serves, since they need its rules:
// page signal, module signal, live page slot, parameters.
#define CALIDRA_FULLCAL_PAGE_REQUESTS(X)                                                                     \
    X(sendSetCalibrateRectSignal, sendFullCalibraSetCalibrateRectSignal, setFullCalibrationGenerateRectSlot, \
      (int, int))                                                                                            \
    X(sendSaveCalibrateRectSignal, sendFullCalibraSaveCalibrateRectSignal,                                   \
      setFullCalibrationCalibrateRectRequestSlot, ())

// The worker's full calibration answers: worker signal, module signal, page
// slot, parameters.
#define CALIDRA_FULLCAL_ANSWERS(X)                                                                                    \
    X(sendFullCalibrationCollectConfigRetSignal, sendFullCalibraSetCollectConfigRetSignal, setCollectConfigRetSlot,   \
      (bool))                                                                                                         \
    X(sendFullCalibrationPodEnableRetSignal, sendFullCalibraSetPodEnableRetSignal, setPodEnableRetSlot, (bool))       \
    X(sendFullCalibrationPodEnableGetRetSignal, sendFullCalibraGetPodEnableRetSignal, getPodEnableRetSlot,           \
      (bool, uint))                                                                                                   \
    X(sendFullCalibrationSaveConfigRetSignal, sendFullCalibraSaveConfigRetSignal, saveConfigRetSlot, (bool))          \
    X(sendFullCalibrationCalibrateRectRetSignal, sendFullCalibraSaveCalibrateRectRetSignal, saveCalibrateRectRetSlot, \
      (bool))                                                                                                         \
    X(sendFullCalibrationCollectRetSignal, sendFullCalibraCollectRetSignal, collectRetSlot, (bool))                   \
    X(sendFullCalibrationCalibrateRetSignal, sendFullCalibraCalibrateRetSignal, calibrateRetSlot, (bool))             \
    X(sendFullCalibrationSingleGearVerifyRetSignal, sendFullCalibraSingleGearVerifyRetSignal,                        \
      singleGearVerifyRetSlot, (bool))                                                                                \
    X(sendFullCalibrationComprehensiveVerifyRetSignal, sendFullCalibraComprehensiveVerifyRetSignal,                  \
      comprehensiveVerifyRetSlot, (bool))                                                                             \
    X(sendFullCalibrationSetCalTimeRetSignal, sendFullCalibraSetCalTimeRetSignal, setCalTimeRetSlot, (bool))          \
    X(sendFullCalibrationDefaultRetSignal, sendFullCalibraDefaultRetSignal, defaultRetSlot, (bool))                   \
    X(sendFullCalibrationBlackbodyTempRetSignal, sendFullCalibrationBlackbodyTempRetSignal, setBlackbodyTempRetSlot,  \
      (bool))

// Second calibration requests the worker serves: signal, worker slot,
// parameters.
#define CALIDRA_SECCAL_REQUESTS(X)                                                             \
    X(sendSecCalibraInitSignal, setSecondCalibrationInitSlot, ())                              \
    X(sendGetBalancedStateSignal, getBalancedStateSlot, ())                                    \
    X(sendSetCalibrationRectSignal, setSecCalibrationRectSlot, ())                             \
    X(sendCalibrateSignal, setSecCalibrateSlot, (int))                                         \
    X(sendGetCalibrationResultSignal, getSecCalibrationResultSlot, ())                         \
    X(sendSetCalibrationTimeSignal, setSaveSecCalibrationTimeSlot, ())                         \
    X(sendSetCalibrationDefaultSignal, setSecCalibrationDefalutSlot, ())                       \
    X(sendGetCalibraProgSignal, getSecCalibraProgSlot, ())                                     \
    X(sendSetCalibrationBlackbodyTempSignal, setSecCalibrationBlackbodyTempSlot, (int, int))

// Second calibration requests the live page serves: signal, live page slot,
// parameters. The live rules give way to the calibration boxes only once
// the camera took them: the live page takes the worker's answer itself.
#define CALIDRA_SECCAL_PAGE_REQUESTS(X)                                        \
    X(sendSaveCalibrationRectSignal, setSaveSecCalibrationRectRequestSlot, ()) \
    X(sendUpdateRulesParamsSignal, setUpdateRulesParamsSlot, ())

// The worker's second calibration answers: signal, page slot, parameters.
#define CALIDRA_SECCAL_ANSWERS(X)                                                              \
    X(sendGetBalancedStateRetSignal, getBalancedStateRetSlot, (bool, int))                     \
    X(sendSetCalibrationRectRetSignal, setCalibrationRectRetSlot, (bool, const USBSDK_Rules&)) \
    X(sendCalibrateRetSignal, setCalibrateRetSlot, (bool))                                     \
    X(sendSaveCalibrationRectRetSignal, setSaveCalibrationRectRetSlot, (bool))                 \
    X(sendGetCalibrationResultRetSignal, setGetCalibrationResultRetSlot,                       \
      (bool, const USBSDK_TemperatureCalibraResult&))                                          \
    X(sendSaveSecCalibraTimeRetSignal, setSaveCalibrationTimeRetSlot, (bool))                  \
    X(sendSetCalibrationDefaultRetSignal, setCalibrationDefalutRetSlot, (bool))                \
    X(sendGetCalibraProgRetSignal, getCalibraProgRetSlot, (bool, int))                         \
    X(sendSecCalibrationBlackbodyTempRetSignal, setCalibrationBlackbodyTempRetSlot, (bool))    \
    X(sendSecCalibraInitRetSignal, setSecondCalibrationInitRetSlot, (bool))

// Gain-mode page requests: signal, worker slot, parameters.
#define CALIDRA_GAINPAGE_REQUESTS(X)                                \
    X(sendGetGainModeSignal, getGainModeSlot, ())                   \
    X(sendSetGainModeSignal, setGainModeSlot, (int))                \
    X(sendSaveGainModeSignal, setSaveImageParamSlot, ())            \
    X(sendGetLowTempTwoGearSignal, getLowTempTwoGearSlot, ())       \
    X(sendSetLowTempTwoGearSignal, setLowTempTwoGearSlot, (int, int))

// The worker's answers the gain-mode page takes straight from the module:
// signal, page slot, parameters. A gain-mode write result goes through the
// module's own slot instead, and a read result to the module's slot too.
#define CALIDRA_GAINPAGE_ANSWERS(X)                                               \
    X(sendGetGainModeRetSignal, getGainModeRetSlot, (bool, int))                  \
    X(sendSaveImageParamRetSignal, setSaveImageParamRetSlot, (bool))              \
    X(sendGetLowTempTwoGearRetSignal, getLowTempTwoGearRetSlot, (bool, int, int)) \
    X(sendSetLowTempTwoGearRetSignal, setLowTempTwoGearRetSlot, (bool))
