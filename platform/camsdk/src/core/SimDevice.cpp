/*
 * Builds and maintains one simulated camera: a per-index default profile, checked profile edits,
 * saved and working copies of the integer settings, and the test knobs. reset() puts the parts
 * together in a fixed order, and beginSession() copies saved into working. After each change made
 * here, the profile integers and the FFC and frame timings are copied into atomics
 * (publishProfile, publishTimings), so that lock-free readers such as shutterClosed() see current
 * values without the state mutex. Knob and setting lookups by name go through tables built from
 * the same X-macro lists as the structs.
 */
#include "SimDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "SceneRecord.h"

namespace camsdk {

namespace {

constexpr int kIronRed = 6;  // a first connection shows a thermal palette

// snprintf with "%s" copies text without reading it as a format, cuts it to N-1 characters and
// always ends it with NUL. For example, an 8-byte field given "SIMCAM-V1.0.0" keeps "SIMCAM-".
template <size_t N>
void setText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text);
}

// True when a NUL lies within the first n bytes. setProfile needs this so that later "%s" and
// strnlen reads stop inside the field.
bool nulTerminated(const char* field, size_t n)
{
    return std::memchr(field, 0, n) != nullptr;
}

}  // namespace

SIMCAM_DeviceProfile SimDevice::defaultProfile(int index)
{
    SIMCAM_DeviceProfile p;
    // Zeroes padding and every field not set below.
    std::memset(&p, 0, sizeof p);
    // The text and port depend on index. For index 0 the results are "SimCam Thermal #1",
    // "SIM00000001" and port 3; for index 2 the port is 5.
    std::snprintf(p.name, sizeof p.name, "SimCam Thermal #%d", index + 1);
    std::snprintf(p.serial, sizeof p.serial, "SIM%08d", index + 1);
    setText(p.softwareVersion, "SIMCAM-V1.0.0");
    setText(p.partNumber, "SIM-PN-0001");
    setText(p.materialsPartNumber, "SIM-MPN-0001");
    p.port = 3 + index;
    p.streamFlag = 1;
    p.width = 640;
    p.height = 512;
    p.fps = 25;
    p.deviceType = 1;
    p.rawOutput = 1;
    p.redunType = 1;
    p.supportExtreme = p.supportLowTempTwoGear = p.supportTwoSFFC = p.supportDeltaB = p.supportNewColor = 1;
    p.supportIsp = p.supportIsothermMode = p.supportSuperRes = p.supportRawDataType = 1;
    // Uncooled, so factorySettings keeps ffcTime 360 and the FFC period counts seconds.
    p.refrigerated = p.supportRedunInfoFlip = 0;
    return p;
}

bool SimDevice::validFrameSize(int width, int height)
{
    // 640x512 passes. 641x512 (odd width) and 1280x1025 fail.
    return width >= 16 && width <= 1280 && width % 2 == 0 && height >= 16 && height <= 1024;
}

SimDevice::Settings SimDevice::factorySettings(bool refrigerated)
{
    Settings s;
    // The Settings member initializers carry the factory values. Only ffcTime changes: 60 instead
    // of 360.
    if (refrigerated) s.ffcTime = 60;  // minutes on a cooled camera
    return s;
}

void SimDevice::reset(int index, const SimOptions& options)
{
    index_ = index;
    profile_ = defaultProfile(index);
    // Options are applied before publishing, so live_ and the refrigerated-dependent settings
    // below see the adjusted profile.
    options.applyTo(profile_);
    publishProfile();
    saved_ = factorySettings(profile_.refrigerated != 0);
    // Applies to the saved settings only. restoreFactoryImageParams() therefore brings the palette
    // back to 0, not to this value.
    saved_.palette = kIronRed;
    // Counts the bytes before the first NUL, bounded by the profile field. For "SIM-PN-0001" this
    // is 11; the remaining bytes of saved_.partNumber stay zero.
    saved_.partLength = int(strnlen(profile_.partNumber, sizeof profile_.partNumber));
    std::memcpy(saved_.partNumber, profile_.partNumber, size_t(saved_.partLength));
    working_ = saved_;
    // Must follow the assignment to saved_, so the started output mode is the saved outputMode (3
    // by default).
    powerCycle();
    knobs_ = Knobs();
    // A negative option keeps the 15000 ms default.
    if (options.warmupMs() >= 0) knobs_.warmupMs = options.warmupMs();
    // Runs after knobs_ is reset, so the timings come from default knobs. The period is anchored
    // at simulator time 0 with the shutter open.
    restartFfc(0, false);
    openAttempts = 0;
    flashing.store(false, std::memory_order_release);
    rebooting = false;
    ++rebootRun;  // a reboot under way on the old device ends here
    scene = SceneRecord::factory();
    setPresent(true);
    setSleeping(false);
    setStreaming(true);
    setStreamFault(0);
}

void SimDevice::publishProfile()
{
// Relaxed stores: a reader may briefly see some fields old and some new.
#define CAMSDK_X(field) live_.field.store(profile_.field, std::memory_order_relaxed);
    CAMSDK_PROFILE_INTS(CAMSDK_X)
#undef CAMSDK_X
}

bool SimDevice::setProfile(const SIMCAM_DeviceProfile& p)
{
    const bool textsOk = nulTerminated(p.name, sizeof p.name) && nulTerminated(p.serial, sizeof p.serial) &&
                         nulTerminated(p.softwareVersion, sizeof p.softwareVersion);
    // Any failed check rejects the whole profile and leaves the device unchanged. For example, fps
    // 0 or 61 and port 0 or 256 all return false.
    if (!textsOk || !validFrameSize(p.width, p.height) || p.fps < 1 || p.fps > 60 || p.port < 1 || p.port > 255 ||
        (p.deviceType != 0 && p.deviceType != 1) || (p.redunType != 0 && p.redunType != 1))
        return false;
    profile_ = p;
    publishProfile();
    return true;
}

bool SimDevice::setFrameSize(int width, int height)
{
    if (!validFrameSize(width, height)) return false;
    profile_.width = width;
    profile_.height = height;
    publishProfile();
    return true;
}

USBSDK_DeviceInfo SimDevice::listEntry(int connectType) const
{
    USBSDK_DeviceInfo info;
    std::memset(&info, 0, sizeof info);
    info.sdkDeviceId = sdkDeviceId();
    // 1 only when listed under UVC and the device delivers video. A serial listing always shows 0.
    info.streamFlag = connectType == 0 && deliversVideo() ? 1 : 0;
    setText(info.name, profile_.name);
    info.port = uint8_t(profile_.port);
    info.sdkReserved[0] = uint8_t(connectType);
    return info;
}

void SimDevice::beginSession(int64_t nowUs)
{
    // Working changes from an earlier session that were not saved are discarded here.
    working_ = saved_;
    setSleeping(false);
    ffcAnchorClosed_.store(false, std::memory_order_relaxed);
    restartFfc(nowUs, false);
}

void SimDevice::saveImageParams()
{
// Copies only the image-parameter names, so values such as outputMode stay as their own setters
// left them.
#define CAMSDK_X(name) saved_.name = working_.name;
    CAMSDK_IMAGE_PARAM_SETTINGS(CAMSDK_X)
#undef CAMSDK_X
}

void SimDevice::restoreFactoryImageParams()
{
    // Factory values depend on cooling; ffcTime becomes 60 or 360.
    const Settings factory = factorySettings(profile_.refrigerated != 0);
#define CAMSDK_X(name) working_.name = factory.name;
    CAMSDK_IMAGE_PARAM_SETTINGS(CAMSDK_X)
#undef CAMSDK_X
}

void SimDevice::publishTimings()
{
    // The FFC period counts minutes on a cooled camera, seconds otherwise.
    const int64_t unitUs = profile_.refrigerated ? 60000000 : 1000000;
    // Nonzero only in ffcMode 1. Uncooled factory: 360 × 1 s = 360000000 µs. Cooled: 60 × 60 s =
    // 3600000000 µs.
    ffcPeriodUs_.store(working_.ffcMode == 1 ? int64_t(working_.ffcTime) * unitUs : 0, std::memory_order_relaxed);
    shutterUs_.store(int64_t(knobs_.shutterMs * 1000.0), std::memory_order_relaxed);
    // A negative knob value clamps to 0.
    frameWakeDelayUs_.store(std::max<int64_t>(int64_t(knobs_.frameWakeDelayMs * 1000.0), 0),
                            std::memory_order_relaxed);
}

void SimDevice::restartFfc(int64_t nowUs, bool closeNow)
{
    // Publishes first, so the new anchor pairs with the current period and shutter length.
    publishTimings();
    ffcAnchorUs_.store(nowUs, std::memory_order_relaxed);
    ffcAnchorClosed_.store(closeNow, std::memory_order_relaxed);
}

bool SimDevice::shutterClosed(int64_t nowUs) const
{
    // Example: period 360 s, shutter 400 ms, anchor 0. At 100 s the shutter is open (before the
    // first period end). At 360.2 s, 360.2 % 360 = 0.2 s < 0.4 s, so it is closed.
    const int64_t since = nowUs - ffcAnchorUs_.load(std::memory_order_relaxed);
    const int64_t shutter = shutterUs_.load(std::memory_order_relaxed);
    // A clock reading earlier than the anchor counts as open.
    if (since < 0) return false;
    if (ffcAnchorClosed_.load(std::memory_order_relaxed) && since < shutter) return true;
    const int64_t period = ffcPeriodUs_.load(std::memory_order_relaxed);
    // Period 0 (manual mode) never closes automatically. The first automatic close comes only
    // after one full period.
    return period > 0 && !sleeping() && since >= period && since % period < shutter;
}

namespace {

struct KnobEntry {
    const char* key;
    // A pointer to member lets one name table serve both reads and writes.
    double SimDevice::Knobs::*member;
};

// The keys are the stringized member names, such as "shutterMs", so the table cannot drift from
// Knobs.
const KnobEntry kKnobs[] = {
#define CAMSDK_X(name, value) {#name, &SimDevice::Knobs::name},
    CAMSDK_DEVICE_KNOBS(CAMSDK_X)
#undef CAMSDK_X
};

struct SettingEntry {
    const char* key;
    int SimDevice::Settings::*member;
};

const SettingEntry kSettings[] = {
#define CAMSDK_X(name, factory) {#name, &SimDevice::Settings::name},
    CAMSDK_DEVICE_SETTINGS(CAMSDK_X)
#undef CAMSDK_X
};

}  // namespace

// Linear search. An unknown key returns false and changes nothing. Values are stored without a
// range check, and timings are republished so shutterMs and frameWakeDelayMs take effect at once.
bool SimDevice::setKnob(const std::string& key, double v)
{
    for (const KnobEntry& k : kKnobs) {
        if (key != k.key) continue;
        knobs_.*(k.member) = v;
        publishTimings();
        return true;
    }
    return false;
}

// *v is written only when the key is found.
bool SimDevice::knob(const std::string& key, double* v) const
{
    for (const KnobEntry& k : kKnobs) {
        if (key != k.key) continue;
        *v = knobs_.*(k.member);
        return true;
    }
    return false;
}

// Reads the working settings, not the saved ones; "ffcTime" gives 360 on a fresh uncooled device.
bool SimDevice::setting(const std::string& key, int* v) const
{
    for (const SettingEntry& s : kSettings) {
        if (key != s.key) continue;
        *v = working_.*(s.member);
        return true;
    }
    return false;
}

}  // namespace camsdk
