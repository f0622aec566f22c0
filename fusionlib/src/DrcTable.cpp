// drcTable: the library's one compression state (curve, work planes) behind
// a mutex, and the call's steps.
#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

#include "DynamicRange.h"
#include "FailureLine.h"
#include "fusionlib.h"
#include "EnhanceContext.h"

namespace fusionlib {
namespace {

constexpr uint16_t kMaxRaw14 = 16383;

// Everything drcTable keeps between calls. Planes are reserved for the
// largest frame once, at the first call, and never grow.
struct DrcState {
    std::mutex lock;
    enhance::ToneCurve curve{};  // all zero until a mode 0 or 1 call
    enhance::EnhanceContext context;
    bool ready = false;  // planes reserved
    // The curve's level of every 14-bit value, per call.
    std::unique_ptr<uint16_t[]> levels;
    // Planes of the filter for frames with words above 14 bits.
    std::unique_ptr<uint16_t[]> wideA, wideB, wideBase;

    bool reserve()
    {
        if (ready) return true;
        constexpr size_t plane = (size_t(kDrcMaxWidth) + 2) * (size_t(kDrcMaxHeight) + 2);
        constexpr size_t pixels = size_t(kDrcMaxWidth) * kDrcMaxHeight;
        levels.reset(new (std::nothrow) uint16_t[size_t(kMaxRaw14) + 1]);
        wideA.reset(new (std::nothrow) uint16_t[plane]);
        wideB.reset(new (std::nothrow) uint16_t[plane]);
        wideBase.reset(new (std::nothrow) uint16_t[pixels]);
        ready = levels && wideA && wideB && wideBase && context.allocate(kDrcMaxWidth, kDrcMaxHeight);
        return ready;
    }
};

DrcState& state()
{
    static DrcState s;
    return s;
}

}  // namespace
}  // namespace fusionlib

extern "C" int drcTable(const uint16_t* raw, uint16_t width, uint16_t height, int mode, uint8_t* outY,
                        const uint16_t* curve)
{
    using namespace fusionlib;
    if (!raw || !outY) return failureLine("pRaw or pYData is NULL\n");
    if (width == 0 || height == 0) return 0;
    if (width > kDrcMaxWidth || height > kDrcMaxHeight) return failureLine("The image size is beyond 640 x 512\n");
    if (mode == 1 && !curve) return failureLine("pCurve is NULL\n");

    DrcState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (!s.reserve() || !s.context.allocate(width, height)) return failureLine("pTempRaw is NULL\n");
    enhance::EnhanceContext& context = s.context;
    const size_t pixels = size_t(width) * height;

    // The frame into the padded plane (14-bit, edges repeated), counted on
    // the way when this frame makes the curve. The raw sum and the top word
    // come from the caller's words: the mean is of the words as they are.
    enhance::HistogramCounter counter;
    context.loadFrame(raw, mode == 0 ? &counter : nullptr, enhance::EnhanceContext::Border::Replicate);
    uint64_t sum = 0;
    uint16_t top = 0;
    for (size_t i = 0; i < pixels; ++i) {
        sum += raw[i];
        top = std::max(top, raw[i]);
    }

    if (mode == 0) {
        enhance::FrameHistogram histogram = counter.total();
        histogram.sum = sum;
        s.curve = drcCurve(histogram, width, height);
    } else if (mode == 1) {
        std::copy(curve, curve + enhance::kToneNodes, s.curve.begin());
    }

    const uint16_t* base;
    if (top <= kMaxRaw14) {
        context.computeCoefficients();
        context.computeBase();
        base = context.base();
    } else {
        drcWideBase(raw, width, height, s.wideA.get(), s.wideB.get(), s.wideBase.get());
        base = s.wideBase.get();
    }

    uint16_t* levels = s.levels.get();
    for (uint32_t v = 0; v <= kMaxRaw14; ++v) levels[v] = uint16_t(drcToneLevel(s.curve, uint16_t(v)));
    for (size_t i = 0; i < pixels; ++i) {
        const uint16_t x = raw[i];
        const uint32_t level = levels[std::min(x, kMaxRaw14)];
        outY[i] = drcOutput(x, base[i], x > kMaxRaw14 ? x : level);
    }
    return 0;
}
