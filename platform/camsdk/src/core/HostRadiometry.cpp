/*
 * Keeps the newest raw frame with its block and measures temperatures on it through the RADAPI
 * library. takeFrame stores a frame into newest_ under frameLock_. A query holds lock_, and feed
 * swaps newest_ into fed_ so the library reads a buffer the frame thread no longer writes. When
 * the size changes, feed sends the device size and then the rules again. reset stops intake,
 * forgets the frame and restores the factory rules and parameters.
 */
#include "HostRadiometry.h"

#include <algorithm>
#include <cstring>

namespace camsdk {

namespace {

constexpr float kFrameBaseTemp = 25.0f;
// newest_ holds the pixels' words followed by the block, and this is the block's length in words.
constexpr size_t kBlockWords = sizeof(RedunData) / sizeof(uint16_t);
static_assert(sizeof(RedunData) % sizeof(uint16_t) == 0, "the block follows the raw words");
// sendRules copies each rule byte for byte, so the two layouts must have the same size.
static_assert(sizeof(USBSDK_Rule) == sizeof(RADAPI_SpotRule), "camera and library rules share one layout");

}  // namespace

// Used at construction and by reset; every other field is value-initialised to zero.
USBSDK_CommonTemperParam factoryTemperParams()
{
    USBSDK_CommonTemperParam p{};
    p.humidity = 50;
    p.ambientTemp = 25.0f;
    p.emissivity = 0.97f;
    p.distance = 1.0f;
    p.reflectedTemp = 25.0f;
    return p;
}

HostRadiometry& HostRadiometry::instance()
{
    static HostRadiometry engine;
    return engine;
}

// instance() keeps one engine in a function-local static, so RADAPI_Init runs once.
HostRadiometry::HostRadiometry()
{
    RADAPI_Init();
    params_ = factoryTemperParams();
}

void HostRadiometry::takeFrame(const uint8_t* raw, int rawLen, int width, int height, bool earlierLayout, uint64_t seq,
                               const Unchanged* unchanged)
{
    if (!open_.load() || !raw || width <= 0 || height <= 0) return;
    const size_t pixels = size_t(width) * size_t(height);
    // rawLen must cover two bytes per pixel plus the block; a 4x2 frame needs 16 bytes plus
    // sizeof(RedunData).
    if (rawLen < 0 || size_t(rawLen) < pixels * 2 + sizeof(RedunData)) return;
    std::lock_guard<std::mutex> lock(frameLock_);
    // Rewrites only the given rectangle of raw, and only while newest_ still holds frame
    // unchanged->since at this size. After feed has swapped it away, the whole frame is copied.
    if (unchanged && haveNewest_ && newestHeld_ && newestSeq_ == unchanged->since && newestWidth_ == width &&
        newestHeight_ == height && newest_.size() == pixels + kBlockWords) {
        // The rectangle is clamped into the frame with y1 >= y0 and x1 >= x0. In a 4-wide frame,
        // rows 1..2 and columns 1..3 copy words 5 and 6 from raw bytes 10 to 13.
        const size_t y0 = size_t(std::clamp(unchanged->y0, 0, height));
        const size_t y1 = size_t(std::clamp(unchanged->y1, int(y0), height));
        const size_t x0 = size_t(std::clamp(unchanged->x0, 0, width));
        const size_t x1 = size_t(std::clamp(unchanged->x1, int(x0), width));
        const size_t w = size_t(width);
        for (size_t y = y0; y < y1 && x1 > x0; ++y)
            std::memcpy(newest_.data() + y * w + x0, raw + (y * w + x0) * 2, (x1 - x0) * 2);
    } else {
        newest_.resize(pixels + kBlockWords);
        std::memcpy(newest_.data(), raw, pixels * 2);
    }
    // The block is always written afresh. The earlier layout is first converted to the current
    // one.
    if (earlierLayout) {
        RedunData current;
        thermcore::convertEarlierRedunData(raw + pixels * 2, &current);
        std::memcpy(newest_.data() + pixels, &current, sizeof current);
    } else {
        std::memcpy(newest_.data() + pixels, raw + pixels * 2, sizeof(RedunData));
    }
    newestWidth_ = width;
    newestHeight_ = height;
    newestSeq_ = seq;
    haveNewest_ = true;
    // newest_ is whole again, so the next partial update may build on it.
    newestHeld_ = true;
}

void HostRadiometry::open()
{
    open_.store(true);
}

void HostRadiometry::reset()
{
    // Cleared first so that takeFrame stores nothing more while the state is reset.
    open_.store(false);
    {
        std::lock_guard<std::mutex> lock(frameLock_);
        haveNewest_ = false;
    }
    std::lock_guard<std::mutex> lock(lock_);
    haveFed_ = false;
    fedWidth_ = fedHeight_ = 0;
    rules_ = USBSDK_Rules{};
    params_ = factoryTemperParams();
    // haveFed_ is now false, so the next feed sends the device size and the rules again.
    RADAPP_release();
}

bool HostRadiometry::hasFrame() const
{
    std::lock_guard<std::mutex> lock(frameLock_);
    return haveNewest_;
}

void HostRadiometry::setRules(const USBSDK_Rules& rules)
{
    std::lock_guard<std::mutex> lock(lock_);
    rules_ = rules;
    // Before the first fed frame, feed sends these rules after setting the device size.
    if (haveFed_) sendRules();
}

void HostRadiometry::setParams(const USBSDK_CommonTemperParam& params)
{
    std::lock_guard<std::mutex> lock(lock_);
    // Only stored; sendOptions hands them to the library before each measurement.
    params_ = params;
}

bool HostRadiometry::setLog(bool on)
{
    return RADAPI_writeLog(on ? 1 : 0) == 0;
}

int HostRadiometry::logError() const
{
    int32_t error = 0;
    // Answers 0 when the library cannot report the log's error.
    return RADAPI_getLogError(&error) == 0 ? int(error) : 0;
}

void HostRadiometry::sendRules()
{
    RADAPI_SpotRules set{};
    // The count is clamped to USBSDK_MAX_RULES so the copy stays inside both arrays.
    set.count = int32_t(std::min<uint32_t>(rules_.count, USBSDK_MAX_RULES));
    for (int i = 0; i < set.count; ++i) std::memcpy(&set.rules[i], &rules_.rule[i], sizeof set.rules[i]);
    RADAPI_setRadiometryRuleConfig(&set);
}

void HostRadiometry::sendOptions()
{
    // Units are C; the library takes reflections as 25.0 C itself.
    RADAPI_RadioMetryOptions options{};
    options.relativeHumidity = params_.humidity;
    options.objectDistance = params_.distance;
    options.atmosphericTemp = params_.ambientTemp;
    options.reflectedTemp = params_.reflectedTemp;
    options.emissivity = params_.emissivity;
    options.tempUnit = 0;
    RADAPI_setRadioMetryOptions(&options);
}

// True when the library holds a frame to measure. With nothing new it keeps the last fed frame,
// and it is false only before any frame or when the library refuses one.
bool HostRadiometry::feed()
{
    int width, height;
    uint64_t seq;
    {
        std::lock_guard<std::mutex> lock(frameLock_);
        if (!haveNewest_) return haveFed_;
        if (haveFed_ && newestSeq_ == fedSeq_) return true;
        // Taken, not copied: the frame thread writes the next frame whole
        // into what was fed before.
        fed_.swap(newest_);
        // newest_ now holds the old fed contents, so the next takeFrame must copy a whole frame.
        newestHeld_ = false;
        width = newestWidth_;
        height = newestHeight_;
        seq = newestSeq_;
    }
    // A 160x120 frame after a 256x192 one releases the library, sets the new size and, at the end,
    // sends the rules again.
    const bool resized = !haveFed_ || width != fedWidth_ || height != fedHeight_;
    if (resized) {
        // The library sizes its rule lists for the window it knows.
        RADAPP_release();
        RADAPI_DevInfo dev{};
        dev.width = uint16_t(width);
        dev.height = uint16_t(height);
        RADAPI_setDevInfo(&dev);
    }
    RADAPI_ExtRawBuf frame{};
    frame.width = uint16_t(width);
    frame.height = uint16_t(height);
    frame.pVirtAddr = fed_.data();
    frame.baseTemp = kFrameBaseTemp;
    frame.redunVersion = 1;
    // On refusal the fed size, sequence and haveFed_ stay as they were.
    if (RADAPI_extRawSetTherGraph(&frame) != 0) return false;
    fedWidth_ = width;
    fedHeight_ = height;
    fedSeq_ = seq;
    haveFed_ = true;
    if (resized) sendRules();
    return true;
}

int HostRadiometry::ruleTemperature(int ruleId, USBSDK_ThermalRuleResult* out)
{
    std::lock_guard<std::mutex> lock(lock_);
    bool known = false;
    // An id that is not among the stored rules answers NOT_FOUND before any frame is fed.
    for (uint32_t i = 0; i < rules_.count && i < USBSDK_MAX_RULES; ++i)
        known = known || int(rules_.rule[i].ruleId) == ruleId;
    if (!known) return USBSDK_ERR_NOT_FOUND;
    if (!feed()) return USBSDK_ERR_THERMAL_NOT_READY;
    sendOptions();
    RADAPI_TempInfo info{};
    if (RADAPI_getRadiometryTemperature(ruleId, &info) != 0) return USBSDK_ERR_DEVICE_FAILED;
    USBSDK_ThermalRuleResult result{};
    static_assert(sizeof(RADAPI_TempInfo) <= sizeof(USBSDK_ThermalRuleResult), "result layout");
    std::memcpy(&result, &info, sizeof info);
    *out = result;
    return USBSDK_ERR_NONE;
}

int HostRadiometry::hotColdPoint(USBSDK_HotColdPoint* out)
{
    std::lock_guard<std::mutex> lock(lock_);
    if (!feed()) return USBSDK_ERR_THERMAL_NOT_READY;
    sendOptions();
    // The whole frame: the library clips the far corners onto the last row
    // and column and measures the region with its outline.
    RADAPI_Polygon whole{};
    // The four corners of the rule coordinate space cover the whole frame.
    whole.pointNum = 4;
    whole.points[0] = {0, 0};
    whole.points[1] = {USBSDK_RULE_SPACE - 1, 0};
    whole.points[2] = {USBSDK_RULE_SPACE - 1, USBSDK_RULE_SPACE - 1};
    whole.points[3] = {0, USBSDK_RULE_SPACE - 1};
    RADAPI_TempInfo info{};
    if (RADAPI_getRegionTemperature(&whole, &info) != 0) return USBSDK_ERR_DEVICE_FAILED;
    USBSDK_HotColdPoint result{};
    result.hotTemp = info.maximum;
    result.hotX = info.hot.x;
    result.hotY = info.hot.y;
    result.coldTemp = info.minimum;
    result.coldX = info.cold.x;
    result.coldY = info.cold.y;
    result.avgTemp = info.average;
    // Only the low 32 bits of the fed frame's sequence number are kept.
    result.frameSeq = uint32_t(fedSeq_);
    *out = result;
    return USBSDK_ERR_NONE;
}

}  // namespace camsdk
