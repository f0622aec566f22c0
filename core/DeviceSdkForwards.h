// The members of DeviceSdkWrapper that only forward to the camera layer:
// X(name, parameters, arguments) calls USBSDK_<name> arguments and reports
// a non-zero result as true. Grouped by the shape of the camera call.
#pragma once

// Each entry is X(name, parameter list, argument list): both lists are parenthesised so that their
// commas pass as one macro argument, and the expansion can paste them straight in as a signature
// and as the call USBSDK_<name> arguments. The argument list must name the parameters in the same
// order, or the forward compiles against the wrong camera argument. To add a camera call, add one
// line ending in a backslash. Notes inside the list must be block comments, because a line comment
// would take the spliced next entry with it. A call whose integer result matters goes in
// CALIDRA_SDK_INT_FORWARDS instead.
#define CALIDRA_SDK_FORWARDS(X)                                                                                 \
    /* no argument */                                                                                           \
    X(Connect, (), ())                                                                                          \
    X(OpenThermalFunction, (), ())                                                                              \
    X(SetBackgroundFFC, (), ())                                                                                 \
    X(ShutterCorrect, (), ())                                                                                   \
    X(SetClearDataCollect, (), ())                                                                              \
    X(Reboot, (), ())                                                                                           \
    X(FactoryDefault, (), ())                                                                                   \
    X(SaveDevImageParam, (), ())                                                                                \
    X(SetTemperatureCalibrationTime, (), ())                                                                    \
    X(SetRefrigerationAutoFocus, (), ())                                                                        \
    X(SetAutoRemoveBadPixels, (), ())                                                                           \
    X(SetTemperatureCalibrationDefault, (), ())                                                                 \
    X(SetClearAutoRemovedBadPixels, (), ())                                                                     \
    X(SetFullCalibrationCalibrate, (), ())                                                                      \
    X(SetFullCalibrationCollect, (), ())                                                                        \
    X(SetFullCalibrationComprehensiveVerify, (), ())                                                            \
    X(SetFullCalibrationDefault, (), ())                                                                        \
    X(SetFullCalibrationSaveConfig, (), ())                                                                     \
    X(SetFullCalibrationSingleGearVerify, (), ())                                                               \
    X(SFFCCollect, (), ())                                                                                      \
    X(TemperatureCalibrationInit, (), ())                                                                       \
    X(GetDeviceType, (), ())                                                                                    \
    X(SaveBadPixel, (), ())                                                                                     \
    /* one argument */                                                                                          \
    X(GetTemperatureCalibrationResult, (USBSDK_TemperatureCalibraResult * result), (result))                    \
    X(GetTemperatureCalibrationBalancedState, (int* state), (state))                                            \
    X(GetAutoTemperatureCalibrationProgress, (int* progress), (progress))                                       \
    X(GetColor, (int* palette), (palette))                                                                      \
    X(GetRefrigerationFocusMode, (int* mode), (mode))                                                           \
    X(GetFullCalibrationPodEnable, (unsigned int* on), (on))                                                    \
    X(GetFullCalibrationCollectConfig, (USBSDK_FullCalibrationCollectConfig * config), (config))                \
    X(GetFullCalibrationCollectTable, (USBSDK_FullCalibrationCollectTable * table), (table))                    \
    X(GetGainMode, (int* mode), (mode))                                                                         \
    X(GetIsothermParams, (USBSDK_IsothermParams * params), (params))                                            \
    X(GetNUCBackup, (const char* path), (path))                                                                 \
    X(GetNewDataCollect, (USBSDK_NewRadiometryDataAutoCollectParam * record), (record))                         \
    X(GetOutputMode, (int* mode), (mode))                                                                       \
    X(GetSFFCEnable, (unsigned char* enable), (enable))                                                         \
    X(GetDeviceSuperResMode, (int* on), (on))                                                                   \
    X(ThermalBalanceCheck, (int* state), (state))                                                               \
    X(GetThermalRawDataType, (int* type), (type))                                                               \
    X(GetTwoSFFCEnvironment, (int* environment), (environment))                                                 \
    X(SetAutoTemperatureCalibration, (int state), (state))                                                      \
    X(SetTemperatureCalibrationRECT, (USBSDK_Rules * rules), (rules))                                           \
    X(SetColor, (int palette), (palette))                                                                       \
    X(SetRefrigerationContinuousFocus, (int direction), (direction))                                            \
    X(SetRefrigerationContinuousZoom, (int direction), (direction))                                             \
    X(SetRefrigerationFocusMode, (int mode), (mode))                                                            \
    X(SetFullCalibrationCalTime, (unsigned int minutes), (minutes))                                             \
    X(SetFullCalibrationCollectMode, (unsigned int mode), (mode))                                               \
    X(SetFullCalibrationPodEnable, (unsigned int on), (on))                                                     \
    X(SetGainMode, (int mode), (mode))                                                                          \
    X(SetOutputMode, (int mode), (mode))                                                                        \
    X(SetRefrigerationFocus, (int direction), (direction))                                                      \
    X(SetRefrigerationZoom, (int direction), (direction))                                                       \
    X(SetDeviceSuperResMode, (int on), (on))                                                                    \
    X(SetThermalRawDataType, (int type), (type))                                                                \
    X(SetCommonTemperParam, (const USBSDK_CommonTemperParam* params), (params))                                 \
    X(SetFactoryMode, (int mode), (mode))                                                                       \
    X(SetThermalLog, (int enable), (enable))                                                                    \
    X(GetThermalLogError, (int* error), (error))                                                                \
    X(GetIsothermValue, (USBSDK_IsothermValue * value), (value))                                                \
    X(GetCommonTemperParam, (USBSDK_GlobalTemperParam * block), (block))                                        \
    /* two arguments */                                                                                         \
    X(GetBadPixelCols, (int* cols, int capacity, int* count), (cols, capacity, count))                          \
    X(GetHotAndColdPointSwitch, (int type, unsigned char* on), (type, on))                                      \
    X(GetCrossCursorParams, (int* enable, int* colour), (enable, colour))                                       \
    X(GetLowTemperatureTwoGear, (int* automatic, int* gear), (automatic, gear))                                 \
    X(GetMaterialsPartNumber, (char* buf, int size), (buf, size))                                               \
    X(GetPartNumber, (char* buf, int size), (buf, size))                                                        \
    X(SetBadPixelCols, (const int* cols, int count), (cols, count))                                             \
    X(SetHotAndColdPointSwitch, (int type, int on), (type, on))                                                 \
    X(SetCrossCursorParams, (int enable, int colour), (enable, colour))                                         \
    X(SetLowTemperatureTwoGear, (int automatic, int gear), (automatic, gear))                                   \
    X(NUCBlackOperator, (int step, int* rate), (step, rate))                                                    \
    X(SetDevicePart, (const char* text, int len), (text, len))                                                  \
    X(GetDeviceName, (char* buf, int size), (buf, size))                                                        \
    X(GetDevResolution, (int* width, int* height), (width, height))                                             \
    X(SetDeviceConnectType, (int type, int reserved), (type, reserved))                                         \
    X(UniformCheck, (float threshold, float* measured), (threshold, measured))                                  \
    X(ThermalTemperCorrect, (float threshold, float* value), (threshold, value))                                \
    /* three and more arguments */                                                                              \
    X(GetBadPixels, (int* rows, int* cols, int capacity, int* count), (rows, cols, capacity, count))            \
    X(GetNUCSaveCountAndTime, (unsigned int* time, unsigned int* count, int record), (time, count, record))     \
    X(GetSFFCSaveCountAndTime, (unsigned int* time, unsigned int* count, int record), (time, count, record))    \
    X(SetBadPixels, (const int* rows, const int* cols, int count), (rows, cols, count))                         \
    X(SetNUCSaveCountAndTime, (unsigned int time, unsigned int count, int record), (time, count, record))       \
    X(SetSFFCSaveCountAndTime, (unsigned int time, unsigned int count, int record), (time, count, record))      \
    X(SetProDebug,                                                                                              \
      (int cmdId, const unsigned char* send, int sendLen, int* status, unsigned char* reply, int replyCapacity, \
       int* replyLen),                                                                                          \
      (cmdId, send, sendLen, status, reply, replyCapacity, replyLen))                                           \
    /* one float */                                                                                             \
    X(SetDeviceThermalDistance, (float metres), (metres))                                                       \
    /* a record by value */                                                                                     \
    X(SetIsothermParams, (USBSDK_IsothermParams params), (params))                                              \
    X(SetTemperatureCalibrationBlackBodyTemp, (USBSDK_BlackBodyTemp temps), (temps))                            \
    X(SetDeviceThermalRules, (USBSDK_Rules rules), (rules))                                                     \
    X(SetFullCalibrationRECT, (USBSDK_Rules rules), (rules))                                                    \
    X(SetSaveTemperatureCalibrationRECT, (USBSDK_Rules rules), (rules))                                         \
    X(SetIsothermValue, (USBSDK_IsothermValue value), (value))                                                  \
    X(SetThermalRules, (USBSDK_Rules rules), (rules))

// Members that return the camera layer's integer unchanged.
#define CALIDRA_SDK_INT_FORWARDS(X)                                                    \
    X(CollectTemperDrift, (int threshold), (threshold))                                \
    X(GetTemperDriftCollectResult, (unsigned char* status, int* rise), (status, rise)) \
    X(GetTemperDriftDataAndCounts, (USBSDK_TemperDriftRecord * record), (record))      \
    X(GetTemperDriftThreshold, (int* value), (value))                                  \
    X(GetTemperDriftSwitch, (int* on), (on))                                           \
    X(SetTemperDriftSwitch, (int on), (on))                                            \
    X(SaveTemperDrift, (USBSDK_TemperDriftRecord record), (record))                    \
    X(CheckTemperDrift, (), ())
