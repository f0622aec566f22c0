#include "SimRadiometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace camsdk {

namespace {

// Factory curves: the radiometry library's default grey-difference tables
// (temperature C, grey rise of the segment ending there).
constexpr CurvePoint kLowCurve[] = {
    {-30, 0},   {-20, 162}, {-10, 199}, {0, 236},   {10, 273},  {20, 310},  {30, 328},
    {40, 345},  {50, 363},  {60, 405},  {70, 447},  {80, 489},  {90, 525},  {100, 561},
    {110, 597}, {120, 630}, {130, 662}, {140, 694}, {150, 726}, {160, 758},
};
constexpr CurvePoint kHighCurve[] = {
    {-30, 0},   {10, 133},  {50, 209},  {90, 285},  {130, 382}, {170, 467}, {210, 554}, {250, 620},
    {290, 697}, {330, 749}, {370, 790}, {410, 831}, {450, 872}, {490, 914}, {530, 955}, {570, 996},
};

// Distance-factor thresholds Ht1, Lt1, Ht2, Lt2 and the band limits: equal
// pairs would make the distance factor fail at any non-default distance.
constexpr float kLowThresholds[4] = {139.4f, 30.0f, 137.1f, 29.7f};
constexpr float kHighThresholds[4] = {278.1f, 56.8f, 270.5f, 55.8f};
constexpr uint32_t kDistLd = 1600;
constexpr uint32_t kDistHd = 2000;
// c2 = 1 makes the distance polynomial the identity on both sides; all
// zero would turn every reading of 30 C or more into 30.0.
constexpr double kDistCoef[8] = {0, 0, 1, 0, 0, 0, 0, 0};
constexpr float kDefaultDistance = 1.0f;
constexpr char kModelCode[] = "SIMCAM";

// Where the earlier layout keeps the current layout's fields.
struct FieldMove {
    uint16_t current, earlier, size;
};
constexpr FieldMove kEarlierMoves[] = {
    {0, 0, 256},      {256, 304, 4},   {260, 308, 4},  {264, 1340, 1},  {268, 392, 240}, {520, 652, 4},
    {532, 696, 4},    {536, 940, 4},   {540, 1004, 4}, {544, 1008, 32}, {576, 1064, 4},  {584, 1072, 64},
    {648, 1136, 112}, {760, 1260, 64}, {824, 1332, 8}, {1344, 1252, 4},
};

uint16_t roundHalfUp(double g)
{
    const double r = std::floor(g + 0.5);
    return uint16_t(r <= 0.0 ? 0.0 : std::min(r, double(SimRadiometry::kMaxRaw)));
}

// Temperatures x 10, rounded half away from zero, as a signed 16-bit word.
uint16_t tenthsWord(double celsius)
{
    const double r = std::round(10.0 * celsius);
    return uint16_t(int16_t(std::clamp(r, -32768.0, 32767.0)));
}

}  // namespace

SimRadiometry::SimRadiometry() : block_(makeBlock(16, 16, Settings())), model_(block_)
{
    reflectedGrey_ = model_.reflectedGrey(kReflectedTemp);
}

void SimRadiometry::setSettings(const Settings& settings)
{
    if (settings.gainMode != settings_.gainMode || settings.rawType != settings_.rawType ||
        settings.defectsShown != settings_.defectsShown)
        staticValid_ = false;
    settings_ = settings;
    rebuildModel(block_.windowWidth, block_.windowHeight);
}

RedunData SimRadiometry::makeBlock(int width, int height, const Settings& s)
{
    RedunData b;
    std::memset(&b, 0, sizeof b);
    const bool high = s.gainMode != 0;
    const CurvePoint* curve = high ? kHighCurve : kLowCurve;
    const int count = high ? int(std::size(kHighCurve)) : int(std::size(kLowCurve));
    b.curveCount = uint8_t(count);
    std::copy(curve, curve + count, b.curve);
    b.realBaseTemp = kBaseTemp;
    b.baseGray = kBaseGray;
    b.gainMode = high ? 1 : 0;
    std::memcpy(b.modelCode, kModelCode, sizeof kModelCode);
    b.tempDataFlag = s.rawType == 1 ? 1 : 0;
    std::copy(std::begin(kDistCoef), std::end(kDistCoef), b.distCoef);
    b.humidity = s.humidity;
    b.distance = s.distance;
    b.envTemp = s.ambient;
    b.reflectedTemp = kReflectedTemp;
    b.emissivity = s.emissivity;
    std::copy(std::begin(kLowThresholds), std::end(kLowThresholds), b.lowThresholds);
    std::copy(std::begin(kHighThresholds), std::end(kHighThresholds), b.highThresholds);
    b.distLd = kDistLd;
    b.distHd = kDistHd;
    b.windowWidth = uint16_t(width);
    b.windowHeight = uint16_t(height);
    b.defaultDistance = kDefaultDistance;
    return b;
}

void SimRadiometry::encodeEarlier(const RedunData& block, uint8_t* out)
{
    const auto* src = reinterpret_cast<const uint8_t*>(&block);
    std::memset(out, 0, sizeof(RedunData));
    for (const FieldMove& m : kEarlierMoves) std::memcpy(out + m.earlier, src + m.current, m.size);
}

void SimRadiometry::rebuildModel(int width, int height)
{
    block_ = makeBlock(width, height, settings_);
    model_ = thermcore::GreyModel(block_);
    reflectedGrey_ = model_.reflectedGrey(kReflectedTemp);
    rampValid_ = false;
}

uint16_t SimRadiometry::rawOf(double celsius, double sceneEmissivity) const
{
    if (settings_.rawType == 1) return tenthsWord(celsius);
    thermcore::MeasureParams p;
    p.emissivity = float(sceneEmissivity);
    p.reflectedTemp = kReflectedTemp;
    const double g = model_.greyForTemperature(celsius, p, reflectedGrey_);
    return thermcore::isErrorTemperature(g) ? 0 : roundHalfUp(g);
}

template <typename Covers>
void SimRadiometry::applyDefects(const SimScene& scene, uint16_t* raw, const SimScene::PixelRect& r,
                                 Covers covers) const
{
    if (!settings_.defectsShown || !scene.params().defectsOn) return;
    const size_t w = size_t(scene.width());
    const int col = scene.badColumn();
    if (col >= r.x0 && col < r.x1) {
        for (int y = r.y0; y < r.y1; ++y) {
            uint16_t& v = raw[size_t(y) * w + size_t(col)];
            if (covers(col, y)) v = uint16_t(std::min<int>(v + SimScene::kBadColumnOffset, kMaxRaw));
        }
    }
    for (const SimScene::StuckPixel& p : scene.stuckPixels()) {
        if (p.x >= r.x0 && p.x < r.x1 && p.y >= r.y0 && p.y < r.y1 && covers(p.x, p.y))
            raw[size_t(p.y) * w + size_t(p.x)] = p.raw;
    }
}

void SimRadiometry::rebuildStatic(const SimScene& scene)
{
    const int w = scene.width(), h = scene.height();
    static_.resize(size_t(w) * size_t(h));
    const double e = scene.params().sceneEmissivity;
    for (int y = 0; y < h; ++y) {
        uint16_t* row = static_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) row[x] = rawOf(scene.staticTemperatureAt(x, y), e);
    }
    applyDefects(scene, static_.data(), {0, 0, w, h}, [](int, int) { return true; });
    staticValid_ = true;
    rampValid_ = false;
    ++stillBuilds_;
    staticRevision_ = scene.revision();
    staticWidth_ = w;
    staticHeight_ = h;
}

void SimRadiometry::prepare(const SimScene& scene)
{
    const int w = scene.width(), h = scene.height();
    if (w != block_.windowWidth || h != block_.windowHeight) rebuildModel(w, h);
    if (!staticValid_ || staticRevision_ != scene.revision() || staticWidth_ != w || staticHeight_ != h)
        rebuildStatic(scene);
}

void SimRadiometry::render(const SimScene& scene, uint16_t* raw, RedunData* block)
{
    prepare(scene);
    std::memcpy(raw, static_.data(), static_.size() * sizeof(uint16_t));
    renderMoving(scene, raw);
    if (block) *block = block_;
}

namespace {

// Finer than the raw values' own steps on either curve (at most one rise
// in a step), coarse enough that the table stays in the cache.
constexpr double kRampStep = 1.0 / 128;

}  // namespace

// Inline: the hot disc's ramp takes it for every pixel of every frame.
inline uint16_t SimRadiometry::rampRawOf(double celsius, double sceneEmissivity)
{
    const double at = (celsius - rampFrom_) / kRampStep;
    if (sceneEmissivity > 0.0 && ramp_.size() >= 2 && at >= 0.0 && at < double(ramp_.size() - 1)) {
        const size_t i = size_t(at);
        if (rampFrom_ + double(i) * kRampStep <= celsius && celsius <= rampFrom_ + double(i + 1) * kRampStep) {
            // Without a branch on the rise: which side of it the ramp's
            // temperatures fall is anyone's guess.
            const double rise = rampRise_[i];
            if (!std::isnan(rise)) return uint16_t(ramp_[i] + (celsius >= rise ? 1 : 0));
        }
    }
    return rawOf(celsius, sceneEmissivity);
}

void SimRadiometry::renderMoving(const SimScene& scene, uint16_t* raw)
{
    // The flat disc is one value; only its ramp needs the model per pixel.
    const int w = scene.width();
    const SimScene::PixelRect r = scene.hotSquare();
    const double e = scene.params().sceneEmissivity;
    const double flatTemp = scene.params().hotTemp;
    const uint16_t flatRaw = rawOf(flatTemp, e);
    if (!rampValid_ || rampEmissivity_ != e) rebuildRamp(scene);
    const size_t span = size_t(std::max(r.x1 - r.x0, 0));
    spanTemps_.resize(span);
    spanCovered_.resize(span);
    for (int y = r.y0; y < r.y1; ++y) {
        uint16_t* row = raw + size_t(y) * size_t(w) + size_t(r.x0);
        scene.hotSpan(y, r.x0, r.x1, spanTemps_.data(), spanCovered_.data());
        for (size_t i = 0; i < span; ++i) {
            if (!spanCovered_[i]) continue;
            const double t = spanTemps_[i];
            row[i] = t == flatTemp ? flatRaw : rampRawOf(t, e);
        }
    }
    applyDefects(scene, raw, r, [&scene](int x, int y) { return scene.hotCovers(x, y); });
}

void SimRadiometry::rebuildRamp(const SimScene& scene)
{
    // The ramps run between the hot disc's value and the background; the
    // background is a plane, so its corners bound it.
    const SimScene::Params& p = scene.params();
    const int w = scene.width(), h = scene.height();
    double lo = p.hotTemp - 1.0, hi = p.hotTemp + 1.0;
    for (const auto& corner : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}}) {
        const double bg = scene.background(corner.first, corner.second);
        lo = std::min(lo, bg - 1.0);
        hi = std::max(hi, bg + 1.0);
    }
    rampFrom_ = lo;
    rampEmissivity_ = p.sceneEmissivity;
    // A scene of a thousand degrees' span keeps to rawOf.
    const size_t steps = hi - lo < 1000.0 ? size_t((hi - lo) / kRampStep) + 2 : 0;
    ramp_.resize(steps);
    for (size_t i = 0; i < steps; ++i) ramp_[i] = rawOf(rampFrom_ + double(i) * kRampStep, rampEmissivity_);
    // Where a step's raw value rises by one, the temperature it rises at;
    // infinity where it keeps its value, NaN where it does anything else.
    rampRise_.assign(steps, std::numeric_limits<double>::quiet_NaN());
    for (size_t i = 0; i + 1 < steps; ++i) {
        if (ramp_[i + 1] == ramp_[i])
            rampRise_[i] = std::numeric_limits<double>::infinity();
        else if (ramp_[i + 1] == ramp_[i] + 1)
            rampRise_[i] = riseBetween(rampFrom_ + double(i) * kRampStep, rampFrom_ + double(i + 1) * kRampStep,
                                       ramp_[i], rampEmissivity_);
    }
    rampValid_ = true;
}

double SimRadiometry::riseBetween(double below, double above, uint16_t lower, double sceneEmissivity) const
{
    // Halving between a temperature with the lower value and one with the
    // next, down to neighbouring doubles. Anything else met on the way
    // means the steps do not rise by one here: none is kept.
    while (true) {
        const double mid = below + (above - below) / 2;
        if (!(mid > below && mid < above)) return above;
        const uint16_t raw = rawOf(mid, sceneEmissivity);
        if (raw == lower)
            below = mid;
        else if (raw == lower + 1)
            above = mid;
        else
            return std::numeric_limits<double>::quiet_NaN();
    }
}

void SimRadiometry::renderUniform(double celsius, double sceneEmissivity, size_t pixels, uint16_t* raw)
{
    std::fill(raw, raw + pixels, rawOf(celsius, sceneEmissivity));
}

}  // namespace camsdk
