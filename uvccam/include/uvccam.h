// uvccam: the maker's USB thermal cameras for a host program. A camera is a
// composite USB device: a UVC video interface (V4L2 capture) and a serial
// port carrying the camera's command bytes. Plain C functions; results
// marked "byte" are 1 for success and 0 for failure.
//
// Order of calls: GetUsbDeviceNum; per camera OpenUSBCam, InitUSBCam,
// RegisterUSBStreamCallBack; frames arrive on the callback; CloseUSBStreaming
// and CloseUSBCam; UinitUSBCam once at the end. The exports may be called
// from several threads; one camera's sends (and its receives) run one at a
// time.
//
// Logging goes to KVLog ("libKVLog.so", or the path in UVCCAM_KVLOG), loaded
// at the first OpenUSBCam or InitUSBCam; without it nothing is logged.
// UVCCAM_TRACE=1 writes the debug traces to standard error. The library
// opens no window and writes no file.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(UVCCAM_BUILDING)
#define UVCCAM_API __attribute__((visibility("default")))
#else
#define UVCCAM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// One camera as discovery found it, 532 bytes, little-endian. The host owns
// the records; it hands one back to OpenUSBCam (by pointer) and InitUSBCam
// (by value).
typedef struct USBCamDeviceInfo {
    int32_t nCamID;          // 0-based index in discovery order; the camera's id in every call
    int32_t nDeviceKind;     // 1, 3 or 2: which of the three camera models matched
    int32_t nComPort;        // the serial port's number ("ttyACMn" n + 101, "ttyUSBn" n + 1, ...)
    uint32_t nUniqueId;      // id of the USB device (hash of its place on the bus), never 0
    char szName[64];         // the serial port's device path, NUL-terminated
    char reserved[192];      // never written by the library
    char szLocation[256];    // "Port_#0003.Hub_#0002", NUL-terminated; left as it was when unknown
    int32_t bSkipUsbCheck;   // set by the host: with nUniqueId 0, OpenUSBCam opens the port unchecked
} USBCamDeviceInfo;

// A frame: width and height as handed (exchanged for orientation 1 and 2),
// UYVY bytes (2 a pixel, rows packed), byte count = width * height * 2, and
// the host's user pointer and extra value. Runs on the camera's capture
// thread; the frame is the library's and valid only during the call. The
// callback may call CloseUSBStreaming or RegisterUSBStreamCallBack for its
// own camera, but not CloseUSBCam or UinitUSBCam.
typedef void (*USBStreamCallBack)(int width, int height, unsigned char* frame, int length, void* user, int extra);

// Discovers the attached cameras and writes one record a camera into list,
// at most 64. *count = records written. 1 when at least one was found.
UVCCAM_API unsigned char GetUsbDeviceNum(int* count, USBCamDeviceInfo* list);
// As GetUsbDeviceNum with room for capacity records; with a null list or a
// capacity of 0 only *count is written (the number of cameras found).
UVCCAM_API unsigned char GetUsbDeviceNumEx(int* count, USBCamDeviceInfo* list, int capacity);

// Opens the camera's serial port; the first success for an id enters the
// camera in the library's table (it stays there until UinitUSBCam).
UVCCAM_API unsigned char OpenUSBCam(USBCamDeviceInfo* record);
// Starts the camera's video at width x height (UYVY); reserved is stored
// only; orientation 1 or 2 hands frames with width and height exchanged.
// 0 success, -1 failure. A running video is stopped first.
UVCCAM_API int InitUSBCam(USBCamDeviceInfo record, int width, int height, int reserved, int orientation);
// Replaces the camera's frame callback. 2 success, -1 for an unknown id.
UVCCAM_API int RegisterUSBStreamCallBack(int camId, USBStreamCallBack callback, void* user, int extra);
// Clears the callback and stops the video; the result of the stop.
UVCCAM_API unsigned char CloseUSBStreaming(int camId);
// Closes the serial port and releases the video in the background; the id
// can be opened again.
UVCCAM_API void CloseUSBCam(int camId);
// Releases every camera and empties the table. Returns 0.
UVCCAM_API int UinitUSBCam(void);

// Video-processing properties 0..9: brightness, contrast, hue, saturation,
// sharpness, gamma, colour enable, white balance, backlight compensation,
// gain. Flags: 1 automatic, 2 manual. Need a running InitUSBCam.
UVCCAM_API unsigned char GetPropertyRang(int camId, int property, long* min, long* max, long* step, long* defaultValue,
                                         long* current);
UVCCAM_API unsigned char SetPropertyVaule(int camId, int property, long value, long flags);

// The camera's extension-unit control controlId. Get: *length in = room in
// buffer, out = bytes of the control; the control's own length must fit.
// Set: length must be the control's length. Need a running InitUSBCam.
UVCCAM_API unsigned char GetExtensionUnitProperty(int camId, int controlId, int* length, void* buffer);
UVCCAM_API unsigned char SetExtensionUnitProperty(int camId, int controlId, int length, void* buffer);

// Serial port. Send writes *length bytes, trying for about timeoutMs (at
// least once, in 1000 ms steps). Receive reads up to *length bytes into
// buffer (zeroed first), trying in 100 ms steps; *length = bytes read.
UVCCAM_API unsigned char SendDeviceData(int camId, const void* buffer, int* length, unsigned timeoutMs);
UVCCAM_API unsigned char RecvDeviceData(int camId, void* buffer, int* length, unsigned timeoutMs);

// Kept for hosts that call it: does nothing, returns 1.
UVCCAM_API unsigned char SetLogTrace(void);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(USBCamDeviceInfo) == 532, "USBCamDeviceInfo is 532 bytes");
static_assert(offsetof(USBCamDeviceInfo, nCamID) == 0, "nCamID at 0");
static_assert(offsetof(USBCamDeviceInfo, nDeviceKind) == 4, "nDeviceKind at 4");
static_assert(offsetof(USBCamDeviceInfo, nComPort) == 8, "nComPort at 8");
static_assert(offsetof(USBCamDeviceInfo, nUniqueId) == 12, "nUniqueId at 12");
static_assert(offsetof(USBCamDeviceInfo, szName) == 16, "szName at 16");
static_assert(offsetof(USBCamDeviceInfo, reserved) == 80, "reserved at 80");
static_assert(offsetof(USBCamDeviceInfo, szLocation) == 272, "szLocation at 272");
static_assert(offsetof(USBCamDeviceInfo, bSkipUsbCheck) == 528, "bSkipUsbCheck at 528");
#endif
