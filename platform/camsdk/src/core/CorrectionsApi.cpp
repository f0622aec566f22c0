// Thermal equilibrium, NUC, shutterless correction (SFFC), temperature drift
// (DeltaB), bad pixels and the checks of the NUC dialog.
//
// Plain switches (SFFC enable, drift switch and threshold) are settings rows
// of SimDevice. The rest lives here, one block per device, under the layer's
// state mutex: saved records and lists survive the session; everything
// marked "session" starts again at every open (we notice a new session by
// its number) and everything goes back to the factory when the layer makes
// the device afresh.
//
// Timed procedures (drift collection and check) are worked out from their
// start time whenever someone looks, so they follow the simulator clock in
// both clock modes without a timer of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "ApiCall.h"
#include "SettingCalls.h"
#include "FamilyState.h"
#include "SceneRecord.h"
#include "SimRadiometry.h"
#include "SimScene.h"

namespace camsdk {
namespace {

// Four NUC save records and seven SFFC save records exist. The record indexes for the getters and
// setters run from 0 to the count minus one, and anything outside that range is an invalid
// argument.
constexpr int kNucRecords = 4;
constexpr int kSffcRecords = 7;
constexpr uint32_t kFactoryRecordTime = 1704067200;  // 2024-01-01 00:00:00 UTC
// These caps apply only to the lists a caller sets. USBSDK_SetBadPixels accepts at most this many
// pixels. USBSDK_SetBadPixelCols is further limited to the frame width.
constexpr int kMaxBadPixels = 256;
constexpr int kMaxBadCols = 256;

// A save record that nothing has overwritten reads as the factory time with a count of 1.
struct SaveRecord {
    uint32_t time = kFactoryRecordTime;
    uint32_t count = 1;
};

// x is the column and y is the row. USBSDK_GetBadPixels and USBSDK_SetBadPixels swap these into
// separate rows and cols arrays. Equality drives every duplicate check in the lists.
struct Pixel {
    int x, y;
    bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
};

// Drift status bits as the DeltaB page decodes them.
enum DriftStatus : unsigned char {
    kDriftCollecting = 0x01,
    kDriftCollected = 0x02,
    kDriftCollectFailed = 0x04,
    kDriftChecking = 0x0A,
    kDriftAbnormal = 0x12,
    kDriftQualified = 0x32,
    kDriftNever = 0x40,
    kDriftSavedUnchecked = 0x80,
};

// kCollected covers both a finished collection and a finished check. checkStartUs tells the two
// apart.
enum class DriftPhase { kIdle, kCollecting, kCollected, kChecking };

// All fields are reached through stateOf or lastStateOf, so the factory lists, the frame-size
// following and the session reset are applied before any field is read.
struct Corrections {
    // saved
    std::array<SaveRecord, kNucRecords> nuc{};
    std::array<SaveRecord, kSffcRecords> sffc{};
    // Holds the caller's record only after USBSDK_SaveTemperDrift succeeds. Until then it stays
    // zero-initialised.
    USBSDK_TemperDriftRecord drift{};
    bool driftSaved = false;
    std::vector<Pixel> savedPixels;
    std::vector<int> savedCols;

    bool factoryPending = true;  // saved lists still to be made for the device's size
    int listsWidth = 0;          // the frame size the lists are of
    int listsHeight = 0;

    // session
    uint64_t sessionNumber = 0;  // Session::number the block belongs to
    int64_t sessionStartUs = 0;
    bool nucStep1 = false;
    bool nucReady = false;
    bool sffcReady = false;
    std::vector<Pixel> pixels;
    std::vector<int> cols;
    std::vector<Pixel> autoRemoved;
    // The drift procedure is not timed by a timer. advanceDrift moves it on from driftStartUs and
    // checkStartUs each time the state is read.
    DriftPhase drift_ = DriftPhase::kIdle;
    int64_t driftStartUs = 0;
    // The threshold given to the collection, compared in the same units as driftRiseC's result.
    // The collection ends when the rise reaches it.
    int driftGate = 0;
    double driftHeatC = 0.0;  // heating left by a finished collection
    bool driftOk = true;
    // 0 means the last collection has not been checked, -1 means a check has finished, and any
    // other value is the start time of a running check.
    int64_t checkStartUs = 0;
    bool checkQualified = true;
};

// One block per device, indexed by SimDevice::index(). The blocks are never freed, only reset by
// forgetCorrections.
std::array<Corrections, SimOptions::kMaxDevices> gState;

// The factory lists are the scene's defects at the device's size when the
// block is first used after the device was made.
void factoryLists(SimDevice& d, Corrections& c)
{
    // Runs only once per device lifetime. Later size changes go through followSize rather than
    // rebuilding the lists, so saved edits survive.
    if (!c.factoryPending) return;
    c.factoryPending = false;
    // The size is clamped to at least 1 so that a profile with zero width or height still gives a
    // usable scene.
    c.listsWidth = std::max(d.profile().width, 1);
    c.listsHeight = std::max(d.profile().height, 1);
    const SimScene scene(c.listsWidth, c.listsHeight);
    for (const SimScene::StuckPixel& p : scene.stuckPixels()) c.savedPixels.push_back({p.x, p.y});
    c.savedCols.push_back(scene.badColumn());
}

// Position p of a side of n pixels at the same fraction of a side of m.
int atFraction(int p, int n, int m)
{
    // Maps the pixel centre (p + 0.5) / n onto the new side and clamps to 0..m-1. Example: p=10,
    // n=100, m=50 gives (21*50)/200 = 5, and p=99, n=100, m=640 gives 199*640/200 = 636.
    return std::clamp(int((int64_t(p) * 2 + 1) * m / (int64_t(n) * 2)), 0, m - 1);
}

// Rebuilds the list with each entry moved and keeps only the first copy of any position. When
// several entries land on the same place after a shrink, the list gets shorter.
template <typename T, typename Move>
void moveEach(std::vector<T>& list, Move move)
{
    std::vector<T> moved;
    moved.reserve(list.size());
    for (const T& entry : list) {
        const T to = move(entry);
        if (std::find(moved.begin(), moved.end(), to) == moved.end()) moved.push_back(to);
    }
    list = std::move(moved);
}

// A new frame size is a sensor of that size: the lists follow the scene,
// whose defects sit at their fractions of the frame. An entry on a defect
// of the old size goes onto the same defect of the new one (the factory
// lists of the new size), any other to its place at the same fractions.
void followSize(SimDevice& d, Corrections& c)
{
    const int w = std::max(d.profile().width, 1), h = std::max(d.profile().height, 1);
    // The size has not changed, so nothing moves. This also covers the call made right after
    // factoryLists, which has just recorded this size.
    if (w == c.listsWidth && h == c.listsHeight) return;
    const SimScene before(c.listsWidth, c.listsHeight), after(w, h);
    const auto stuckBefore = before.stuckPixels(), stuckAfter = after.stuckPixels();
    // A listed pixel on the old scene's i-th stuck pixel goes to the new scene's i-th stuck pixel.
    // Any other pixel is moved by its fraction of the frame.
    const auto movePixel = [&](const Pixel& p) {
        for (size_t i = 0; i < stuckBefore.size(); ++i)
            if (p.x == stuckBefore[i].x && p.y == stuckBefore[i].y) return Pixel{stuckAfter[i].x, stuckAfter[i].y};
        return Pixel{atFraction(p.x, c.listsWidth, w), atFraction(p.y, c.listsHeight, h)};
    };
    const auto moveColumn = [&](int x) {
        return x == before.badColumn() ? after.badColumn() : atFraction(x, c.listsWidth, w);
    };
    // Saved, session and auto-removed lists all move together, so a later USBSDK_SaveBadPixel or
    // beginSession copies positions that are already at the current size.
    moveEach(c.savedPixels, movePixel);
    moveEach(c.pixels, movePixel);
    moveEach(c.autoRemoved, movePixel);
    moveEach(c.savedCols, moveColumn);
    moveEach(c.cols, moveColumn);
    c.listsWidth = w;
    c.listsHeight = h;
}

// The session part starts again with the session: lists <- saved ones.
void beginSession(Corrections& c, const Session& session)
{
    // Only the session fields are reset. driftOk, checkStartUs and the saved records carry over,
    // but with the phase at kIdle, driftStatus reads only driftSaved.
    c.sessionNumber = session.number;
    c.sessionStartUs = session.startUs;
    c.nucStep1 = c.nucReady = c.sffcReady = false;
    c.pixels = c.savedPixels;
    c.cols = c.savedCols;
    c.autoRemoved.clear();
    c.drift_ = DriftPhase::kIdle;
    c.driftHeatC = 0.0;
}

// The device's block, brought up to date with the session.
Corrections& stateOf(SimDevice& d, const Session& session)
{
    // The order matters. The factory lists must exist before followSize can move them, and
    // beginSession copies saved lists that are already at the current size.
    Corrections& c = gState[size_t(d.index())];
    factoryLists(d, c);
    followSize(d, c);
    // The session number is the only sign of a reopen. The first call in each new session resets
    // the session fields once.
    if (c.sessionNumber != session.number) beginSession(c, session);
    return c;
}

int64_t now(ApiCall& call)
{
    return call.layer().clock().nowUs();
}

// --- drift: state worked out at time nowUs ---

double driftRiseC(const Corrections& c, const SimDevice& d, int64_t nowUs)
{
    // The rise is counted only while collecting, as rate times elapsed seconds, capped at the
    // gate. Example: rate 0.5 per second with gate 3 gives 1.5 after 3 s and 3 from 6 s on. After
    // the collection the heat is held in driftHeatC instead.
    if (c.drift_ != DriftPhase::kCollecting) return 0.0;
    return std::min(double(c.driftGate), d.knobs().driftRiseRate * double(nowUs - c.driftStartUs) / 1e6);
}

void advanceDrift(Corrections& c, const SimDevice& d, int64_t nowUs)
{
    if (c.drift_ == DriftPhase::kCollecting) {
        const double rate = d.knobs().driftRiseRate;
        // With a zero or negative rate the rise never reaches the gate, so the collection stays in
        // kCollecting until a new session resets it.
        if (rate > 0 && d.knobs().driftRiseRate * double(nowUs - c.driftStartUs) / 1e6 >= c.driftGate) {
            c.drift_ = DriftPhase::kCollected;
            c.driftOk = d.knobs().driftCollectOk != 0;
            // The full gate stays as lasting heat, which USBSDK_GetTwoSFFCEnvironment adds to the
            // housing temperature.
            c.driftHeatC = c.driftGate;
        }
    }
    // The check ends once driftCheckMs has passed since checkStartUs. The result comes from the
    // knob read at the moment this is noticed.
    if (c.drift_ == DriftPhase::kChecking && nowUs - c.checkStartUs >= int64_t(d.knobs().driftCheckMs * 1000.0)) {
        c.drift_ = DriftPhase::kCollected;
        c.checkQualified = d.knobs().driftCheckQualified != 0;
        c.checkStartUs = -1;  // check done
    }
}

unsigned char driftStatus(const Corrections& c)
{
    // In kCollected a failed collection wins over everything else. Otherwise -1 in checkStartUs
    // means a check has finished and selects its verdict, and any other value means the data is
    // collected but not yet checked.
    switch (c.drift_) {
        case DriftPhase::kIdle:
            return c.driftSaved ? kDriftSavedUnchecked : kDriftNever;
        case DriftPhase::kCollecting:
            return kDriftCollecting;
        case DriftPhase::kChecking:
            return kDriftChecking;
        case DriftPhase::kCollected:
            if (!c.driftOk) return kDriftCollectFailed;
            if (c.checkStartUs < 0) return c.checkQualified ? kDriftQualified : kDriftAbnormal;
            return kDriftCollected;
    }
    return kDriftNever;
}

// --- record indexes ---

bool nucRecordAvailable(const SimDevice& d, int record)
{
    const SimDevice::LiveProfile& p = d.live();
    switch (record) {
        case 0:
            return true;
        case 1:
            return p.deviceType.load() == 1;
        case 2:
            return p.deviceType.load() == 1 && p.supportExtreme.load() != 0;
        case 3:
            return p.supportLowTempTwoGear.load() != 0;
    }
    return false;
}

bool sffcRecordAvailable(const SimDevice& d, int record)
{
    const SimDevice::LiveProfile& p = d.live();
    const bool twoEnv = p.supportTwoSFFC.load() != 0;
    const bool extreme = p.supportExtreme.load() != 0;
    const bool twoGear = p.supportLowTempTwoGear.load() != 0;
    switch (record) {
        case 0:
            return true;
        case 1:
            return p.deviceType.load() == 1;
        case 2:
            return extreme;
        case 3:
            return twoEnv;
        case 4:
            return twoEnv && extreme;
        case 5:
            return twoGear;
        case 6:
            return twoGear && twoEnv;
    }
    return false;
}

int recordError(int record, int records, bool available)
{
    // The range is tested before support, so an out-of-range index reports an invalid argument
    // even on a device without that record.
    if (record < 0 || record >= records) return USBSDK_ERR_INVALID_ARG;
    return available ? 0 : int(USBSDK_ERR_NOT_SUPPORTED);
}

bool deltaB(const SimDevice& d)
{
    return d.live().supportDeltaB.load() != 0;
}

// --- NUC backup file ---

uint32_t crc32(const std::vector<unsigned char>& bytes)
{
    // The usual bitwise reflected CRC-32: the register starts all ones, each byte is shifted
    // through eight steps, and the result is inverted.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putU32(std::vector<unsigned char>& out, uint32_t v)
{
    // Writes little-endian, low byte first.
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

// The layout is a 16-byte magic padded with zeros, a u32 format number, 32 serial bytes, u32 width
// and height, four (time, count) pairs, two bytes per pixel, and a final CRC over everything
// before it. Example: 640x512 gives 92 + 655360 + 4 = 655456 bytes.
std::vector<unsigned char> nucBackup(const Corrections& c, const Session& s, int width, int height)
{
    std::vector<unsigned char> out;
    static const char kMagic[16] = "CALIDRA-SIMNUC";
    out.insert(out.end(), kMagic, kMagic + 16);
    putU32(out, 1);
    char serial[32] = {};
    // The serial is truncated or zero-padded to exactly 32 bytes, whatever size the identity field
    // has.
    std::memcpy(serial, s.identity.serial, std::min(sizeof serial, sizeof s.identity.serial));
    out.insert(out.end(), serial, serial + 32);
    putU32(out, uint32_t(width));
    putU32(out, uint32_t(height));
    for (const SaveRecord& r : c.nuc) {
        putU32(out, r.time);
        putU32(out, r.count);
    }
    const size_t pixels = size_t(width) * size_t(height);
    // Reserves room for the pixel payload and the CRC up front, because a full frame adds hundreds
    // of kilobytes byte by byte.
    out.reserve(out.size() + pixels * 2 + 4);
    for (size_t i = 0; i < pixels; ++i) {
        out.push_back(0x00);
        out.push_back(0x40);
    }
    // The CRC covers the header and the pixels but not itself, so a reader checks the file minus
    // its last four bytes.
    putU32(out, crc32(out));
    return out;
}

// Non-uniformity of the frame the stream shows now: standard deviation over
// mean of the raw values of the central half. The frame is rendered again
// from the device's scene, settings and frame number.
double measuredUniformity(CamLayer& layer, const CamLayer::Lock& lock, SimDevice& d, const Corrections& c)
{
    const int w = d.live().width.load(), h = d.live().height.load();
    SimScene::Params params = SceneRecord::params(d.scene);
    const int column = SimScene(w, h).badColumn();
    // When the session's column list holds the scene's bad column, the frame is rendered with the
    // scene's defects switched off.
    if (std::find(c.cols.begin(), c.cols.end(), column) != c.cols.end()) params.defectsOn = false;
    SimScene scene(w, h, params);
    const std::shared_ptr<FrameStream> stream = layer.streamOf(lock, d.index());
    const uint64_t produced = stream ? stream->framesProduced() : 0;
    const int fps = std::max(d.live().fps.load(), 1);
    // Uses the last frame the stream produced. Without a stream or any frame, it derives a frame
    // number from the clock: for example 2.5 s at 30 fps gives frame 75.
    scene.setFrame(produced > 0 ? produced - 1 : uint64_t(std::max<int64_t>(layer.clock().nowUs(), 0) * fps / 1000000),
                   fps);
    SimRadiometry radiometry;
    SimRadiometry::Settings rs = radiometry.settings();
    rs.gainMode = d.working().gainMode;
    rs.rawType = d.working().rawType;
    radiometry.setSettings(rs);
    std::vector<uint16_t> raw(size_t(w) * size_t(h));
    radiometry.render(scene, raw.data());
    double sum = 0.0, squares = 0.0;
    size_t n = 0;
    // Only the central half is sampled. For w=640 that is x from 160 to 479. A frame narrower or
    // shorter than 2 pixels leaves n at 0.
    for (int y = h / 4; y < 3 * h / 4; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x) {
            const double v = raw[size_t(y) * size_t(w) + size_t(x)];
            sum += v;
            squares += v * v;
            ++n;
        }
    // A frame with no samples, or with all-zero samples, reads as 0 instead of dividing by zero.
    if (n == 0 || sum <= 0.0) return 0.0;
    const double mean = sum / double(n);
    // The variance is clamped at zero because rounding can make E[v²] − mean² slightly negative on
    // a flat frame.
    return std::sqrt(std::max(squares / double(n) - mean * mean, 0.0)) / mean;
}

}  // namespace

void forgetCorrections(SimDevice& d)
{
    Corrections& c = gState[size_t(d.index())];
    // Resets everything, including the saved records and lists, and sets factoryPending again. The
    // next use rebuilds the factory lists at the device's size.
    c = Corrections();
    (void)d;
}

// The block outside a session: the lists as they were last, the factory
// ones before any.
static Corrections& lastStateOf(SimDevice& d)
{
    Corrections& c = gState[size_t(d.index())];
    // No session has copied the freshly made saved lists yet, so they are seeded here to make the
    // "last" lists equal the factory ones.
    if (c.factoryPending) {
        factoryLists(d, c);
        c.pixels = c.savedPixels;
        c.cols = c.savedCols;
    }
    followSize(d, c);
    return c;
}

// Returns false for an unknown key and leaves *v untouched. Each read first moves the drift
// procedure on to nowUs, so the status reported here matches the one the API calls see.
bool correctionsState(SimDevice& d, const Session* session, int64_t nowUs, const std::string& key, double* v)
{
    Corrections& c = session ? stateOf(d, *session) : lastStateOf(d);
    advanceDrift(c, d, nowUs);
    if (key == "driftStatus")
        *v = driftStatus(c);
    else if (key == "driftRise")
        *v = driftRiseC(c, d, nowUs);
    else if (key == "badPixels")
        *v = double(c.pixels.size());
    else if (key == "badCols")
        *v = double(c.cols.size());
    else if (key == "autoRemoved")
        *v = double(c.autoRemoved.size());
    else
        return false;
    return true;
}

CorrectedDefects correctedDefects(SimDevice& d, const Session* session)
{
    const Corrections& c = session ? stateOf(d, *session) : lastStateOf(d);
    CorrectedDefects out;
    // Manual pixels come first, then auto-removed ones. The columns are copied as they are.
    out.pixels.reserve(c.pixels.size() + c.autoRemoved.size());
    for (const Pixel& p : c.pixels) out.pixels.emplace_back(p.x, p.y);
    for (const Pixel& p : c.autoRemoved) out.pixels.emplace_back(p.x, p.y);
    out.columns = c.cols;
    return out;
}

// The save records of NUC and SFFC: the camera keeps (time, count) per
// record once its procedure has made a result ready to save.
struct SaveRecords {
    const char* getName;
    const char* setName;
    int count;
    bool (*available)(const SimDevice& d, int record);
    SaveRecord* (*slot)(Corrections& c, int record);
    // A pointer to the session flag that the family's procedure raises. Until it is set, the
    // setter refuses to write.
    bool Corrections::*ready;
};

const SaveRecords kNucSaves{"USBSDK_GetNUCSaveCountAndTime",
                            "USBSDK_SetNUCSaveCountAndTime",
                            kNucRecords,
                            nucRecordAvailable,
                            [](Corrections& c, int record) { return &c.nuc[size_t(record)]; },
                            &Corrections::nucReady};
const SaveRecords kSffcSaves{"USBSDK_GetSFFCSaveCountAndTime",
                             "USBSDK_SetSFFCSaveCountAndTime",
                             kSffcRecords,
                             sffcRecordAvailable,
                             [](Corrections& c, int record) { return &c.sffc[size_t(record)]; },
                             &Corrections::sffcReady};

int getSaveRecord(const SaveRecords& f, unsigned int* time, unsigned int* count, int record)
{
    ApiCall call(f.getName, ArgText::of("time", time, "count", count, "record", record));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        // Null outputs are checked before the record index, so a bad pointer takes precedence over
        // a bad or unsupported record.
        if (!time || !count) return int(USBSDK_ERR_INVALID_ARG);
        if (const int e = recordError(record, f.count, f.available(d, record))) return e;
        const SaveRecord r = *f.slot(stateOf(d, session), record);
        *time = r.time;
        *count = r.count;
        call.setOutputs(ArgText::of("time", r.time, "count", r.count));
        return 0;
    });
}

int setSaveRecord(const SaveRecords& f, unsigned int time, unsigned int count, int record)
{
    ApiCall call(f.setName, ArgText::of("time", time, "count", count, "record", record));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (const int e = recordError(record, f.count, f.available(d, record))) return e;
        Corrections& c = stateOf(d, session);
        // A record can be written only after this session's NUC step 2 or SFFC collection. The
        // flag is cleared at every new session.
        if (!(c.*f.ready)) return int(USBSDK_ERR_BAD_STATE);
        *f.slot(c, record) = {time, count};
        return 0;
    });
}

}  // namespace camsdk

using camsdk::ApiCall;
using camsdk::ArgText;
using camsdk::CamLayer;
using camsdk::Corrections;
using camsdk::Session;
using camsdk::SimDevice;

extern "C" {

// ---------------------------------------------------------------- equilibrium

CAMSDK_API int USBSDK_ThermalBalanceCheck(int* state)
{
    ApiCall call("USBSDK_ThermalBalanceCheck", ArgText::of("state", state));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!state) return int(USBSDK_ERR_INVALID_ARG);
        const int64_t t = camsdk::now(call);
        const Corrections& c = camsdk::stateOf(d, session);
        const double forced = d.knobs().balanced;
        const int v =
            forced >= 0 ? (forced != 0 ? 1 : 0) : (t - c.sessionStartUs >= int64_t(d.knobs().warmupMs * 1000.0));
        *state = v;
        call.setOutputs(ArgText::of("state", v));
        return 0;
    });
}

// ------------------------------------------------------------------------ NUC

CAMSDK_API int USBSDK_NUCBlackOperator(int step, int* rate)
{
    ApiCall call("USBSDK_NUCBlackOperator", ArgText::of("step", step, "rate", rate));
    // The body runs after the wait given by the nucStepMs knob and then applies the step.
    return call.deviceAfterWait(&SimDevice::Knobs::nucStepMs, [&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!rate || (step != 1 && step != 2)) return int(USBSDK_ERR_INVALID_ARG);
        Corrections& c = camsdk::stateOf(d, session);
        // Step 1 only arms step 2 and leaves *rate unwritten.
        if (step == 1) {
            c.nucStep1 = true;
            call.setOutputs(std::string());
            return 0;
        }
        // Step 2 without a step 1 earlier in this session is refused. Success raises nucReady,
        // which lets USBSDK_SetNUCSaveCountAndTime write records.
        if (!c.nucStep1) return int(USBSDK_ERR_BAD_STATE);
        c.nucReady = true;
        *rate = int(d.knobs().nucRate);
        call.setOutputs(ArgText::of("rate", *rate));
        return 0;
    });
}

CAMSDK_API int USBSDK_GetNUCSaveCountAndTime(unsigned int* time, unsigned int* count, int record)
{
    return camsdk::getSaveRecord(camsdk::kNucSaves, time, count, record);
}

CAMSDK_API int USBSDK_SetNUCSaveCountAndTime(unsigned int time, unsigned int count, int record)
{
    return camsdk::setSaveRecord(camsdk::kNucSaves, time, count, record);
}

CAMSDK_API int USBSDK_GetNUCBackup(const char* path)
{
    ApiCall call("USBSDK_GetNUCBackup", ArgText::of("path", path));
    std::vector<unsigned char> bytes;
    const int built = call.device([&](CamLayer::Lock&, SimDevice& d, Session& s) {
        // A null or empty path is rejected before any bytes are built.
        if (!path || !*path) return int(USBSDK_ERR_INVALID_ARG);
        const Corrections& c = camsdk::stateOf(d, s);
        bytes = camsdk::nucBackup(c, s, d.live().width.load(), d.live().height.load());
        // The bytes are built before the file is opened, so an open failure still reports
        // USBSDK_ERR_IO after the work is done.
        std::FILE* f = std::fopen(path, "wb");
        if (!f) return int(USBSDK_ERR_IO);
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // The file is always closed, and a failed close also counts as an I/O error, because
        // buffered bytes may only be written at close.
        const bool closed = std::fclose(f) == 0;
        return ok && closed ? 0 : int(USBSDK_ERR_IO);
    });
    return built;
}

// ----------------------------------------------------------------------- SFFC

CAMSDK_API int USBSDK_GetSFFCEnable(unsigned char* enable)
{
    ApiCall call("USBSDK_GetSFFCEnable", ArgText::of("enable", enable));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session&) {
        if (!enable) return int(USBSDK_ERR_INVALID_ARG);
        *enable = static_cast<unsigned char>(d.working().sffcEnable);
        call.setOutputs(ArgText::of("enable", d.working().sffcEnable));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetSFFCEnable(int enable)
{
    ApiCall call("USBSDK_SetSFFCEnable", ArgText::of("enable", enable));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session&) {
        if (enable != 0 && enable != 1) return int(USBSDK_ERR_INVALID_ARG);
        // Written to the working and the saved settings together, so the switch takes effect at
        // once and persists.
        d.working().sffcEnable = d.saved().sffcEnable = enable;
        return 0;
    });
}

CAMSDK_API int USBSDK_SFFCCollect(void)
{
    ApiCall call("USBSDK_SFFCCollect", std::string());
    return call.deviceAfterWait(&SimDevice::Knobs::sffcCollectMs, [&](CamLayer::Lock&, SimDevice& d, Session& session) {
        // Collection makes the SFFC records writable for this session and switches SFFC on in both
        // working and saved settings.
        camsdk::stateOf(d, session).sffcReady = true;
        d.working().sffcEnable = d.saved().sffcEnable = 1;
        return 0;
    });
}

CAMSDK_API int USBSDK_GetSFFCSaveCountAndTime(unsigned int* time, unsigned int* count, int record)
{
    return camsdk::getSaveRecord(camsdk::kSffcSaves, time, count, record);
}

CAMSDK_API int USBSDK_SetSFFCSaveCountAndTime(unsigned int time, unsigned int count, int record)
{
    return camsdk::setSaveRecord(camsdk::kSffcSaves, time, count, record);
}

CAMSDK_API int USBSDK_GetTwoSFFCEnvironment(int* env)
{
    ApiCall call("USBSDK_GetTwoSFFCEnvironment", ArgText::of("env", env));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        // Support is checked before the null pointer, so an unsupported device reports that error
        // even for a null env.
        if (d.live().supportTwoSFFC.load() == 0) return int(USBSDK_ERR_NOT_SUPPORTED);
        if (!env) return int(USBSDK_ERR_INVALID_ARG);
        const int64_t t = camsdk::now(call);
        Corrections& c = camsdk::stateOf(d, session);
        camsdk::advanceDrift(c, d, t);
        // The heat is the lasting drift heat plus any rise still in progress plus the housing
        // offset knob. It feeds the housing model along with the seconds since the session opened.
        const double heat = c.driftHeatC + camsdk::driftRiseC(c, d, t) + d.knobs().housingOffset;
        const double housing = camsdk::SimScene::body(double(t - c.sessionStartUs) / 1e6, heat).housing;
        const double forced = d.knobs().sffcEnvironment;
        // A non-negative sffcEnvironment knob forces the result. Otherwise the environment is 1
        // when the modelled housing is above 45 and 0 otherwise.
        const int v = forced >= 0 ? (forced != 0 ? 1 : 0) : (housing > 45.0 ? 1 : 0);
        *env = v;
        call.setOutputs(ArgText::of("env", v));
        return 0;
    });
}

// ---------------------------------------------------------- drift (DeltaB)

// The drift switch and the threshold of the last collection: plain
// settings, saved at once.
CAMSDK_INT_SETTING_PAIR(TemperDriftSwitch, on, driftSwitch, 0, 1, camsdk::Needs::kDeltaB, camsdk::Store::kSavedAtOnce,
                        nullptr, nullptr)

CAMSDK_API int USBSDK_GetTemperDriftThreshold(int* v)
{
    // The same 1 to 10 range that USBSDK_CollectTemperDrift accepts, so the stored threshold
    // always reads back in range.
    static constexpr camsdk::IntSetting kThreshold{
        &SimDevice::Settings::driftThreshold, 1,       10,     camsdk::Needs::kDeltaB,
        camsdk::Store::kSavedAtOnce,          nullptr, nullptr};
    return camsdk::getIntSetting("USBSDK_GetTemperDriftThreshold", "v", kThreshold, v);
}

CAMSDK_API int USBSDK_CollectTemperDrift(int threshold)
{
    ApiCall call("USBSDK_CollectTemperDrift", ArgText::of("threshold", threshold));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!camsdk::deltaB(d)) return int(USBSDK_ERR_NOT_SUPPORTED);
        if (threshold < 1 || threshold > 10) return int(USBSDK_ERR_INVALID_ARG);
        // Collection needs the drift switch on in the working settings.
        if (d.working().driftSwitch != 1) return int(USBSDK_ERR_BAD_STATE);
        const int64_t t = camsdk::now(call);
        Corrections& c = camsdk::stateOf(d, session);
        // The state is moved on first, so a collection or check whose time has already run out is
        // no longer seen as busy.
        camsdk::advanceDrift(c, d, t);
        if (c.drift_ == camsdk::DriftPhase::kCollecting || c.drift_ == camsdk::DriftPhase::kChecking)
            return int(USBSDK_ERR_BUSY);
        // The threshold is stored as a saved setting even before the collection ends.
        // USBSDK_GetTemperDriftThreshold then returns it.
        d.working().driftThreshold = d.saved().driftThreshold = threshold;
        c.drift_ = camsdk::DriftPhase::kCollecting;
        c.driftStartUs = t;
        c.driftGate = threshold;
        // Restarting drops the previous heat. A checkStartUs of 0 makes the coming result read as
        // collected but unchecked.
        c.driftHeatC = 0.0;
        c.checkStartUs = 0;
        return 0;
    });
}

CAMSDK_API int USBSDK_GetTemperDriftCollectResult(unsigned char* status, int* rise)
{
    ApiCall call("USBSDK_GetTemperDriftCollectResult", ArgText::of("status", status, "rise", rise));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!camsdk::deltaB(d)) return int(USBSDK_ERR_NOT_SUPPORTED);
        if (!status || !rise) return int(USBSDK_ERR_INVALID_ARG);
        const int64_t t = camsdk::now(call);
        Corrections& c = camsdk::stateOf(d, session);
        camsdk::advanceDrift(c, d, t);
        const unsigned char st = camsdk::driftStatus(c);
        // The rise is reported in hundredths, rounded: 1.234 becomes 123. It is non-zero only
        // while a collection runs.
        const int hundredths = int(std::lround(camsdk::driftRiseC(c, d, t) * 100.0));
        *status = st;
        *rise = hundredths;
        call.setOutputs(ArgText::of("status", int(st), "rise", hundredths));
        return 0;
    });
}

CAMSDK_API int USBSDK_CheckTemperDrift(void)
{
    ApiCall call("USBSDK_CheckTemperDrift", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!camsdk::deltaB(d)) return int(USBSDK_ERR_NOT_SUPPORTED);
        const int64_t t = camsdk::now(call);
        Corrections& c = camsdk::stateOf(d, session);
        camsdk::advanceDrift(c, d, t);
        // A check can start only from the collected-but-unchecked status. A failed collection, one
        // already checked, or a running procedure is refused.
        if (camsdk::driftStatus(c) != camsdk::kDriftCollected) return int(USBSDK_ERR_BAD_STATE);
        c.drift_ = camsdk::DriftPhase::kChecking;
        c.checkStartUs = t;
        return 0;
    });
}

CAMSDK_API int USBSDK_GetTemperDriftDataAndCounts(USBSDK_TemperDriftRecord* r)
{
    ApiCall call("USBSDK_GetTemperDriftDataAndCounts", ArgText::of("r", r));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!camsdk::deltaB(d)) return int(USBSDK_ERR_NOT_SUPPORTED);
        if (!r) return int(USBSDK_ERR_INVALID_ARG);
        *r = camsdk::stateOf(d, session).drift;
        call.setOutputs(ArgText::of("r", *r));
        return 0;
    });
}

CAMSDK_API int USBSDK_SaveTemperDrift(USBSDK_TemperDriftRecord r)
{
    ApiCall call("USBSDK_SaveTemperDrift", ArgText::of("r", r));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!camsdk::deltaB(d)) return int(USBSDK_ERR_NOT_SUPPORTED);
        const int64_t t = camsdk::now(call);
        Corrections& c = camsdk::stateOf(d, session);
        camsdk::advanceDrift(c, d, t);
        // Saving needs a check that has finished qualified. Saving marks the device so that later
        // idle sessions report kDriftSavedUnchecked.
        if (camsdk::driftStatus(c) != camsdk::kDriftQualified) return int(USBSDK_ERR_BAD_STATE);
        c.drift = r;
        c.driftSaved = true;
        return 0;
    });
}

// ----------------------------------------------------------------- bad pixels

CAMSDK_API int USBSDK_GetBadPixels(int* rows, int* cols, int capacity, int* count)
{
    ApiCall call("USBSDK_GetBadPixels", ArgText::of("rows", rows, "cols", cols, "capacity", capacity, "count", count));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!rows || !cols || !count || capacity < 0) return int(USBSDK_ERR_INVALID_ARG);
        const std::vector<camsdk::Pixel>& list = camsdk::stateOf(d, session).pixels;
        const int n = int(list.size());
        *count = n;
        if (n > capacity) return int(USBSDK_ERR_BUFFER_TOO_SMALL);
        for (int i = 0; i < n; ++i) {
            rows[i] = list[size_t(i)].y;
            cols[i] = list[size_t(i)].x;
        }
        call.setOutputs(ArgText::of("count", n));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetBadPixels(const int* rows, const int* cols, int n)
{
    ApiCall call("USBSDK_SetBadPixels", ArgText::of("rows", rows, "cols", cols, "n", n));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        // n=0 clears the list and allows null arrays. Any out-of-frame pixel rejects the whole
        // call and leaves the current list unchanged.
        if (n < 0 || n > camsdk::kMaxBadPixels || (n > 0 && (!rows || !cols))) return int(USBSDK_ERR_INVALID_ARG);
        const int w = d.live().width.load(), h = d.live().height.load();
        std::vector<camsdk::Pixel> list;
        for (int i = 0; i < n; ++i) {
            const camsdk::Pixel p{cols[i], rows[i]};
            if (p.x < 0 || p.x >= w || p.y < 0 || p.y >= h) return int(USBSDK_ERR_INVALID_ARG);
            // Duplicates collapse to their first entry. The list changes only the session until
            // USBSDK_SaveBadPixel copies it.
            if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
        }
        camsdk::stateOf(d, session).pixels = std::move(list);
        return 0;
    });
}

CAMSDK_API int USBSDK_GetBadPixelCols(int* cols, int capacity, int* count)
{
    ApiCall call("USBSDK_GetBadPixelCols", ArgText::of("cols", cols, "capacity", capacity, "count", count));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        if (!cols || !count || capacity < 0) return int(USBSDK_ERR_INVALID_ARG);
        const std::vector<int>& list = camsdk::stateOf(d, session).cols;
        const int n = int(list.size());
        *count = n;
        if (n > capacity) return int(USBSDK_ERR_BUFFER_TOO_SMALL);
        std::copy(list.begin(), list.end(), cols);
        call.setOutputs(ArgText::of("count", n));
        return 0;
    });
}

CAMSDK_API int USBSDK_SetBadPixelCols(const int* cols, int n)
{
    ApiCall call("USBSDK_SetBadPixelCols", ArgText::of("cols", cols, "n", n));
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        const int w = d.live().width.load();
        // The count limit is also the frame width, because a list of distinct columns cannot hold
        // more than w entries.
        if (n < 0 || n > std::min(camsdk::kMaxBadCols, w) || (n > 0 && !cols)) return int(USBSDK_ERR_INVALID_ARG);
        std::vector<int> list;
        for (int i = 0; i < n; ++i) {
            if (cols[i] < 0 || cols[i] >= w) return int(USBSDK_ERR_INVALID_ARG);
            if (std::find(list.begin(), list.end(), cols[i]) == list.end()) list.push_back(cols[i]);
        }
        camsdk::stateOf(d, session).cols = std::move(list);
        return 0;
    });
}

CAMSDK_API int USBSDK_SaveBadPixel(void)
{
    ApiCall call("USBSDK_SaveBadPixel", std::string());
    return call.deviceAfterWait(&SimDevice::Knobs::saveMs, [&](CamLayer::Lock&, SimDevice& d, Session& session) {
        Corrections& c = camsdk::stateOf(d, session);
        // Only the manual lists are saved. Auto-removed pixels stay session-only and are cleared
        // at the next open.
        c.savedPixels = c.pixels;
        c.savedCols = c.cols;
        return 0;
    });
}

CAMSDK_API int USBSDK_SetAutoRemoveBadPixels(void)
{
    ApiCall call("USBSDK_SetAutoRemoveBadPixels", std::string());
    return call.deviceAfterWait(
        &SimDevice::Knobs::badPixelDetectMs, [&](CamLayer::Lock&, SimDevice& d, Session& session) {
            Corrections& c = camsdk::stateOf(d, session);
            const camsdk::SimScene scene(std::max(d.live().width.load(), 1), std::max(d.live().height.load(), 1));
            // Adds each of the scene's stuck pixels that is not already in the manual or auto
            // list, so repeated calls add nothing new.
            for (const camsdk::SimScene::StuckPixel& s : scene.stuckPixels()) {
                const camsdk::Pixel p{s.x, s.y};
                const bool corrected = std::find(c.pixels.begin(), c.pixels.end(), p) != c.pixels.end() ||
                                       std::find(c.autoRemoved.begin(), c.autoRemoved.end(), p) != c.autoRemoved.end();
                if (!corrected) c.autoRemoved.push_back(p);
            }
            return 0;
        });
}

CAMSDK_API int USBSDK_SetClearAutoRemovedBadPixels(void)
{
    ApiCall call("USBSDK_SetClearAutoRemovedBadPixels", std::string());
    return call.device([&](CamLayer::Lock&, SimDevice& d, Session& session) {
        // Clears only the auto-removed list. Manual entries stay.
        camsdk::stateOf(d, session).autoRemoved.clear();
        return 0;
    });
}

// --------------------------------------------------------------------- checks

CAMSDK_API int USBSDK_ThermalTemperCorrect(float threshold, float* value)
{
    ApiCall call("USBSDK_ThermalTemperCorrect", ArgText::of("threshold", threshold, "value", value));
    return call.deviceAfterWait(&SimDevice::Knobs::tecCorrectMs, [&](CamLayer::Lock&, SimDevice& d, Session&) {
        // The threshold must be a finite, non-negative number. The value returned is the
        // tecCompensation knob, taken after the tecCorrectMs wait.
        if (!value || !std::isfinite(threshold) || threshold < 0) return int(USBSDK_ERR_INVALID_ARG);
        const float v = float(d.knobs().tecCompensation);
        *value = v;
        call.setOutputs(ArgText::of("value", v));
        return 0;
    });
}

CAMSDK_API int USBSDK_UniformCheck(float threshold, float* measured)
{
    ApiCall call("USBSDK_UniformCheck", ArgText::of("threshold", threshold, "measured", measured));
    return call.device([&](CamLayer::Lock& lock, SimDevice& d, Session& session) {
        // Measuring needs raw data. Without it the call is unsupported, whatever the arguments.
        if (!d.carriesRaw()) return int(USBSDK_ERR_NOT_SUPPORTED);
        if (!measured || !std::isfinite(threshold)) return int(USBSDK_ERR_INVALID_ARG);
        const Corrections& c = camsdk::stateOf(d, session);
        const double forced = d.knobs().uniformity;
        // A non-negative uniformity knob forces the result. Otherwise the current frame is
        // re-rendered and measured under the layer lock this call already holds.
        const float v = float(forced >= 0 ? forced : camsdk::measuredUniformity(call.layer(), lock, d, c));
        *measured = v;
        call.setOutputs(ArgText::of("measured", v));
        return 0;
    });
}

}  // extern "C"
