// The bad and flashing pixels of a detector from its blackbody recordings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "BadPixelParams.h"
#include "BlackbodyMeasure.h"
#include "FailureLine.h"
#include "GreyStretch.h"
#include "RawRecording.h"
#include "fusionlib.h"

namespace fusionlib {
namespace {

// Frames the offsets are averaged over; the flash test runs on the rest.
constexpr uint32_t kOffsetFrames = 10;

// Work buffers of the flash search, allocated once for all frames.
struct FlashWork {
    explicit FlashWork(std::size_t n)
        : frame(n), offset(n), corrected(n), stretched(n), shifted(n), grey(n), deviation(n), flashes(n, 0),
          histogram(kGreyBins)
    {
    }
    std::vector<uint16_t> frame;
    std::vector<double> offset;
    std::vector<double> corrected;
    std::vector<uint16_t> stretched;
    std::vector<double> shifted;
    std::vector<uint8_t> grey;
    std::vector<uint8_t> deviation;
    std::vector<uint32_t> flashes;
    std::vector<uint32_t> histogram;
};

template <typename Value>
double meanOf(const Value* values, std::size_t n)
{
    uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += values[i];
    return double(sum) / double(n);
}

// Offsets from the first frames; the last pixel takes the mean offset (the
// detector's last word is not a picture pixel).
int readOffsets(RawRecording& recording, FlashWork& w)
{
    const std::size_t n = w.offset.size();
    std::fill(w.offset.begin(), w.offset.end(), 0.0);
    for (uint32_t f = 0; f < kOffsetFrames; ++f) {
        if (recording.next(w.frame.data()) < 0) return -1;
        for (std::size_t i = 0; i < n; ++i) w.offset[i] += w.frame[i];
    }
    double all = 0;
    for (double& o : w.offset) {
        o /= kOffsetFrames;
        all += o;
    }
    w.offset[n - 1] = all / double(n);
    return 0;
}

// One frame's flash test: every pixel standing out above the frame by more
// than flashFactor times the frame's spread gets one flash.
int countFlashes(const std::vector<float>& k, unsigned width, unsigned height, float flashFactor, FlashWork& w)
{
    const std::size_t n = w.frame.size();
    const double frameMean = meanOf(w.frame.data(), n);
    double lowest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = i + 1 == n ? frameMean : double(w.frame[i]);
        w.corrected[i] = (x - w.offset[i]) * double(k[i]);
        lowest = i == 0 ? w.corrected[i] : std::min(lowest, w.corrected[i]);
    }
    // Saturated rather than wrapped: a wide-spread frame keeps its order.
    for (std::size_t i = 0; i < n; ++i)
        w.stretched[i] = uint16_t(std::min(std::floor(w.corrected[i] - lowest + 1.0), 65535.0));
    if (greyStretch(w.stretched.data(), w.shifted.data(), width, height, 1.0f, w.grey.data(), w.histogram.data()) < 0)
        return failureLine("HM_gcABClin failed\n");

    const double greyMean = meanOf(w.grey.data(), n);
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::clamp(std::trunc(double(w.grey[i]) - greyMean + 0.5), 0.0, 255.0);
        w.deviation[i] = uint8_t(d);
        sum += d;
        squares += d * d;
    }
    const double spread = n > 1 ? std::sqrt(std::max(0.0, (squares - sum * sum / double(n)) / double(n - 1))) : 0.0;
    const double limit = spread * double(flashFactor);
    for (std::size_t i = 0; i < n; ++i)
        if (w.deviation[i] > limit) ++w.flashes[i];
    return 0;
}

int findBadPixels(const char* fileH, const char* fileL, const BprInfo& info, BadPoint* bad, uint32_t* badMap)
{
    // Both files are checked before anything is allocated for their size; a
    // file refused here is the measurement's failure and reported as such.
    RawRecording recording;
    {
        RawRecording hot;
        if (hot.open(fileH, info.width, info.height, info.nFrames) < 0 ||
            recording.open(fileL, info.width, info.height, info.nFrames) < 0)
            return failureLine("HM_getBadPixelData failed\n");
    }
    const std::size_t n = std::size_t(info.width) * std::size_t(info.height);
    std::vector<uint32_t> measured(n, 0);
    std::vector<float> k(n, 0.0f);
    const BadPixelData data{measured.data(), k.data()};
    // One set for the measurement and the flash test, whatever a host sets meanwhile.
    const BadPixelParams params = currentBadPixelParams();
    if (HM_getBadPixelData(fileH, fileL, &info, &data, params) < 0) return failureLine("HM_getBadPixelData failed\n");

    FlashWork work(n);
    if (readOffsets(recording, work) < 0) return -1;
    for (uint32_t f = kOffsetFrames; f < info.nFrames; ++f) {
        if (recording.next(work.frame.data()) < 0) return -1;
        if (countFlashes(k, info.width, info.height, params.flashFactor, work) < 0) return -1;
    }

    int flashing = 0;
    for (uint32_t count : work.flashes) flashing += double(count) > double(params.flashCount);
    std::printf("flash_num:%d\n", flashing);

    uint32_t found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool isBad = measured[i] != 0 || double(work.flashes[i]) > double(params.flashCount);
        badMap[i] = isBad ? 1 : 0;
        if (!isBad) continue;
        bad->pairs[2 * std::size_t(found)] = int32_t(i % info.width);
        bad->pairs[2 * std::size_t(found) + 1] = int32_t(i / info.width);
        ++found;
    }
    bad->count = found;
    std::printf("bad_num:%d\n", int(found));
    std::fflush(stdout);
    return 0;
}

}  // namespace
}  // namespace fusionlib

extern "C" FUSIONLIB_API int HM_getBprResult(const char* fileH, const char* fileL, const BprInfo* info, BadPoint* bad,
                                             uint32_t* badMap)
{
    using namespace fusionlib;
    if (!fileH || !fileL) return failureLine("the flieNameH or flieNameL is NULL\n");
    if (!info) return failureLine("the pInfo is NULL\n");
    if (!bad || !bad->pairs || !badMap) return failureLine("the pBadPoint or pBadPoint->badPoint is NULL");
    if (info->nFrames < kOffsetFrames) {
        std::printf("nFrames:%d cannot smaller than 10\n", int(info->nFrames));
        std::fflush(stdout);
        return -1;
    }
    try {
        return findBadPixels(fileH, fileL, *info, bad, badMap);
    } catch (const std::bad_alloc&) {
        return failureLine("malloc pBuf failed\n");
    }
}
