// The slots of QImageInfoExec, three families each described once.
// QImageInfoExec.h declares the slots from these tables and
// QImageInfoExec.cpp defines them; setWideDynamicSlot and the refresh are
// written out there. Every slot holds the worker's mutex for its whole body,
// emission included.
#pragma once

// X(slot, camera call, failure): writes the request's value to the camera as
// it stands. A refused value is told (failure, a source text of the
// QImageInfo context, with the camera's code) and the camera's values are
// read back into the pages; inside a restore the refusal is told with the
// restore's result and the read-back follows the restore.
#define CALIDRA_IMAGEINFO_SETS(X)                                                                                     \
    X(setBrightnessSlot, USBSDK_SetBrightness, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set brightness"))           \
    X(setContrastSlot, USBSDK_SetContrast, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set contrast"))                 \
    X(setSharpnessSlot, USBSDK_SetSharpness, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set sharpness"))              \
    X(setLCESlot, USBSDK_SetLCEValue, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set LCE"))                           \
    X(setLocalContrastSlot, USBSDK_SetLocalContrast, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set local contrast")) \
    X(setGlobalContrastSlot, USBSDK_SetGlobalContrast,                                                                \
      QT_TRANSLATE_NOOP("QImageInfo", "Failed to set global contrast"))                                               \
    X(setNoise2DSlot, USBSDK_SetNoise2D, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set Noise2D"))                    \
    X(setNoise3DSlot, USBSDK_SetNoise3D, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set Noise3D"))                    \
    X(setGainAutoSlot, USBSDK_SetGainAuto, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set auto gain"))                \
    X(setFFCModeSlot, USBSDK_SetFFCMode, QT_TRANSLATE_NOOP("QImageInfo", "Failed to set FFC mode"))

// X(slot, parameters, camera call, result signal): the call is an
// expression over the parameters whose non-zero value means success, made
// through the facade so that the page finds its code; the signal carries
// that success alone. Inside a restore a refusal is told with the
// restore's result as "Operate failed" with its code.
#define CALIDRA_IMAGEINFO_ACTIONS(X)                                                     \
    X(setSaveImageParamSlot, (), sdk().SaveDevImageParam(), sendSaveImageParamRetSignal) \
    X(setFFCSlot, (), sdk().ShutterCorrect(), sendFFCRetSignal)                          \
    X(setBackgroundFFCSlot, (), sdk().SetBackgroundFFC(), sendBackgroundFFCRetSignal)    \
    X(setPseudoIsothermSlot, (bool bEnable, short sMinLimit, short sMaxLimit),           \
      sdk().SetPseudoIsotherm(bEnable, sMinLimit, sMaxLimit), sendPseudoIsothermRetSignal)

// X(camera read, read signal, when): the refresh's reads with retries, in
// the order the camera is asked; a read that fails keeps its code with the
// facade under the call's name ("GetBrightness") for the page to tell. when is Always; Gate for the wide dynamic
// read, whose value decides the Gated reads: they are made only when it is
// non-zero, whether or not that read succeeded.
#define CALIDRA_IMAGEINFO_READS(X)                                   \
    X(USBSDK_GetBrightness, setBasicBrightnessSignal, Always)        \
    X(USBSDK_GetContrast, setBasicContrastSignal, Always)            \
    X(USBSDK_GetSharpness, setBasicSharpnessSignal, Always)          \
    X(USBSDK_GetWideDynamic, setBasicWideDynamicSignal, Gate)        \
    X(USBSDK_GetLocalContrast, setBasicLocalContrastSignal, Gated)   \
    X(USBSDK_GetGlobalContrast, setBasicGlobalContrastSignal, Gated) \
    X(USBSDK_GetNoise3D, setEnhanceNoise3DSignal, Always)            \
    X(USBSDK_GetNoise2D, setEnhanceNoise2DSignal, Always)            \
    X(USBSDK_GetGainAuto, setGainAutoSignal, Always)                 \
    X(USBSDK_GetFFCMode, setFFCModeSignal, Always)                   \
    X(USBSDK_GetFFCTime, setFFCTimeSignal, Always)
