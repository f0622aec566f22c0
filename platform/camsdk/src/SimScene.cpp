#include "SimScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace camsdk {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A disc's ramp starts this far from its flat value, so no ramp pixel shares
// the flat disc's raw value and the extremes stay exactly the flat ones.
constexpr double kRampStep = 0.5;

// Plain Euclidean distance: the scene's values never come near overflow, so
// std::hypot's care costs time for nothing.
inline double distance(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// Blackbody patches sit on the calibration boxes of the rule space.
constexpr double kPatchV0 = 0.375, kPatchV1 = 0.625;
constexpr double kLowPatchU0 = 0.125, kLowPatchU1 = 0.375;
constexpr double kHighPatchU0 = 0.625, kHighPatchU1 = 0.875;

// True where a column's u lies across a patch (in the patches' rows).
inline bool onPatch(double u)
{
    return (u >= kLowPatchU0 && u < kLowPatchU1) || (u >= kHighPatchU0 && u < kHighPatchU1);
}

// Body warm-up: 25 C rising by 10 C with a 600 s time constant.
constexpr double kHousingStart = 25.0, kHousingRise = 10.0, kHousingTau = 600.0;

}  // namespace

SimScene::SimScene(int width, int height) : SimScene(width, height, Params()) {}

SimScene::SimScene(int width, int height, const Params& params) : width_(width), height_(height), params_(params)
{
    setFrame(0, 25);
}

void SimScene::setSize(int width, int height)
{
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++revision_;
    hotX_ = (0.5 + params_.hotPathU * std::cos(phase_)) * width_;
    hotY_ = (0.5 + params_.hotPathV * std::sin(phase_)) * height_;
}

void SimScene::setParams(const Params& params)
{
    params_ = params;
    ++revision_;
}

void SimScene::setFrame(uint64_t n, int fps)
{
    phase_ = params_.hotPhase;
    if (params_.hotMotion && fps > 0 && params_.hotPeriodS > 0.0) {
        // Whole turns dropped first, so that long sessions keep the precision.
        const double framesPerTurn = params_.hotPeriodS * fps;
        phase_ += kTwoPi * std::fmod(double(n), framesPerTurn) / framesPerTurn;
    }
    hotX_ = (0.5 + params_.hotPathU * std::cos(phase_)) * width_;
    hotY_ = (0.5 + params_.hotPathV * std::sin(phase_)) * height_;
}

double SimScene::background(int x, int y) const
{
    const double u = (x + 0.5) / width_, v = (y + 0.5) / height_;
    return params_.bgBase + params_.bgGradV * v + params_.bgGradU * u;
}

double SimScene::disc(double d, double radius, double ramp, double flat, double bg, bool* inside)
{
    *inside = d < radius + ramp;
    if (d <= radius) return flat;
    if (!*inside) return bg;
    const double start = flat + (bg >= flat ? kRampStep : -kRampStep);
    return start + (bg - start) * (d - radius) / ramp;
}

double SimScene::staticTemperatureAt(int x, int y) const
{
    const Params& p = params_;
    const double u = (x + 0.5) / width_, v = (y + 0.5) / height_;
    const double bg = p.bgBase + p.bgGradV * v + p.bgGradU * u;
    double t = bg;
    if (p.rectOn && u >= p.rectU0 && u < p.rectU1 && v >= p.rectV0 && v < p.rectV1) t = p.rectTemp;
    if (p.coldOn) {
        const double d = distance(x + 0.5 - p.coldU * width_, y + 0.5 - p.coldV * height_);
        bool inside = false;
        const double c = disc(d, p.coldRadius * width_, p.coldRamp * width_, p.coldTemp, bg, &inside);
        if (inside) t = c;
    }
    if (p.blackbodyOn && v >= kPatchV0 && v < kPatchV1) {
        if (u >= kLowPatchU0 && u < kLowPatchU1) t = p.blackbodyLow;
        if (u >= kHighPatchU0 && u < kHighPatchU1) t = p.blackbodyHigh;
    }
    return t;
}

double SimScene::hotAt(int x, int y, double under, bool* inside) const
{
    *inside = false;
    if (!params_.hotOn) return under;
    const double d = distance(x + 0.5 - hotX_, y + 0.5 - hotY_);
    const double radius = params_.hotRadius * width_, ramp = params_.hotRamp * width_;
    if (d <= radius) {
        // The flat disc: the background does not show.
        *inside = d < radius + ramp;
        return *inside ? params_.hotTemp : under;
    }
    const double t = disc(d, radius, ramp, params_.hotTemp, background(x, y), inside);
    return *inside ? t : under;
}

double SimScene::temperatureAt(int x, int y) const
{
    // Inside the hot disc what lies under it does not matter.
    bool inside = false;
    const double hot = hotAt(x, y, 0.0, &inside);
    if (!inside) return staticTemperatureAt(x, y);
    if (!params_.blackbodyOn) return hot;
    // The patches are drawn last: they cover the disc where they meet it.
    const double u = (x + 0.5) / width_, v = (y + 0.5) / height_;
    return v >= kPatchV0 && v < kPatchV1 && onPatch(u) ? staticTemperatureAt(x, y) : hot;
}

bool SimScene::hotCovers(int x, int y) const
{
    if (!params_.hotOn) return false;
    const double outer = (params_.hotRadius + params_.hotRamp) * width_;
    const double dx = x + 0.5 - hotX_, dy = y + 0.5 - hotY_;
    return dx * dx + dy * dy < outer * outer;
}

namespace {

// What a row of the hot disc shares across its pixels.
struct HotRow {
    double hotX, dySquared, outerSquared, radius, ramp, reach, rowBackground, gradU, width, hotTemp;
};

constexpr uint8_t kCovered = 1;
constexpr uint8_t kCoveredStill = 2;  // covered, with the temperature of the still part

// Pixels [xa, xb) of a row: covered[i] as hotCovers says, kCoveredStill
// where the disc's own temperature is not it; celsius[i] where the disc's
// temperature is.
void hotRun(const HotRow& r, int xa, int xb, double* celsius, uint8_t* covered)
{
    for (int x = xa; x < xb; ++x) {
        const double dx = x + 0.5 - r.hotX;
        const double q = dx * dx + r.dySquared;
        if (!(q < r.outerSquared)) {
            covered[x - xa] = 0;
            continue;
        }
        const double d = std::sqrt(q);
        if (!(d < r.reach)) {
            covered[x - xa] = kCoveredStill;
            continue;
        }
        covered[x - xa] = kCovered;
        if (d <= r.radius) {
            celsius[x - xa] = r.hotTemp;
        } else {
            const double bg = r.rowBackground + r.gradU * ((x + 0.5) / r.width);
            const double start = r.hotTemp + (bg >= r.hotTemp ? kRampStep : -kRampStep);
            celsius[x - xa] = start + (bg - start) * (d - r.radius) / r.ramp;
        }
    }
}

#if defined(__x86_64__)
// GCC 12's AVX-512 intrinsics start from deliberately undefined registers,
// which its flow analysis reports as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The same eight pixels at a time: every step is one IEEE operation on each
// lane, as in hotRun (this file is built without contraction), so the
// values are the same.
__attribute__((target("avx512f"))) void hotRunAvx512(const HotRow& r, int xa, int xb, double* celsius, uint8_t* covered)
{
    const __m512d lanes = _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0);
    const __m512d half = _mm512_set1_pd(0.5), hotX = _mm512_set1_pd(r.hotX), dySquared = _mm512_set1_pd(r.dySquared);
    const __m512d outerSquared = _mm512_set1_pd(r.outerSquared), reach = _mm512_set1_pd(r.reach);
    const __m512d radius = _mm512_set1_pd(r.radius), ramp = _mm512_set1_pd(r.ramp), width = _mm512_set1_pd(r.width);
    const __m512d rowBackground = _mm512_set1_pd(r.rowBackground), gradU = _mm512_set1_pd(r.gradU);
    const __m512d hotTemp = _mm512_set1_pd(r.hotTemp);
    const __m512d up = _mm512_set1_pd(kRampStep), down = _mm512_set1_pd(-kRampStep);
    for (int x = xa; x < xb; x += 8) {
        const int count = std::min(8, xb - x);
        const __mmask8 lane = __mmask8((1u << count) - 1);
        const __m512d centre = _mm512_add_pd(_mm512_add_pd(_mm512_set1_pd(double(x)), lanes), half);
        const __m512d dx = _mm512_sub_pd(centre, hotX);
        const __m512d q = _mm512_add_pd(_mm512_mul_pd(dx, dx), dySquared);
        const __mmask8 on = _mm512_mask_cmp_pd_mask(lane, q, outerSquared, _CMP_LT_OQ);
        const __m512d d = _mm512_sqrt_pd(q);
        const __mmask8 inside = _mm512_mask_cmp_pd_mask(on, d, reach, _CMP_LT_OQ);
        const __mmask8 flat = _mm512_cmp_pd_mask(d, radius, _CMP_LE_OQ);
        const __m512d bg = _mm512_add_pd(rowBackground, _mm512_mul_pd(gradU, _mm512_div_pd(centre, width)));
        const __m512d start =
            _mm512_add_pd(hotTemp, _mm512_mask_blend_pd(_mm512_cmp_pd_mask(bg, hotTemp, _CMP_GE_OQ), down, up));
        const __m512d sloped = _mm512_add_pd(
            start, _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(bg, start), _mm512_sub_pd(d, radius)), ramp));
        _mm512_mask_storeu_pd(celsius + (x - xa), inside, _mm512_mask_blend_pd(flat, sloped, hotTemp));
        for (int i = 0; i < count; ++i)
            covered[x - xa + i] = (on >> i & 1) ? ((inside >> i & 1) ? kCovered : kCoveredStill) : 0;
    }
}
#pragma GCC diagnostic pop
#endif

}  // namespace

void SimScene::hotSpan(int y, int x0, int x1, double* celsius, uint8_t* covered) const
{
    // temperatureAt and hotCovers for a row, with what they share across it
    // worked out once: the same operations in the same order, so the same
    // values.
    const Params& p = params_;
    if (x1 <= x0) return;
    if (!p.hotOn) {
        std::fill(covered, covered + (x1 - x0), uint8_t(0));
        return;
    }
    const double outer = (p.hotRadius + p.hotRamp) * width_;
    const double dy = y + 0.5 - hotY_;
    const double v = (y + 0.5) / height_;
    HotRow r;
    r.hotX = hotX_;
    r.dySquared = dy * dy;
    r.outerSquared = outer * outer;
    r.radius = p.hotRadius * width_;
    r.ramp = p.hotRamp * width_;
    r.reach = r.radius + r.ramp;
    r.rowBackground = p.bgBase + p.bgGradV * v;  // background() adds the column's part last
    r.gradU = p.bgGradU;
    r.width = width_;
    r.hotTemp = p.hotTemp;
    // The patches are drawn last: they cover the disc where they meet it.
    const bool patchRow = p.blackbodyOn && v >= kPatchV0 && v < kPatchV1;
    // Columns [flatX0, flatX1) lie inside the flat disc by a margin no
    // rounding comes near (their squared distance is at least 0.75 below
    // the radius'): they are the flat value without working it out.
    int flatX0 = x0, flatX1 = x0;
    const double chord = r.radius * r.radius - r.dySquared;
    if (!patchRow && r.reach > r.radius && outer > r.radius && chord >= 1.0) {
        const double half = std::sqrt(chord) - 0.51;
        flatX0 = std::clamp(int(std::ceil(hotX_ - half - 0.5)), x0, x1);
        flatX1 = std::clamp(int(std::floor(hotX_ + half - 0.5)) + 1, flatX0, x1);
    }
    std::fill(covered + (flatX0 - x0), covered + (flatX1 - x0), kCovered);
    std::fill(celsius + (flatX0 - x0), celsius + (flatX1 - x0), p.hotTemp);
    for (const auto& [xa, xb] : {std::pair{x0, flatX0}, std::pair{flatX1, x1}}) {
#if defined(__x86_64__)
        static const bool wide = __builtin_cpu_supports("avx512f");
        if (wide) {
            hotRunAvx512(r, xa, xb, celsius + (xa - x0), covered + (xa - x0));
            continue;
        }
#endif
        hotRun(r, xa, xb, celsius + (xa - x0), covered + (xa - x0));
    }
    for (int x = x0; x < x1; ++x) {
        uint8_t& c = covered[x - x0];
        if (c == kCoveredStill || (c && patchRow && onPatch((x + 0.5) / width_))) {
            celsius[x - x0] = staticTemperatureAt(x, y);
            c = kCovered;
        }
    }
}

void SimScene::fill(float* out) const
{
    for (int y = 0; y < height_; ++y) {
        float* row = out + size_t(y) * size_t(width_);
        for (int x = 0; x < width_; ++x) row[x] = float(staticTemperatureAt(x, y));
    }
    const PixelRect r = hotSquare();
    for (int y = r.y0; y < r.y1; ++y) {
        float* row = out + size_t(y) * size_t(width_);
        for (int x = r.x0; x < r.x1; ++x) {
            if (hotCovers(x, y)) row[x] = float(temperatureAt(x, y));
        }
    }
}

SimScene::PixelRect SimScene::hotSquare() const
{
    if (!params_.hotOn) return {0, 0, 0, 0};
    const double outer = (params_.hotRadius + params_.hotRamp) * width_;
    auto clampTo = [](double v, int hi) { return int(std::min<double>(std::max(v, 0.0), hi)); };
    PixelRect r{clampTo(std::floor(hotX_ - outer), width_), clampTo(std::floor(hotY_ - outer), height_),
                clampTo(std::ceil(hotX_ + outer) + 1, width_), clampTo(std::ceil(hotY_ + outer) + 1, height_)};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

std::array<SimScene::StuckPixel, SimScene::kStuckPixels> SimScene::stuckPixels() const
{
    auto at = [](double f, int size) { return int(std::floor(f * size)); };
    return {{{at(0.05, width_), at(0.55, height_), 12000},
             {at(0.62, width_), at(0.05, height_), 2000},
             {at(0.45, width_), at(0.97, height_), 12000},
             {at(0.96, width_), at(0.40, height_), 2000}}};
}

int SimScene::badColumn() const
{
    return int(std::floor(0.40 * width_));
}

SimScene::Body SimScene::body(double sessionAgeS, double extraHeatingC)
{
    const double house =
        kHousingStart + kHousingRise * (1.0 - std::exp(-std::max(sessionAgeS, 0.0) / kHousingTau)) + extraHeatingC;
    return {house, house - 1.5, house - 0.5, house + 6.0, house + 2.0};
}

}  // namespace camsdk
