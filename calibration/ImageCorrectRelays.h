// What the image correction module carries between its pages, the live
// page's device-command worker and the live video window, as lists the
// module and the live page both connect by. Each entry names the signal
// (the same name on page, module and worker), the slot at the far end and
// the signal's parameter types in parentheses: the temperature-drift
// requests and answers share their names and differ only in these.
#pragma once

// Strips the parentheses of a parameter list: CALIDRA_PARAMS (int, int).
#define CALIDRA_PARAMS(...) __VA_ARGS__

// Requests of the gain-mode and two-gear group of the NUC and shutterless
// pages: signal, worker slot, parameters.
#define CALIDRA_CORRECTION_GAIN_REQUESTS(X)                        \
    X(sendSetGainModeSignal, setGainModeSlot, (int))               \
    X(sendGetLowTempTwoGearSignal, getLowTempTwoGearSlot, ())      \
    X(sendSetLowTempTwoGearSignal, setLowTempTwoGearSlot, (int, int))

// Requests of the NUC page.
#define CALIDRA_NUC_REQUESTS(X)                                                          \
    X(sendGetNUCBasicParamsSignal, getNUCBasicParamsSlot, ())                            \
    X(sendGetNUCSaveTimeAndCountSignal, getNUCSaveTimeAndCountSlot, ())                  \
    X(sendSetNUCSaveTimeAndCountSignal, setNUCSaveTimeAndCountSlot, (uint, uint, int))   \
    X(sendStartNUCCollectSignal, setNUCBlackOperationSlot, (int))                        \
    X(sendGetThermalEquilibriumSignal, getThermalEquilibriumSlot, ())

// Requests of the shutterless page.
#define CALIDRA_SFFC_REQUESTS(X)                                                          \
    X(sendGetSFFCBasicParamsSignal, getSFFCBasicParamsSlot, ())                           \
    X(sendGetSFFCEnableSignal, getSFFCEnableSlot, ())                                     \
    X(sendSetSFFCEnableSignal, setSFFCEnableSlot, (int))                                  \
    X(sendGetSFFCSaveTimeAndCountSignal, getSFFCSaveTimeAndCountSlot, ())                 \
    X(sendSetSFFCSaveTimeAndCountSignal, setSFFCSaveTimeAndCountSlot, (uint, uint, int))  \
    X(sendStartSFFCCollectSignal, setSFFCCollectSlot, ())                                 \
    X(sendAutoRemoveBadPixelSignal, setAutoRemoveBadPixelSlot, ())                        \
    X(sendClearBadPixelSignal, setClearBadPixelSlot, ())                                  \
    X(sendGetTwoSFFCEnvironmentSignal, setGetTwoSFFCEnvironmentSlot, ())

// Requests of the temperature-drift page.
#define CALIDRA_DELTAB_REQUESTS(X)                                                     \
    X(sendGetTemperDriftSwitchSignal, getTemperDriftSwitchSlot, ())                    \
    X(sendGetDeltaBThresholdSignal, getDeltaBThresholdSlot, ())                        \
    X(sendGetDeltaBTimeAndCountSignal, getDeltaBTimeAndCountSlot, ())                  \
    X(sendGetDeltaBResultSignal, getDeltaBResultSlot, ())                              \
    X(sendSetDeltaBSwitchSignal, setDeltaBSwitchSlot, (int))                           \
    X(sendCollectDeltaBSignal, collectDeltaBSlot, (int))                               \
    X(sendSaveDeltaBCountAndTimeSignal, saveDeltaBTimeAndCountSlot, (uint, uint))      \
    X(sendCheckDeltaBResultSignal, checkDeltaBResultSlot, ())

// Requests of the bad-pixel page to the worker.
#define CALIDRA_DPC_REQUESTS(X)                                                                           \
    X(sendGetALLBadColsSignal, getAllBadColsSlot, ())                                                     \
    X(sendGetALLBadPixelsSignal, getAllBadPixelsSlot, ())                                                 \
    X(sendSetAllBadPixelsSignal, setAllBadPixelsSlot, (const QVector<int>&, const QVector<int>&, int))    \
    X(sendSetAllBadColsSignal, setAllBadColsSlot, (const QVector<int>&, int))                             \
    X(sendSaveAllBPSignal, setSaveAllBPSlot, ())

// The worker's gain-mode and two-gear answers: signal, slot of the NUC and
// the shutterless page, parameters.
#define CALIDRA_CORRECTION_GAIN_ANSWERS(X)                                       \
    X(sendGetGainModeRetSignal, getGainModeRetSlot, (bool, int))                 \
    X(sendSetGainModeRetSignal, setGainModeRetSlot, (bool, int))                 \
    X(sendGetLowTempTwoGearRetSignal, getLowTempTwoGearRetSlot, (bool, int, int)) \
    X(sendSetLowTempTwoGearRetSignal, setLowTempTwoGearRetSlot, (bool))

// The worker's answers to the NUC page.
#define CALIDRA_NUC_ANSWERS(X)                                                                       \
    X(sendGetNUCBasicParamsRetSignal, getNUCBaiscParamsRetSlot, ())                                   \
    X(sendGetNUCSaveTimeAndCountRetSignal, getNUCSaveTimeAndCountRetSlot, (bool, uint, uint, int))   \
    X(sendSetNUCSaveTimeAndCountRetSignal, setNUCSaveTimeAndCountRetSlot, (bool, uint, uint))        \
    X(sendNUCBlackOneOperationSignal, setNUCBlackOneOperationRetSlot, (bool))                        \
    X(sendNUCBlackTwoOperationSignal, setNUCBlackTwoOperationRetSlot, (bool, int))                   \
    X(sendGetThermalEquilibriumRetSignal, getThermalEquilibriumRetSlot, (bool, int))

// The worker's answers to the shutterless page.
#define CALIDRA_SFFC_ANSWERS(X)                                                                        \
    X(sendGetSFFCBasicParamsRetSignal, getSFFCBaiscParamsRetSlot, ())                                   \
    X(sendGetSFFCEnableRetSignal, getSFFCEnableRetSlot, (bool, bool))                                  \
    X(sendSetSFFCEnableRetSignal, setSFFCEnableRetSlot, (bool))                                        \
    X(sendGetSFFCSaveTimeAndCountRetSignal, getSFFCSaveTimeAndCountRetSlot, (bool, uint, uint, int))   \
    X(sendSetSFFCSaveTimeAndCountRetSignal, setSFFCSaveTimeAndCountRetSlot, (bool, uint, uint))        \
    X(sendStartSFFCCollectRetSignal, setStartSFFCCollectRetSlot, (bool))                               \
    X(sendAutoRemoveBadPixelRetSignal, autoRemoveBadPixelRetSlot, (bool))                              \
    X(sendClearBadPixelRetSignal, clearBadPixelRetSlot, (bool))                                        \
    X(sendGetTwoSFFCEnvironmentRetSignal, setGetTwoSFFCEnvironmentRetSlot, (bool, int))

// The worker's answers to the temperature-drift page.
#define CALIDRA_DELTAB_ANSWERS(X)                                                           \
    X(sendGetTemperDriftSwitchSignal, getTemperDriftSwitchRetSlot, (bool, int))             \
    X(sendGetDeltaBThresholdSignal, getDeltaBThresholdRetSlot, (bool, int))                 \
    X(sendGetDeltaBTimeAndCountSignal, getDeltaBTimeAndCountRetSlot, (bool, uint, uint))    \
    X(sendGetDeltaBResultSignal, getDeltaBResultRetSlot, (bool, uchar, int))                \
    X(sendSetDeltaBSwitchSignal, setDeltaBSwitchRetSlot, (bool))                            \
    X(sendCollectDeltaBSignal, collectDeltaBRetSlot, (bool))                                \
    X(sendSaveDeltaBCountAndTimeSignal, saveDeltaBTimeAndCountRetSlot, (bool))              \
    X(sendCheckDeltaBResultSignal, checkDeltaBResultRetSlot, (bool))

// The worker's answers to the bad-pixel page.
#define CALIDRA_DPC_ANSWERS(X)                                                                                    \
    X(sendGetAllBadColsRetSignal, getAllBadColsRetSlot, (bool, int, const QVector<int>&))                         \
    X(sendGetAllBadPixelsRetSignal, getAllBadPixelsRetSlot, (bool, int, const QVector<int>&, const QVector<int>&)) \
    X(sendSetAllBadPixelsRetSignal, setAllBadPixelsRetSlot, (bool))                                               \
    X(sendSetAllBadColsRetSignal, setAllBadColsRetSlot, (bool))                                                   \
    X(sendSaveAllBadSetRetSignal, setSaveAllBadSetRetSlot, (bool))

// From the live video window to the bad-pixel page: signal, page slot.
#define CALIDRA_DPC_WINDOW_NOTICES(X)                                  \
    X(sendAddBadPixelSignal, setAddBadPixelSlot, (int, int))           \
    X(sendDeleteBadPixelSignal, setDeleteBadPixelSlot, (int, int))     \
    X(sendClearBadPixelsSignal, setClearBadPixelsSlot, ())             \
    X(sendAddBadColSignal, setAddBadColSlot, (int))                    \
    X(sendDeleteBadColSignal, setDeleteBadColSlot, (int))              \
    X(sendClearBadColsSignal, setClearBadColsSlot, ())                 \
    X(sendHighlightBadPixelSignal, setHighlightBadPixelSlot, (int))    \
    X(sendHighlightBadColSignal, setHighlightBadColSlot, (int))

// From the bad-pixel page to the live video window: signal, window slot.
#define CALIDRA_DPC_TABLE_NOTICES(X)                                                   \
    X(sendHighlightTableBadPixelSignal, setHighlightTableBadPixelSlot, (int))          \
    X(sendHighlightTableBadColSignal, setHighlightTableBadColSlot, (int))              \
    X(sendTableDeleteBadPixelSignal, setTableDeleteBadPixelSlot, (int))                \
    X(sendTableDeleteBadColSignal, setTableDeleteBadColSlot, (int))                    \
    X(sendTableDeleteAllBadPixelsSignal, setTableDeleteAllBadPixelsSlot, ())           \
    X(sendTableDeleteAllBadColsSignal, setTableDeleteAllBadColsSlot, ())
