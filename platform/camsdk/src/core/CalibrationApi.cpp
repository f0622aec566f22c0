// Temperature calibration: the second calibration (boxes, blackbodies, a run
// on the simulator clock, results of three gear groups) and the full
// blackbody calibration (collect, calibrate, verify, its configuration and
// gear tables), with the export and import of the calibration file.
//
// One block per device under the layer's state mutex. Results and
// configurations are saved at once (the full calibration's into the saved
// set by its save command); boxes, blackbodies, pod mode, collect mode,
// calibration time and procedure progress belong to the session (we notice
// a new session by its number). The layer tells us when it makes a device
// afresh (forgetCalibration).
//
// Timed procedures are worked out from their start time whenever someone
// looks, so they follow the simulator clock in both clock modes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ApiCall.h"

namespace camsdk {
namespace {

constexpr int kGroups = 3;  // 0 low gear 1, 1 high, 2 low gear 2
// Result value for a gear group with no second calibration; resetResult writes it into all three
// groups.
constexpr int kNotCalibrated = 2;
// The file's first 16 bytes, terminator included, compared byte for byte by readCalibrationFile.
constexpr char kMagic[16] = "CALIDRA-SIMCAL";
constexpr uint32_t kFileVersion = 1;
// Layout: 16 magic, 4 version, 32 serial, the config, table and result records, then a 4-byte CRC.
// The assert pins the total at 2752, so the three records take 2696 bytes; a change in any
// record's size stops the build instead of silently changing the file format.
constexpr size_t kFileSize = 16 + 4 + 32 + sizeof(USBSDK_FullCalibrationCollectConfig) +
                             sizeof(USBSDK_FullCalibrationCollectTable) + sizeof(USBSDK_TemperatureCalibraResult) + 4;
static_assert(kFileSize == 2752, "calibration file layout");

// The order is the index into stepEndUs and the case order of stepState; kSteps is the count,
// five.
enum Step { kCollect, kCalibrate, kVerifyLow, kVerifyHigh, kVerifyAll, kSteps };
// Stored in the uint8_t state fields of the full-calibration config, so they travel inside
// exported files too.
enum StepState : uint8_t { kIdle = 0, kRunning = 1, kDone = 2, kFailed = 3 };

// One device's calibration. The saved part survives sessions; stateOf rebuilds everything else
// whenever the session number changes, copying the saved config and table into the current ones.
struct Calibration {
    // saved
    USBSDK_TemperatureCalibraResult result{};
    // Written only by the save-config command and by an import; each new session starts its config
    // from it.
    USBSDK_FullCalibrationCollectConfig savedConfig{};
    USBSDK_FullCalibrationCollectTable savedTable{};

    // current full calibration records (session copy of the saved ones)
    USBSDK_FullCalibrationCollectConfig config{};
    USBSDK_FullCalibrationCollectTable table{};

    // session
    uint64_t sessionNumber = 0;  // Session::number the block belongs to
    // Base time for the warm-up test in balanced().
    int64_t sessionStartUs = 0;
    bool boxes = false;
    USBSDK_Rules boxRules{};
    bool bbSet = false;
    // Read only when bbSet; otherwise blackbodies() takes the gain-dependent defaults.
    int bbLow = 40, bbHigh = 110;
    bool running = false;
    // Simulator time the second calibration started; progress is derived from it on each look
    // instead of being ticked.
    int64_t runStartUs = 0;
    int progress = 0;
    unsigned podEnable = 0;
    unsigned collectMode = 0;
    unsigned calMinutes = 30;
    bool fullRects = false;
    USBSDK_Rules fullRules{};
    // Simulator time at which each running step completes; advance() compares it with the current
    // time.
    std::array<int64_t, kSteps> stepEndUs{};
    int collectGear = 0;  // 0 GearLow1, 1 GearLow2, 2 GearHigh
    // Blackbody temperatures captured when the collect starts, used when it finishes to build the
    // gear table.
    int collectLow = 40, collectHigh = 110;
};

// The factory state: no group calibrated, the factory configuration.
Calibration factoryCalibration();

// One block per device index, every one starting from the factory state.
std::array<Calibration, SimOptions::kMaxDevices> gState = [] {
    std::array<Calibration, SimOptions::kMaxDevices> all;
    all.fill(factoryCalibration());
    return all;
}();

USBSDK_FullCalibrationCavityBlock factoryCavity()
{
    USBSDK_FullCalibrationCavityBlock b{};
    // Four pairs, each a temperature value with 1000 as its second member; the last pair is zero.
    const int32_t temps[4] = {25000, 20000, 45000, 0};
    for (int i = 0; i < 4; ++i) {
        b.pair[i][0] = temps[i];
        b.pair[i][1] = 1000;
    }
    return b;
}

USBSDK_FullCalibrationCoefBlock factoryCoef()
{
    return USBSDK_FullCalibrationCoefBlock{{25000, 20000, 45000}, {1000, 1000, 1000}, {0, 0, 0}, {1000, 1000, 1000}};
}

USBSDK_FullCalibrationCollectConfig factoryConfig()
{
    USBSDK_FullCalibrationCollectConfig c{};
    // Both cavity blocks, all smoothing values, both histogram flags and all three coefficient
    // blocks get the same factory values.
    c.cavityGearLow1High = c.cavityGearLow2 = factoryCavity();
    c.lowSmoothGearLow1High = c.highSmoothGearLow1High = 0.5f;
    c.lowSmoothGearLow2 = c.highSmoothGearLow2 = 0.5f;
    c.histEnableGearLow1High = c.histEnableGearLow2 = 1;
    c.coefGearLow1 = c.coefGearLow2 = c.coefGearHigh = factoryCoef();
    return c;
}

uint8_t* stepState(USBSDK_FullCalibrationCollectConfig& c, int step)
{
    // kVerifyAll and any other value fall through to the comprehensive verify state.
    switch (step) {
        case kCollect:
            return &c.collectState;
        case kCalibrate:
            return &c.calibrateState;
        case kVerifyLow:
            return &c.verifyLowState;
        case kVerifyHigh:
            return &c.verifyHighState;
        default:
            return &c.verifyComprehensiveState;
    }
}

// Gear group of the current gain and gear: 0 low gear 1, 1 high, 2 low gear 2.
int groupOf(SimDevice& d)
{
    // Any nonzero gain mode counts as high whatever the gear; in low gain only gear 1 selects low
    // gear 2.
    if (d.working().gainMode != 0) return 1;
    return d.working().gear == 1 ? 2 : 0;
}

void defaultBlackbodies(SimDevice& d, int* low, int* high)
{
    // High gain defaults to 300 and 550, low gain to 40 and 110.
    const bool hot = d.working().gainMode != 0;
    *low = hot ? 300 : 40;
    *high = hot ? 550 : 110;
}

void blackbodies(const Calibration& c, SimDevice& d, int* low, int* high)
{
    if (c.bbSet) {
        *low = c.bbLow;
        *high = c.bbHigh;
    } else {
        defaultBlackbodies(d, low, high);
    }
}

USBSDK_FullCalibrationGearTable collectedTable(int low, int high)
{
    USBSDK_FullCalibrationGearTable g{};
    g.baseTempFactor = 1.0f;
    const int t[2] = {low, high};
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 2; ++k) {
            // For low 40 and high 110, row 0 gets maxVal 403 and 1103 with minVal 397 and 1097;
            // row 1 gets 404 and 1104 with 396 and 1096.
            g.maxVal[i][k] = 10 * t[k] + 3 + i % 3;
            g.minVal[i][k] = 10 * t[k] - 3 - i % 2;
            g.maxDiff[i][k] = 6 + i % 3;
            g.minDiff[i][k] = 1;
            g.state[i][k] = 1;
        }
    }
    g.targetLow = float(low);
    g.targetHigh = float(high);
    g.maxDiffLow = g.maxDiffHigh = 8;
    g.maxFluctLow = g.maxFluctHigh = 3;
    return g;
}

USBSDK_FullCalibrationGearTable& gearTable(USBSDK_FullCalibrationCollectTable& t, int gear)
{
    // Index 0 low gear 1, 1 low gear 2, 2 high: the collect's own numbering, unlike groupOf's.
    return gear == 0 ? t.gearLow1 : gear == 1 ? t.gearLow2 : t.gearHigh;
}

void resetResult(USBSDK_TemperatureCalibraResult& r)
{
    r = USBSDK_TemperatureCalibraResult{};
    // All fields are zeroed first, so calibration times are cleared too.
    r.lowResult = r.highResult = r.low2Result = kNotCalibrated;
}

Calibration factoryCalibration()
{
    Calibration c;
    resetResult(c.result);
    c.savedConfig = factoryConfig();
    return c;
}

int secondProgress(const Calibration& c, const SimDevice& d, int64_t nowUs)
{
    // A stopped or finished run reports the progress stored when it last advanced.
    if (!c.running) return c.progress;
    const double ms = d.knobs().secondCalMs;
    // Elapsed ms over secondCalMs as a percentage, capped at 100: with secondCalMs 2000 and 500000
    // us elapsed, p is 25. A zero or negative length means done at once.
    int p = ms <= 0 ? 100 : int(std::min<double>(100.0, double(nowUs - c.runStartUs) / 1000.0 * 100.0 / ms));
    const double stall = d.knobs().secondCalStallAt;
    // A stall knob of 0 or more caps progress there, so with stall 60 the run never reaches 100
    // and never records a result.
    if (stall >= 0) p = std::min(p, int(stall));
    return p;
}

int32_t& groupResult(USBSDK_TemperatureCalibraResult& r, int group)
{
    return group == 0 ? r.lowResult : group == 1 ? r.highResult : r.low2Result;
}

char* groupTime(USBSDK_TemperatureCalibraResult& r, int group)
{
    return group == 0 ? r.lowTime : group == 1 ? r.highTime : r.low2Time;
}

// Brings the running procedures up to time nowUs.
void advance(Calibration& c, SimDevice& d, int64_t nowUs)
{
    if (c.running) {
        c.progress = secondProgress(c, d, nowUs);
        if (c.progress >= 100) {
            c.running = false;
            // The result goes to the group of the gain and gear at the moment of completion, not
            // at the start.
            groupResult(c.result, groupOf(d)) = int32_t(d.knobs().secondCalResult);
        }
    }
    for (int step = 0; step < kSteps; ++step) {
        uint8_t* state = stepState(c.config, step);
        // Only running steps whose end time has passed change; others keep their state.
        if (*state != kRunning || nowUs < c.stepEndUs[size_t(step)]) continue;
        // Collect and calibrate fail when fullCalOk is 0; the verify steps always succeed.
        const bool fails = (step == kCollect || step == kCalibrate) && d.knobs().fullCalOk == 0;
        *state = fails ? kFailed : kDone;
        // Only a successful collect fills the gear table, for the gear and blackbodies chosen at
        // its start.
        if (step == kCollect && !fails) gearTable(c.table, c.collectGear) = collectedTable(c.collectLow, c.collectHigh);
    }
}

// The device's block, brought up to date with recreation, the session and
// the simulator time.
Calibration& stateOf(SimDevice& d, const Session& session, int64_t nowUs)
{
    Calibration& c = gState[size_t(d.index())];
    if (c.sessionNumber != session.number) {
        // The saved results, config and table are carried over; every other field returns to its
        // default before the session's copies are made.
        const Calibration keep = c;
        c = Calibration();
        c.result = keep.result;
        c.savedConfig = keep.savedConfig;
        c.savedTable = keep.savedTable;
        c.sessionNumber = session.number;
        c.sessionStartUs = session.startUs;
        c.config = c.savedConfig;
        c.table = c.savedTable;
        for (int step = 0; step < kSteps; ++step) {
            uint8_t* state = stepState(c.config, step);
            if (*state == kRunning) *state = kIdle;  // a procedure does not outlive its session
        }
    }
    // Every read or write through stateOf first catches the procedures up with the simulator time.
    advance(c, d, nowUs);
    return c;
}

}  // namespace

void forgetCalibration(SimDevice& d)
{
    // Replaces the whole block, saved results and config included.
    gState[size_t(d.index())] = factoryCalibration();
}

int calibrationProgress(SimDevice& d, const Session* session, int64_t nowUs)
{
    // With no session the stored progress is returned without advancing it.
    if (!session) return gState[size_t(d.index())].progress;  // as it was last
    return stateOf(d, *session, nowUs).progress;
}

namespace {

// The equilibrium state as the balance check reports it: forced by the
// knob, else warmed up warmupMs after the session began.
int balanced(const Calibration& c, const SimDevice& d, int64_t nowUs)
{
    const double forced = d.knobs().balanced;
    // A negative knob means not forced; any other nonzero value forces balanced.
    if (forced >= 0) return forced != 0 ? 1 : 0;
    // With warmupMs 60000 the state turns 1 once 60000000 us have passed since the session began.
    return nowUs - c.sessionStartUs >= int64_t(d.knobs().warmupMs * 1000.0) ? 1 : 0;
}

int64_t now(ApiCall& call)
{
    return call.layer().clock().nowUs();
}

// Local wall time of the simulator now: the epoch plus the simulator time on
// the manual clock, the wall clock on the real one.
std::tm localNow(CamLayer& l)
{
    // The manual clock counts from the layer's epoch in seconds, so 90 s of simulator time adds 90
    // to it.
    const std::time_t t =
        l.clock().manual() ? std::time_t(l.epoch() + l.clock().nowUs() / 1000000) : std::time(nullptr);
    std::tm tm{};
    // POSIX localtime_r fills the caller's struct.
    localtime_r(&t, &tm);
    return tm;
}

// Two area rules, as both procedures take their boxes.
bool twoAreas(const USBSDK_Rules& rules)
{
    // Type 2 is what SetTemperatureCalibrationRECT writes for its area boxes, so its output passes
    // this test.
    return rules.count == 2 && rules.rule[0].type == 2 && rules.rule[1].type == 2;
}

bool anyStepRunning(const Calibration& c)
{
    // Works on a copy because stepState takes a non-const config.
    USBSDK_FullCalibrationCollectConfig cfg = c.config;
    for (int step = 0; step < kSteps; ++step)
        if (*stepState(cfg, step) == kRunning) return true;
    return false;
}

// Starts a full-calibration step lasting lengthUs.
int startStep(Calibration& c, int step, int64_t nowUs, int64_t lengthUs)
{
    // Only one of the five steps runs at a time, whichever it is.
    if (anyStepRunning(c)) return int(USBSDK_ERR_BUSY);
    *stepState(c.config, step) = kRunning;
    c.stepEndUs[size_t(step)] = nowUs + lengthUs;
    return 0;
}

uint32_t crc32(const unsigned char* p, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // Reflected CRC-32 with polynomial 0xEDB88320, one bit at a time; the mask is all ones
        // when the low bit is set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put(std::vector<unsigned char>& out, const void* p, size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
}

void putU32(std::vector<unsigned char>& out, uint32_t v)
{
    // Little-endian regardless of host order, matching getU32.
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    put(out, b, 4);
}

uint32_t getU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::vector<unsigned char> calibrationFile(const Calibration& c, const Session& s)
{
    std::vector<unsigned char> out;
    put(out, kMagic, sizeof kMagic);
    putU32(out, kFileVersion);
    char serial[32] = {};
    // Exactly 32 bytes of the session's serial, with no terminator needed.
    std::memcpy(serial, s.identity.serial, sizeof serial);
    put(out, serial, sizeof serial);
    put(out, &c.config, sizeof c.config);
    put(out, &c.table, sizeof c.table);
    put(out, &c.result, sizeof c.result);
    // The CRC covers every byte written before it: magic, version, serial and the three records.
    putU32(out, crc32(out.data(), out.size()));
    return out;
}

// The three records of a calibration file, or FILE_VERIFY.
int readCalibrationFile(const std::vector<unsigned char>& in, USBSDK_FullCalibrationCollectConfig* config,
                        USBSDK_FullCalibrationCollectTable* table, USBSDK_TemperatureCalibraResult* result)
{
    // Anything other than exactly kFileSize bytes, a wrong magic, a wrong version or a CRC
    // mismatch is rejected before any record is copied out.
    if (in.size() != kFileSize || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0 ||
        getU32(in.data() + 16) != kFileVersion || getU32(in.data() + kFileSize - 4) != crc32(in.data(), kFileSize - 4))
        return int(USBSDK_ERR_FILE_VERIFY);
    // Records start at byte 52, after magic, version and serial; the serial in the file is not
    // checked against the device.
    size_t at = 16 + 4 + 32;
    std::memcpy(config, in.data() + at, sizeof *config);
    at += sizeof *config;
    std::memcpy(table, in.data() + at, sizeof *table);
    at += sizeof *table;
    std::memcpy(result, in.data() + at, sizeof *result);
    return 0;
}

}  // namespace
}  // namespace camsdk

using camsdk::ApiCall;
using camsdk::ArgText;
using camsdk::Calibration;
using camsdk::CamLayer;
using camsdk::Session;
using camsdk::SimDevice;

extern "C" {

// -------------------------------------------------------- second calibration

CAMSDK_API int USBSDK_TemperatureCalibrationInit(void)
{
    ApiCall call("USBSDK_TemperatureCalibrationInit", std::string());
    // Stops any second-calibration run and zeroes its progress; group results and times stay.
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        c.running = false;
        c.progress = 0;
        return 0;
    });
}

CAMSDK_API int USBSDK_GetTemperatureCalibrationBalancedState(int* state)
{
    ApiCall call("USBSDK_GetTemperatureCalibrationBalancedState", ArgText::of("state", state));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!state) return int(USBSDK_ERR_INVALID_ARG);
        const int64_t t = camsdk::now(call);
        // Passing the same t to stateOf and balanced keeps the advance and the test at one
        // instant.
        const int v = camsdk::balanced(camsdk::stateOf(d, s, t), d, t);
        *state = v;
        call.setOutputs(ArgText::of("state", v));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetTemperatureCalibrationRECT(USBSDK_Rules* out)
{
    ApiCall call("USBSDK_SetTemperatureCalibrationRECT", ArgText::of("out", out));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!out) return int(USBSDK_ERR_INVALID_ARG);
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        int low = 0, high = 0;
        camsdk::blackbodies(c, d, &low, &high);
        // Two 2048-wide area boxes with x from 1024 and 5120 and y 3072 to 5120, each named after
        // its blackbody temperature.
        USBSDK_Rules r{};
        r.count = 2;
        const int left[2] = {1024, 5120};
        const int temps[2] = {low, high};
        for (int i = 0; i < 2; ++i) {
            USBSDK_Rule& rule = r.rule[i];
            rule.ruleId = uint32_t(i + 1);
            rule.type = 2;
            rule.areaShape = 1;
            rule.geom.area.pointCount = 4;
            const int x0 = left[i], x1 = left[i] + 2048;
            const int xy[4][2] = {{x0, 3072}, {x1, 3072}, {x0, 5120}, {x1, 5120}};
            std::memcpy(rule.geom.area.xy, xy, sizeof xy);
            // The name is the temperature in decimal, for example "40" and "110" with the low-gain
            // defaults.
            std::snprintf(rule.name, sizeof rule.name, "%d", temps[i]);
        }
        // The built boxes also count as set, so an auto calibration can start without a separate
        // save.
        c.boxRules = r;
        c.boxes = true;
        // Calibration boxes measure at distance 0; the page re-reads the
        // common parameters afterwards.
        d.working().temperParams.distance = d.saved().temperParams.distance = 0.0f;
        *out = r;
        call.setOutputs(ArgText::of("out", r));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetSaveTemperatureCalibrationRECT(USBSDK_Rules rules)
{
    ApiCall call("USBSDK_SetSaveTemperatureCalibrationRECT", ArgText::of("rules", rules));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // Anything but two area rules is rejected before the block is touched.
        if (!camsdk::twoAreas(rules)) return int(USBSDK_ERR_INVALID_ARG);
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        c.boxRules = rules;
        c.boxes = true;
        return 0;
    });
}

CAMSDK_API int USBSDK_SetTemperatureCalibrationBlackBodyTemp(USBSDK_BlackBodyTemp bb)
{
    ApiCall call("USBSDK_SetTemperatureCalibrationBlackBodyTemp", ArgText::of("bb", bb));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // Accepts -1000 to 1000 with high strictly above low; 40 and 110 pass, 110 and 110 do not.
        if (bb.lowTemp < -1000 || bb.highTemp > 1000 || bb.highTemp <= bb.lowTemp) return int(USBSDK_ERR_INVALID_ARG);
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        c.bbSet = true;
        c.bbLow = bb.lowTemp;
        c.bbHigh = bb.highTemp;
        return 0;
    });
}

CAMSDK_API int USBSDK_SetAutoTemperatureCalibration(int state)
{
    ApiCall call("USBSDK_SetAutoTemperatureCalibration", ArgText::of("state", state));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (state != 0 && state != 1) return int(USBSDK_ERR_INVALID_ARG);
        const int64_t t = camsdk::now(call);
        Calibration& c = camsdk::stateOf(d, s, t);
        // Stopping keeps the progress reached and records no result.
        if (state == 0) {
            c.running = false;
            return 0;
        }
        // Starting needs boxes and equilibrium; a run already going is refused as busy, not
        // restarted.
        if (!c.boxes || !camsdk::balanced(c, d, t)) return int(USBSDK_ERR_BAD_STATE);
        if (c.running) return int(USBSDK_ERR_BUSY);
        c.running = true;
        c.runStartUs = t;
        c.progress = 0;
        camsdk::advance(c, d, t);  // a zero-length run ends at once
        return 0;
    });
}

CAMSDK_API int USBSDK_GetAutoTemperatureCalibrationProgress(int* progress)
{
    ApiCall call("USBSDK_GetAutoTemperatureCalibrationProgress", ArgText::of("progress", progress));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!progress) return int(USBSDK_ERR_INVALID_ARG);
        // Reading the progress advances the run, which may finish it and write its group's result.
        const int p = camsdk::stateOf(d, s, camsdk::now(call)).progress;
        *progress = p;
        call.setOutputs(ArgText::of("progress", p));
        return 0;
    });
}

CAMSDK_API int USBSDK_GetTemperatureCalibrationResult(USBSDK_TemperatureCalibraResult* r)
{
    ApiCall call("USBSDK_GetTemperatureCalibrationResult", ArgText::of("r", r));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!r) return int(USBSDK_ERR_INVALID_ARG);
        // The result is read after advancing, so a run that ended since the last look is already
        // recorded.
        const USBSDK_TemperatureCalibraResult& res = camsdk::stateOf(d, s, camsdk::now(call)).result;
        *r = res;
        call.setOutputs(ArgText::of("low", res.lowResult, "high", res.highResult, "low2", res.low2Result));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetTemperatureCalibrationTime(void)
{
    ApiCall call("USBSDK_SetTemperatureCalibrationTime", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        const std::tm tm = camsdk::localNow(call.layer());
        // The time goes to the group of the current gain and gear.
        char* text = camsdk::groupTime(c.result, camsdk::groupOf(d));
        // The buffer is cleared in full so bytes left over from a longer earlier value go; the
        // formatted time takes 19 characters plus the terminator.
        std::memset(text, 0, 32);
        std::strftime(text, 32, "%Y-%m-%d %H:%M:%S", &tm);
        return 0;
    });
}

CAMSDK_API int USBSDK_SetTemperatureCalibrationDefault(void)
{
    ApiCall call("USBSDK_SetTemperatureCalibrationDefault", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // Clears the saved results of all three groups back to not calibrated; configs and tables
        // are untouched.
        camsdk::resetResult(camsdk::stateOf(d, s, camsdk::now(call)).result);
        return 0;
    });
}

// ---------------------------------------------------------- full calibration

CAMSDK_API int USBSDK_SetFullCalibrationPodEnable(unsigned int on)
{
    ApiCall call("USBSDK_SetFullCalibrationPodEnable", ArgText::of("on", on));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // Only 0 and 1 are accepted; the value lasts only for the session.
        if (on > 1) return int(USBSDK_ERR_INVALID_ARG);
        camsdk::stateOf(d, s, camsdk::now(call)).podEnable = on;
        return 0;
    });
}

CAMSDK_API int USBSDK_GetFullCalibrationPodEnable(unsigned int* on)
{
    ApiCall call("USBSDK_GetFullCalibrationPodEnable", ArgText::of("on", on));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!on) return int(USBSDK_ERR_INVALID_ARG);
        const unsigned v = camsdk::stateOf(d, s, camsdk::now(call)).podEnable;
        *on = v;
        call.setOutputs(ArgText::of("on", v));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationCollectMode(unsigned int mode)
{
    ApiCall call("USBSDK_SetFullCalibrationCollectMode", ArgText::of("mode", mode));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (mode > 1) return int(USBSDK_ERR_INVALID_ARG);
        camsdk::stateOf(d, s, camsdk::now(call)).collectMode = mode;
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationCalTime(unsigned int minutes)
{
    ApiCall call("USBSDK_SetFullCalibrationCalTime", ArgText::of("minutes", minutes));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // Accepts 15 to 60 minutes, which scale the collect's length.
        if (minutes < 15 || minutes > 60) return int(USBSDK_ERR_INVALID_ARG);
        camsdk::stateOf(d, s, camsdk::now(call)).calMinutes = minutes;
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationRECT(USBSDK_Rules rules)
{
    ApiCall call("USBSDK_SetFullCalibrationRECT", ArgText::of("rules", rules));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!camsdk::twoAreas(rules)) return int(USBSDK_ERR_INVALID_ARG);
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        c.fullRules = rules;
        c.fullRects = true;
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationCollect(void)
{
    ApiCall call("USBSDK_SetFullCalibrationCollect", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        const int64_t t = camsdk::now(call);
        Calibration& c = camsdk::stateOf(d, s, t);
        // Collecting needs the full-calibration boxes from SetFullCalibrationRECT in this session.
        if (!c.fullRects) return int(USBSDK_ERR_BAD_STATE);
        // With the default 30 minutes and fullCalSecondsPerMinute 2, the collect lasts 60 s,
        // 60000000 us.
        const int64_t lengthUs = int64_t(double(c.calMinutes) * d.knobs().fullCalSecondsPerMinute * 1e6);
        if (const int e = camsdk::startStep(c, camsdk::kCollect, t, lengthUs)) return e;
        const int group = camsdk::groupOf(d);
        // Maps groupOf's numbering to gearTable's: high goes to 2, low gear 2 to 1, low gear 1
        // stays 0.
        c.collectGear = group == 1 ? 2 : group == 2 ? 1 : 0;
        camsdk::blackbodies(c, d, &c.collectLow, &c.collectHigh);
        camsdk::advance(c, d, t);
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationCalibrate(void)
{
    ApiCall call("USBSDK_SetFullCalibrationCalibrate", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        const int64_t t = camsdk::now(call);
        Calibration& c = camsdk::stateOf(d, s, t);
        // Checked here, so the startStep result below can only be success.
        if (camsdk::anyStepRunning(c)) return int(USBSDK_ERR_BUSY);
        // Calibrating needs a finished, successful collect in the current config.
        if (c.config.collectState != camsdk::kDone) return int(USBSDK_ERR_BAD_STATE);
        camsdk::startStep(c, camsdk::kCalibrate, t, int64_t(d.knobs().fullCalStepMs * 1000.0));
        camsdk::advance(c, d, t);
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationSingleGearVerify(void)
{
    ApiCall call("USBSDK_SetFullCalibrationSingleGearVerify", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        const int64_t t = camsdk::now(call);
        Calibration& c = camsdk::stateOf(d, s, t);
        if (camsdk::anyStepRunning(c)) return int(USBSDK_ERR_BUSY);
        if (c.config.calibrateState != camsdk::kDone) return int(USBSDK_ERR_BAD_STATE);
        // The single-gear verify follows the gain: high gain updates verifyHighState, low gain
        // verifyLowState.
        const int step = d.working().gainMode != 0 ? camsdk::kVerifyHigh : camsdk::kVerifyLow;
        camsdk::startStep(c, step, t, int64_t(d.knobs().fullCalStepMs * 1000.0));
        camsdk::advance(c, d, t);
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationComprehensiveVerify(void)
{
    ApiCall call("USBSDK_SetFullCalibrationComprehensiveVerify", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        const int64_t t = camsdk::now(call);
        Calibration& c = camsdk::stateOf(d, s, t);
        if (camsdk::anyStepRunning(c)) return int(USBSDK_ERR_BUSY);
        // Both verifies need a successful calibrate; they are not required before each other.
        if (c.config.calibrateState != camsdk::kDone) return int(USBSDK_ERR_BAD_STATE);
        camsdk::startStep(c, camsdk::kVerifyAll, t, int64_t(d.knobs().fullCalStepMs * 1000.0));
        camsdk::advance(c, d, t);
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationDefault(void)
{
    ApiCall call("USBSDK_SetFullCalibrationDefault", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        // Resets only the current config and table; the saved ones change only when SaveConfig
        // runs.
        c.config = camsdk::factoryConfig();
        c.table = USBSDK_FullCalibrationCollectTable{};
        return 0;
    });
}

CAMSDK_API int USBSDK_SetFullCalibrationSaveConfig(void)
{
    ApiCall call("USBSDK_SetFullCalibrationSaveConfig", std::string());
    // The saveMs wait passes first without the lock, and the copy happens after it.
    return call.deviceAfterWait(&SimDevice::Knobs::saveMs, [&](CamLayer::Lock&, SimDevice& d, Session& s) {
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        // Saved config and table now match the current ones and carry over into later sessions.
        c.savedConfig = c.config;
        c.savedTable = c.table;
        return 0;
    });
}

CAMSDK_API int USBSDK_GetFullCalibrationCollectConfig(USBSDK_FullCalibrationCollectConfig* out)
{
    ApiCall call("USBSDK_GetFullCalibrationCollectConfig", ArgText::of("c", out));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!out) return int(USBSDK_ERR_INVALID_ARG);
        const USBSDK_FullCalibrationCollectConfig& cfg = camsdk::stateOf(d, s, camsdk::now(call)).config;
        *out = cfg;
        // Only the five step states are logged, as integers.
        call.setOutputs(ArgText::of("collect", int(cfg.collectState), "calibrate", int(cfg.calibrateState), "low",
                                    int(cfg.verifyLowState), "high", int(cfg.verifyHighState), "all",
                                    int(cfg.verifyComprehensiveState)));
        return 0;
    });
}

CAMSDK_API int USBSDK_GetFullCalibrationCollectTable(USBSDK_FullCalibrationCollectTable* out)
{
    ApiCall call("USBSDK_GetFullCalibrationCollectTable", ArgText::of("t", out));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!out) return int(USBSDK_ERR_INVALID_ARG);
        *out = camsdk::stateOf(d, s, camsdk::now(call)).table;
        return 0;
    });
}

// ------------------------------------------------- calibration export/import

CAMSDK_API int USBSDK_GetTemperatureCalibrationConfig(const char* folder)
{
    ApiCall call("USBSDK_GetTemperatureCalibrationConfig", ArgText::of("folder", folder));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // An empty or null folder is refused before any file is made.
        if (!folder || !*folder) return int(USBSDK_ERR_INVALID_ARG);
        const Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        const std::vector<unsigned char> bytes = camsdk::calibrationFile(c, s);
        const std::tm tm = camsdk::localNow(call.layer());
        char stamp[32] = {};
        std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &tm);
        // One byte more than the serial so that a full 32-byte serial is still terminated for the
        // name.
        char serial[33] = {};
        std::memcpy(serial, s.identity.serial, 32);
        // Name: folder, then calib_, the serial, the local time stamp and .data.
        const std::string path = std::string(folder) + "/calib_" + serial + "_" + stamp + ".data";
        // Written beside the name and renamed when whole: a write cut short
        // leaves nothing under the name, and an export made earlier in the
        // same second (the same name) keeps its bytes.
        const std::string part = std::string(folder) + "/.calib_" + serial + "_" + stamp + ".data.part";
        // The hidden .part file is written first; only a complete write followed by a successful
        // close leads to the rename.
        std::FILE* f = std::fopen(part.c_str(), "wb");
        if (!f) return int(USBSDK_ERR_IO);
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        const bool closed = std::fclose(f) == 0;
        // On any failure the partial file is removed and the call fails with IO.
        if (!ok || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
            std::remove(part.c_str());
            return int(USBSDK_ERR_IO);
        }
        call.setOutputs(ArgText::of("file", path.c_str()));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetTemperatureCalibrationConfig(const char* file)
{
    ApiCall call("USBSDK_SetTemperatureCalibrationConfig", ArgText::of("file", file));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        if (!file || !*file) return int(USBSDK_ERR_INVALID_ARG);
        // A file that cannot be opened is an IO error, a bad one a verify error.
        std::FILE* f = std::fopen(file, "rb");
        if (!f) return int(USBSDK_ERR_IO);
        std::vector<unsigned char> bytes;
        unsigned char buf[4096];
        size_t n = 0;
        // Reading stops once more than kFileSize bytes are in, so an oversized file is not fully
        // loaded and then fails the size check.
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() <= camsdk::kFileSize)
            bytes.insert(bytes.end(), buf, buf + n);
        const bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (failed) return int(USBSDK_ERR_IO);
        USBSDK_FullCalibrationCollectConfig config{};
        USBSDK_FullCalibrationCollectTable table{};
        USBSDK_TemperatureCalibraResult result{};
        // All three records are decoded into locals first, so a rejected file leaves the block
        // untouched.
        if (const int e = camsdk::readCalibrationFile(bytes, &config, &table, &result)) return e;
        for (int step = 0; step < camsdk::kSteps; ++step) {
            uint8_t* state = camsdk::stepState(config, step);
            // Only running states are reset; done and failed states are kept as exported.
            if (*state == camsdk::kRunning) *state = camsdk::kIdle;  // no procedure comes with a file
        }
        Calibration& c = camsdk::stateOf(d, s, camsdk::now(call));
        // An import sets both the current and saved config and table, and replaces the results of
        // all three groups.
        c.config = c.savedConfig = config;
        c.table = c.savedTable = table;
        c.result = result;
        return 0;
    });
}

}  // extern "C"
