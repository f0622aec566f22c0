/*
 * Produces each frame of the simulated camera on the frame thread. produce copies the device's
 * state once under the layer lock through snapshot, and apply passes only the changed settings and
 * scene to the renderers. renderAwake or renderSleeping then writes the raw words and YUV bytes
 * into the frame's own buffers, and writeBlock appends the radiometric block. The frame is
 * published and handed to HostRadiometry together with the rectangle that changed since the last
 * rendered frame. Awake frames keep a corrected still image in still_ and restore only the
 * rectangle the hot disc covered before redrawing it; rawOnStill_, moved_ and changed_ track this
 * between frames.
 */
#include "SceneFrameSource.h"

#include "HostRadiometry.h"

#include <algorithm>
#include <cstring>

#include "CamLayer.h"
#include "FamilyState.h"
#include "SceneRecord.h"
#include "camsdk.h"

namespace camsdk {

static_assert(sizeof(RedunData) == USBSDK_REDUNDATA_SIZE, "the block follows the raw frame as it is");
// frame.raw is sized as pixels plus USBSDK_REDUNDATA_SIZE / sizeof(uint16_t) words, which holds
// the whole block only when this division is exact.
static_assert(USBSDK_REDUNDATA_SIZE % sizeof(uint16_t) == 0, "the block fills whole raw words");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "raw words are copied out in host order");

namespace {

// Luma and chroma bytes written into each YUV pair of a sleeping frame by renderSleeping.
constexpr uint8_t kShutterY = 16;
constexpr uint8_t kNeutralChroma = 128;

// Compares every field listed in CAMSDK_DEVICE_SETTINGS, plus temperParams and the isotherm
// settings byte for byte. apply uses it to skip the renderer setters when nothing changed.
bool sameSettings(const SimDevice::Settings& a, const SimDevice::Settings& b)
{
#define CAMSDK_X(name, factory) \
    if (a.name != b.name) return false;
    CAMSDK_DEVICE_SETTINGS(CAMSDK_X)
#undef CAMSDK_X
    return std::memcmp(&a.temperParams, &b.temperParams, sizeof a.temperParams) == 0 &&
           std::memcmp(&a.deviceSide.isotherm, &b.deviceSide.isotherm, sizeof a.deviceSide.isotherm) == 0;
}

// Integer switches of the device settings become bools through != 0; the isotherm values come from
// deviceSide.
SimDisplay::Settings displaySettings(const SimDevice::Settings& d, double displayNoise)
{
    SimDisplay::Settings s;
    s.palette = d.palette;
    s.brightness = d.brightness;
    s.contrast = d.contrast;
    s.sharpness = d.sharpness;
    s.wideDynamic = d.wideDynamic != 0;
    s.globalContrast = d.globalContrast;
    s.noise2D = d.noise2D;
    s.noise3D = d.noise3D;
    s.ispMode = d.ispMode;
    s.flip = d.flip;
    s.displayNoise = displayNoise;
    s.crossCursor = d.crossCursor != 0;
    s.crossColour = d.crossColour;
    s.hotSpot = d.hotSpotSwitch != 0;
    s.coldSpot = d.coldSpotSwitch != 0;
    s.isotherm = d.isothermOn != 0;
    s.isothermMode = d.deviceSide.isotherm.mode;
    s.isothermLower = d.deviceSide.isotherm.lowerLimit;
    s.isothermUpper = d.deviceSide.isotherm.upperLimit;
    s.pseudoIsotherm = d.pseudoIsothermOn != 0;
    s.pseudoMin = float(d.pseudoIsothermMin);
    s.pseudoMax = float(d.pseudoIsothermMax);
    return s;
}

}  // namespace

SceneFrameSource::SceneFrameSource(CamLayer& layer, const SimDevice& device, int64_t openUs)
    : layer_(layer), device_(device.index()), openUs_(openUs), liveDevice_(device), scene_(16, 16), shown_(16, 16)
{
}

int SceneFrameSource::fps() const
{
    // A zero or out-of-range live value is clamped: 0 gives 1 and 120 gives 60.
    return std::clamp(liveDevice_.live().fps.load(std::memory_order_relaxed), 1, 60);
}

int64_t SceneFrameSource::wakeDelayUs() const
{
    return liveDevice_.frameWakeDelayUs();
}

bool SceneFrameSource::truth(int x, int y, float* celsius) const
{
    std::lock_guard<std::mutex> lock(shownMutex_);
    // Stays false until the first frame has been produced, and for any coordinate outside the last
    // scene.
    if (!shownValid_ || x < 0 || y < 0 || x >= shown_.width() || y >= shown_.height()) return false;
    *celsius = float(shown_.temperatureAt(x, y));
    return true;
}

bool SceneFrameSource::snapshot(int64_t tUs, Snapshot* s) const
{
    // The lock is held for the whole copy, so settings, scene and corrections all come from one
    // device state.
    auto lock = layer_.lock();
    SimDevice& d = layer_.device(lock, device_);
    if (!d.streaming()) return false;
    const SIMCAM_DeviceProfile& p = d.profile();
    s->width = p.width;
    s->height = p.height;
    s->fps = std::clamp(p.fps, 1, 60);
    s->redunType = p.redunType;
    s->fault = d.streamFault();
    s->withRaw = d.carriesRaw();
    s->sleeping = d.sleeping();
    s->shutter = d.shutterClosed(tUs);
    s->housingOffset = d.knobs().housingOffset;
    s->settings = d.working();
    s->scene = d.scene;
    const Session* session = layer_.session(lock);
    // The session's corrections count only when the open session is on this device.
    CorrectedDefects corrected = correctedDefects(d, session && session->device == device_ ? session : nullptr);
    s->correctedPixels = std::move(corrected.pixels);
    s->correctedColumns = std::move(corrected.columns);
    return true;
}

void SceneFrameSource::apply(const Snapshot& s)
{
    scene_.setSize(s.width, s.height);
    // Scene parameters are pushed on the first frame and afterwards only when the scene record
    // differs.
    if (!applied_ || !SceneRecord::same(s.scene, appliedScene_)) scene_.setParams(SceneRecord::params(s.scene));
    const SimDevice::Settings& d = s.settings;
    // displayNoise lives in the scene but feeds the display settings, so it is checked here as
    // well.
    if (!applied_ || !sameSettings(d, appliedSettings_) || s.scene.displayNoise != appliedScene_.displayNoise) {
        // The renderers rebuild their tables on every setter: only on changes.
        const USBSDK_CommonTemperParam& p = d.temperParams;
        const USBSDK_CommonTemperParam& q = appliedSettings_.temperParams;
        // Only these four common parameters reach the radiometry. A change elsewhere in
        // temperParams only refreshes the display settings below.
        const bool paramsChanged = p.humidity != q.humidity || p.ambientTemp != q.ambientTemp ||
                                   p.emissivity != q.emissivity || p.distance != q.distance;
        // The radiometry settings are rebuilt only on gain, raw type or parameter changes.
        // setCamera follows each rebuild because the display works from the new block and
        // emissivity.
        if (!applied_ || d.gainMode != appliedSettings_.gainMode || d.rawType != appliedSettings_.rawType ||
            paramsChanged) {
            SimRadiometry::Settings r = radiometry_.settings();
            r.gainMode = d.gainMode;
            r.rawType = d.rawType;
            // The common parameters travel in the frames' block.
            r.emissivity = p.emissivity;
            r.distance = p.distance;
            r.ambient = p.ambientTemp;
            r.humidity = p.humidity;
            radiometry_.setSettings(r);
            display_.setCamera(radiometry_.block(), r.emissivity);
        }
        display_.setSettings(displaySettings(d, s.scene.displayNoise));
    }
    // Recorded on every frame, so the next comparison is always against the last applied state.
    appliedSettings_ = d;
    appliedScene_ = s.scene;
    applied_ = true;
}

void SceneFrameSource::updateStill(const Snapshot& s)
{
    const int w = s.width, h = s.height;
    const size_t pixels = size_t(w) * size_t(h);
    // The rebuild is skipped while the radiometry's still revision, the size, the row index and
    // both correction lists all match what still_ was made from.
    if (stillValid_ && stillFrom_ == radiometry_.stillRevision() && still_.size() == pixels &&
        fixStart_.size() == size_t(h) + 1 && stillPixels_ == s.correctedPixels && stillColumns_ == s.correctedColumns)
        return;
    // Corrected columns per row: the listed columns and the row's pixels.
    std::vector<int> columns;
    // Corrected columns outside the frame are dropped.
    for (int x : s.correctedColumns)
        if (x >= 0 && x < w) columns.push_back(x);
    std::vector<std::pair<int, int>> pixelsByRow;  // (y, x)
    for (const auto& p : s.correctedPixels)
        if (p.first >= 0 && p.first < w && p.second >= 0 && p.second < h) pixelsByRow.emplace_back(p.second, p.first);
    std::sort(pixelsByRow.begin(), pixelsByRow.end());
    // fixStart_ gets h + 1 entries, so fixStart_[y + 1] ends row y, including the last row.
    fixStart_.assign(size_t(h) + 1, 0);
    fixX_.clear();
    size_t next = 0;
    for (int y = 0; y < h; ++y) {
        fixStart_[size_t(y)] = int(fixX_.size());
        const size_t first = fixX_.size();
        fixX_.insert(fixX_.end(), columns.begin(), columns.end());
        for (; next < pixelsByRow.size() && pixelsByRow[next].first == y; ++next)
            fixX_.push_back(pixelsByRow[next].second);
        // Sorting and removing duplicates per row keeps each pixel once. With column 5 listed and
        // pixels 5 and 6 in the row, [5, 5, 6] becomes [5, 6], which forEachRun sees as one run.
        std::sort(fixX_.begin() + long(first), fixX_.end());
        fixX_.erase(std::unique(fixX_.begin() + long(first), fixX_.end()), fixX_.end());
    }
    fixStart_[size_t(h)] = int(fixX_.size());

    // The radiometry's still image is copied and then corrected row by row.
    still_.assign(radiometry_.still(), radiometry_.still() + pixels);
    for (int y = 0; y < h; ++y) correctRow(still_.data() + size_t(y) * size_t(w), y, w);
    stillValid_ = true;
    // The revision changes on each rebuild, so the display can tell a new still_ from the old one.
    ++stillRevision_;
    stillFrom_ = radiometry_.stillRevision();
    stillPixels_ = s.correctedPixels;
    stillColumns_ = s.correctedColumns;
    // The raw buffer no longer matches still_, so the next awake frame copies all of it.
    rawOnStill_ = false;
}

template <typename F>
void SceneFrameSource::forEachRun(int y, F f) const
{
    const int* xs = fixX_.data() + fixStart_[size_t(y)];
    const int count = fixStart_[size_t(y) + 1] - fixStart_[size_t(y)];
    // Runs are maximal. For xs {3, 4, 5, 9}, f is called with (3, 5) and then with (9, 9).
    for (int i = 0; i < count;) {
        int j = i;
        while (j + 1 < count && xs[j + 1] == xs[j] + 1) ++j;
        f(xs[i], xs[j]);
        i = j + 1;
    }
}

void SceneFrameSource::correctRow(uint16_t* row, int y, int w) const
{
    // A run of neighbouring corrected pixels shares its valid neighbours.
    forEachRun(y, [&](int first, int last) {
        // Because runs are maximal, left and right are never corrected pixels of this row. At a
        // row edge the single inside neighbour is copied, and a run that spans the whole row is
        // left unchanged.
        const int left = first - 1, right = last + 1;
        for (int x = first; x <= last; ++x) {
            uint16_t& v = row[x];
            if (left >= 0 && right < w)
                v = uint16_t((unsigned(row[left]) + unsigned(row[right]) + 1) / 2);
            else if (left >= 0)
                v = row[left];
            else if (right < w)
                v = row[right];
        }
    });
}

void SceneFrameSource::renderAwake(const Snapshot& s, uint64_t n, Frame& frame, RedunData* block)
{
    const size_t w = size_t(s.width);
    uint16_t* raw = frame.raw.data();
    radiometry_.prepare(scene_);
    updateStill(s);
    // Back to the still part where the last frame differed from it.
    auto copyRect = [&](const uint16_t* from, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            const size_t row = size_t(y) * w;
            std::copy(from + row + size_t(x0), from + row + size_t(x1), raw + row + size_t(x0));
        }
    };
    const SimScene::PixelRect before = moved_;
    // The change is known only when raw already held still_ apart from moved_; after a full copy
    // the host is given no rectangle.
    changedKnown_ = rawOnStill_;
    if (!rawOnStill_) {
        // A full copy is made after a rebuild, a sleeping frame or a new raw buffer.
        std::copy(still_.begin(), still_.end(), raw);
        rawOnStill_ = true;
    } else {
        // Otherwise only the rectangle the disc changed last frame is restored.
        copyRect(still_.data(), moved_.x0, moved_.y0, moved_.x1, moved_.y1);
    }
    // The disc drawn on the still part, and its rows corrected again. The
    // still part differs from the uncorrected one only in corrected pixels,
    // which take their values from their neighbours alone: correcting the
    // rows again gives them what they would have had on the uncorrected one.
    const SimScene::PixelRect r = scene_.hotSquare();
    radiometry_.renderMoving(scene_, raw);
    // What differs from the still part: the disc's square and the corrected
    // runs that take a neighbour from it.
    moved_ = r;
    // Only the disc's rows are corrected again. A run whose left or right neighbour lies inside
    // the square widens moved_ sideways. With the square spanning x 10..20, a run 21..22 has its
    // left neighbour at 20, so moved_.x1 becomes 23.
    for (int y = r.y0; y < r.y1; ++y) {
        correctRow(raw + size_t(y) * w, y, s.width);
        forEachRun(y, [&](int first, int last) {
            const int left = first - 1, right = last + 1;
            if ((left >= r.x0 && left < r.x1) || (right >= r.x0 && right < r.x1)) {
                moved_.x0 = std::min(moved_.x0, first);
                moved_.x1 = std::max(moved_.x1, last + 1);
            }
        });
    }
    // What differs from the frame before: where the disc was and is.
    changed_ = moved_;
    // An empty earlier rectangle, such as the initial {0, 0, 0, 0}, leaves changed_ equal to
    // moved_; otherwise changed_ is the bounding box of both.
    if (before.y1 > before.y0 && before.x1 > before.x0) {
        changed_.x0 = std::min(before.x0, moved_.x0);
        changed_.y0 = std::min(before.y0, moved_.y0);
        changed_.x1 = std::max(before.x1, moved_.x1);
        changed_.y1 = std::max(before.y1, moved_.y1);
    }
    // The display gets still_ and the rectangle where raw differs from it.
    SimDisplay::Still still;
    still.raw = still_.data();
    still.revision = stillRevision_;
    still.x0 = moved_.x0;
    still.x1 = moved_.x1;
    still.y0 = moved_.y0;
    still.y1 = moved_.y1;
    *block = radiometry_.block();
    display_.render(raw, frame.width, frame.height, n, frame.yuv.data(), &still);
}

void SceneFrameSource::renderSleeping(const Snapshot& s, int64_t tUs, Frame& frame, RedunData* block)
{
    // The closed shutter shows the housing as it is: G(T) with no emissivity mix.
    const double ageS = double(tUs - openUs_) / 1e6;
    const double housing = SimScene::body(std::max(ageS, 0.0), s.housingOffset).housing;
    radiometry_.renderUniform(housing, 1.0, size_t(s.width) * size_t(s.height), frame.raw.data());
    // The raw words no longer hold still_, and this frame gives no changed rectangle.
    rawOnStill_ = false;
    changedKnown_ = false;
    *block = SimRadiometry::makeBlock(s.width, s.height, radiometry_.settings());
    uint8_t* yuv = frame.yuv.data();
    // The YUV bytes come in pairs; produce sizes the buffer to two bytes per pixel, so the count
    // is even.
    for (size_t i = 0; i < frame.yuv.size(); i += 2) {
        yuv[i] = kNeutralChroma;
        yuv[i + 1] = kShutterY;
    }
}

void SceneFrameSource::writeBlock(const Snapshot& s, const RedunData& block, Frame& frame) const
{
    // The block starts right after the width * height raw words.
    uint8_t* out = reinterpret_cast<uint8_t*>(frame.raw.data() + size_t(s.width) * size_t(s.height));
    RedunData b = block;
    // With this fault, only the written copy of the block carries a window width one too large.
    if (s.fault == SIMCAM_FAULT_BLOCK_WIDTH) ++b.windowWidth;
    // redunType 0 selects the earlier layout, which produce also reports to HostRadiometry.
    if (s.redunType == 0)
        SimRadiometry::encodeEarlier(b, out);
    else
        std::memcpy(out, &b, sizeof b);
}

bool SceneFrameSource::produce(uint64_t n, int64_t tUs, Frame& frame)
{
    Snapshot s;
    if (!snapshot(tUs, &s)) return false;
    // The first frame is always rendered, even behind a closed shutter; after that, a closed
    // shutter republishes the frame already in the buffers.
    if (s.shutter && haveFrame_) {
        // The shutter is in front of the sensor: the frame before it, again.
        frame.publish(s.fault, n);
        return true;
    }
    apply(s);
    scene_.setFrame(n, s.fps);

    const size_t pixels = size_t(s.width) * size_t(s.height);
    frame.width = s.width;
    frame.height = s.height;
    frame.yuv.resize(pixels * 2);
    // The raw frame is made in the frame's own buffer, kept from the last.
    frame.raw.resize(pixels + USBSDK_REDUNDATA_SIZE / sizeof(uint16_t));
    frame.withRaw = s.withRaw;
    // When the resize moved the buffer or a different frame was passed, raw no longer holds
    // still_.
    if (frame.raw.data() != rawKept_) {
        rawKept_ = frame.raw.data();
        rawOnStill_ = false;
    }

    RedunData block;
    if (s.sleeping)
        renderSleeping(s, tUs, frame, &block);
    else
        renderAwake(s, n, frame, &block);
    // The block is appended only to frames that carry raw data.
    if (s.withRaw) writeBlock(s, block, frame);
    frame.publish(s.fault, n);
    haveFrame_ = true;
    // The host radiometry engine measures what the computer receives.
    if (frame.rawPtr) {
        // Only the rows that changed since the last frame it was handed.
        const HostRadiometry::Unchanged unchanged{lastSeq_, changed_.x0, changed_.y0, changed_.x1, changed_.y1};
        HostRadiometry::instance().takeFrame(frame.rawPtr, frame.rawLen, frame.sinkWidth, frame.sinkHeight,
                                             s.redunType == 0, n, haveLast_ && changedKnown_ ? &unchanged : nullptr);
    }
    // Repeated shutter frames return earlier, so lastSeq_ always names the last rendered frame.
    haveLast_ = true;
    lastSeq_ = n;

    // shown_ is replaced under its own mutex, because truth reads it from other threads.
    std::lock_guard<std::mutex> lock(shownMutex_);
    shown_ = scene_;
    shownValid_ = true;
    return true;
}

}  // namespace camsdk
