// What the advanced page carries between its sub-pages and its own
// device-command worker, as lists the page connects by. Each entry names the
// page's signal, the worker's slot and the signal's parameter types in
// parentheses (requests), or the worker's signal, the page's slot and the
// parameter types (answers). The bad-pixel and temperature-drift pairs are
// those of the image correction module.
#pragma once

#include "calibration/ImageCorrectRelays.h"

// Requests of the blackbody correction dialog besides its drift requests.
#define CALIDRA_NUCDLG_REQUESTS(X)                                                        \
    X(sendGetNUCBasicParamsSignal, getNUCBasicParamsSlot, ())                             \
    X(sendGetSFFCEnableSignal, getSFFCEnableSlot, ())                                     \
    X(sendSetSFFCEnableSignal, setSFFCEnableSlot, (int))                                  \
    X(sendGetSFFCSaveTimeAndCountSignal, getSFFCSaveTimeAndCountSlot, ())                 \
    X(sendGetNUCSaveTimeAndCountSignal, getNUCSaveTimeAndCountSlot, ())                   \
    X(sendGetGainModeSignal, getGainModeSlot, ())                                         \
    X(sendGetLowTempTwoGearSignal, getLowTempTwoGearSlot, ())                             \
    X(sendStartSFFCCollectSignal, setSFFCCollectSlot, ())                                 \
    X(sendStartNUCCollectSignal, setNUCBlackOperationSlot, (int))                         \
    X(sendSetSFFCSaveTimeAndCountSignal, setSFFCSaveTimeAndCountSlot, (uint, uint, int))  \
    X(sendSetNUCSaveTimeAndCountSignal, setNUCSaveTimeAndCountSlot, (uint, uint, int))    \
    X(sendGetTwoSFFCEnvironmentSignal, setGetTwoSFFCEnvironmentSlot, ())

// The worker's answers to the blackbody correction dialog besides the drift
// answers.
#define CALIDRA_NUCDLG_ANSWERS(X)                                                                      \
    X(sendGetNUCBasicParamsRetSignal, getNUCBaiscParamsRetSlot, ())                                     \
    X(sendGetSFFCEnableRetSignal, getSFFCEnableRetSlot, (bool, bool))                                  \
    X(sendSetSFFCEnableRetSignal, setSFFCEnableRetSlot, (bool))                                        \
    X(sendGetSFFCSaveTimeAndCountRetSignal, getSFFCSaveTimeAndCountRetSlot, (bool, uint, uint, int))   \
    X(sendGetNUCSaveTimeAndCountRetSignal, getNUCSaveTimeAndCountRetSlot, (bool, uint, uint, int))     \
    X(sendGetGainModeRetSignal, getGainModeRetSlot, (bool, int))                                       \
    X(sendGetLowTempTwoGearRetSignal, getLowTempTwoGearRetSlot, (bool, int, int))                      \
    X(sendStartSFFCCollectRetSignal, setStartSFFCCollectRetSlot, (bool))                               \
    X(sendNUCBlackOneOperationSignal, setNUCBlackOneOperationRetSlot, (bool))                          \
    X(sendNUCBlackTwoOperationSignal, setNUCBlackTwoOperationRetSlot, (bool, int))                     \
    X(sendSetSFFCSaveTimeAndCountRetSignal, setSFFCSaveTimeAndCountRetSlot, (bool, uint, uint))        \
    X(sendSetNUCSaveTimeAndCountRetSignal, setNUCSaveTimeAndCountRetSlot, (bool, uint, uint))          \
    X(sendGetTwoSFFCEnvironmentRetSignal, setGetTwoSFFCEnvironmentRetSlot, (bool, int))

// Requests of the factory settings page.
#define CALIDRA_OTHERSETTINGS_REQUESTS(X)                                          \
    X(sendGetPartNumberSignal, getPartNumberSlot, ())                              \
    X(sendSetPartNumberSignal, setPartNumberSlot, (QByteArray, int))               \
    X(sendSetDeviceRulesSignal, setDeviceRulesSlot, (USBSDK_Rules))                \
    X(sendSetDeviceParamsSignal, setDeviceParamsSlot, (float))                     \
    X(sendGetDeviceInformationSignal, getAdvanceDeviceInformationSlot, ())         \
    X(sendSetCVBSSpotsSignal, setCVBSSpotsSlot, (int, int))                        \
    X(sendGetCVBSSpotsSignal, getCVBSSpotsSlot, ())                                \
    X(sendNUCBackupSignal, setNUCBackupSlot, (QString))

// The worker's answers to the factory settings page.
#define CALIDRA_OTHERSETTINGS_ANSWERS(X)                                                             \
    X(sendGetPartNumberRetSignal, getPartNumberRetSlot, (bool, QByteArray))                          \
    X(sendSetPartNumberRetSignal, setPartNumberRetSlot, (bool))                                      \
    X(sendSetDeviceRulesRetSignal, setDeviceRulesRetSlot, (bool))                                    \
    X(sendSetDeviceParamsRetSignal, setDeviceParamsRetSlot, (bool))                                  \
    X(sendGetAdvanceDeviceInformationRetSignal, getDeviceInformationRetSlot, (bool, DeviceInformation)) \
    X(sendSetCVBSSpotsRetSignal, setCVBSSpotsRetSlot, (bool))                                        \
    X(sendGetCVBSSpotsRetSignal, getCVBSSpotsRetSlot, (bool, int, int))                              \
    X(sendNUCBackupRetSignal, setNUCBackupRetSlot, (bool))

// The protocol debug page's one request and its answer.
#define CALIDRA_PRODEBUG_REQUESTS(X) X(sendProDebugCommandSignal, setSendProDebugCommandSlot, (ProDebugCmdInfo))
#define CALIDRA_PRODEBUG_ANSWERS(X) \
    X(sendProDebugCommandRetSignal, setSendProDebugCommandRetSlot, (ProDebugCmdInfo))

// Requests of the data collection page.
#define CALIDRA_DATACOLLECT_REQUESTS(X)                         \
    X(sendStartCollectSignal, startDataCollectSlot, (int))      \
    X(sendStopCollectSignal, stopDataCollectSlot, ())           \
    X(sendGetCollectDataSignal, getNewDataCollectSlot, (uint))  \
    X(sendClearCollectSignal, clearDataCollectSlot, ())

// The worker's answers to the data collection page.
#define CALIDRA_DATACOLLECT_ANSWERS(X)                                          \
    X(sendStartDataCollectRetSignal, setStartCollectRet, (bool))                \
    X(sendStopDataCollectRetSignal, setStopCollectRet, (bool))                  \
    X(sendGetNewDataCollectRetSignal, setCollectDataRet, (bool, DataCollectPage)) \
    X(sendClearDataCollectRetSignal, setClearCollectRet, (bool))
