/*
 * Measures a detector from a hot and a cold blackbody recording: per-pixel means of both,
 * per-pixel noise from the cold one, and responsivity as their difference over deltaT. Means over
 * the good pixels give Rmean, mean noise and NETD. Three tests then mark pixels whose
 * responsivity, noise or per-pixel NETD fall outside the limits, and the statistics are recomputed
 * over the remaining good pixels until new failures become rare. HM_getBadPixelData turns the
 * classes into a bad map and gain factors, and HM_getNETD_Rmean reports NETD and Rmean in mV/K.
 * Each call works on one copy of the thresholds.
 */
#include "BlackbodyMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "BadPixelParams.h"
#include "FailureLine.h"
#include "RawRecording.h"

namespace fusionlib {
namespace {

constexpr int kMaxRounds = 100;

// Per-pixel mean of a recording.
int readMeans(RawRecording& recording, const BprInfo& info, std::vector<uint16_t>& frame, std::vector<double>& mean)
{
    // 64-bit sums: even 65535 in every frame cannot overflow for any uint32_t frame count.
    std::vector<uint64_t> sums(mean.size(), 0);
    for (uint32_t f = 0; f < info.nFrames; ++f) {
        if (recording.next(frame.data()) < 0) return -1;
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += frame[i];
    }
    for (std::size_t i = 0; i < sums.size(); ++i) mean[i] = double(sums[i]) / info.nFrames;
    return 0;
}

// Per-pixel mean and sample deviation of a recording. Sums are taken about
// the pixel's first value in integers, so a quiet pixel on a high level keeps
// its small deviation exactly.
int readMeansAndNoise(RawRecording& recording, const BprInfo& info, std::vector<uint16_t>& frame,
                      std::vector<double>& mean, std::vector<double>& noise)
{
    const std::size_t n = mean.size();
    std::vector<uint16_t> first(n);
    std::vector<int64_t> sum(n, 0);
    std::vector<uint64_t> squares(n, 0);
    // The first frame is the reference and counts as a deviation of 0, so the loop starts at frame
    // 1. Example: 16000, 16001, 15999 give sum 0 and squares 2, so the mean is 16000 and the
    // variance (2 - 0) / 2 = 1.
    if (recording.next(first.data()) < 0) return -1;
    for (uint32_t f = 1; f < info.nFrames; ++f) {
        if (recording.next(frame.data()) < 0) return -1;
        for (std::size_t i = 0; i < n; ++i) {
            const int64_t d = int64_t(frame[i]) - int64_t(first[i]);
            sum[i] += d;
            squares[i] += uint64_t(d * d);
        }
    }
    const double frames = info.nFrames;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = double(sum[i]);
        mean[i] = first[i] + s / frames;
        // Divides by frames - 1, so it needs nFrames of at least 2, which measureBlackbodies
        // checks.
        const double var = (double(squares[i]) - s * s / frames) / (frames - 1);
        // Rounding can leave a variance a hair below 0; that pixel gets a noise of 0.
        noise[i] = var > 0 ? std::sqrt(var) : 0.0;
    }
    return 0;
}

struct Stats {
    double rmean = 0;
    double stdMean = 0;
    double netd = 0;
};

// Statistics over the good pixels; -1 with its line when none is left or
// they have no responsivity (identical recordings).
int goodStats(const BlackbodyMeasure& m, Stats& s)
{
    double r = 0, sigma = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < m.resp.size(); ++i) {
        if (m.pixelClass[i] != GoodPixel) continue;
        r += m.resp[i];
        sigma += m.noise[i];
        ++count;
    }
    if (count == 0) return failureLine("no good pixel left to measure\n");
    s.rmean = r / double(count);
    s.stdMean = sigma / double(count);
    // The negated comparison also catches a NaN mean.
    if (!(s.rmean > 0)) return failureLine("Rmean is 0: the two recordings do not differ\n");
    // Noise and responsivity are both in converter steps, so the units cancel. Example: mean noise
    // 2 steps and Rmean 40 steps/K give 50 mK.
    s.netd = s.stdMean * 1000.0 / s.rmean;
    return 0;
}

// Applies the three tests to the good pixels; counts what fired in fired.
void classify(BlackbodyMeasure& m, const Stats& s, const BadPixelParams& p, int fired[3])
{
    const double respLow = (1.0 - double(p.respDeviation)) * s.rmean;
    const double respHigh = (1.0 + double(p.respDeviation)) * s.rmean;
    const double noiseLimit = s.stdMean * double(p.noiseFactor);
    const double netdLimit = s.netd * double(p.netdFactor);
    for (std::size_t i = 0; i < m.resp.size(); ++i) {
        // Pixels already failed are skipped, so each pixel is classified at most once across all
        // rounds.
        if (m.pixelClass[i] != GoodPixel) continue;
        const double r = m.resp[i];
        const double pixelNetd = r != 0 ? m.noise[i] * 1000.0 / r : 0.0;
        uint8_t cls = GoodPixel;
        // Later tests overwrite the class, so a pixel failing several ends as the last failed
        // test, but each firing is counted. Example: Rmean 40 and respDeviation 0.2 accept 32 to
        // 48.
        if (r < respLow || r > respHigh) cls = ResponsivityFault, ++fired[0];
        if (m.noise[i] > noiseLimit) cls = NoiseFault, ++fired[1];
        if (pixelNetd > netdLimit) cls = NetdFault, ++fired[2];
        m.pixelClass[i] = cls;
    }
}

void printNetd(const BlackbodyMeasure& m, double lsb)
{
    // lsb converts the step-based means into mV.
    std::printf("netd:%f mk,Rmean*AD_lsb:%f mv/k ,StdMean*AD_lsb:%f mv\n", m.netd, m.rmean * lsb, m.stdMean * lsb);
}

int measure(const char* fileH, const char* fileL, const BprInfo& info, const BadPixelParams& params,
            BlackbodyMeasure& m)
{
    // Both files are checked before anything is allocated for their size.
    RawRecording hotFile, coldFile;
    if (hotFile.open(fileH, info.width, info.height, info.nFrames) < 0) return -1;
    if (coldFile.open(fileL, info.width, info.height, info.nFrames) < 0) return -1;
    const std::size_t n = std::size_t(info.width) * std::size_t(info.height);
    std::vector<uint16_t> frame(n);
    m.hot.assign(n, 0.0);
    m.cold.assign(n, 0.0);
    m.noise.assign(n, 0.0);
    m.resp.assign(n, 0.0);
    m.pixelClass.assign(n, GoodPixel);
    if (readMeans(hotFile, info, frame, m.hot) < 0) return -1;
    if (readMeansAndNoise(coldFile, info, frame, m.cold, m.noise) < 0) return -1;

    double hot = 0, cold = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The absolute difference keeps the responsivity positive even if the hot and cold files
        // are swapped.
        m.resp[i] = std::fabs(m.hot[i] - m.cold[i]) / double(params.deltaT);
        hot += m.hot[i];
        cold += m.cold[i];
    }
    m.hotMean = hot / double(n);
    m.coldMean = cold / double(n);
    std::printf("BLMean:%lf\n", m.coldMean);
    std::printf("BHMean:%lf\n", m.hotMean);

    Stats s;
    if (goodStats(m, s) < 0) return -1;
    m.rmean = s.rmean, m.stdMean = s.stdMean, m.netd = s.netd;
    std::printf("Rmean:%f\n", m.rmean);
    std::printf("StdMean:%f\n", m.stdMean);
    printNetd(m, converterStepMv(params));

    // The first pass counts straight into m.fired, and each later round adds its fresh counts.
    classify(m, s, params, m.fired);
    // Re-measure over what is left good until no test finds a noticeable
    // share of new failures; bounded, as a slow peel could otherwise run on.
    for (m.rounds = 1; m.rounds <= kMaxRounds; ++m.rounds) {
        if (goodStats(m, s) < 0) return -1;
        m.rmean = s.rmean, m.stdMean = s.stdMean, m.netd = s.netd;
        int fresh[3] = {};
        classify(m, s, params, fresh);
        bool settled = true;
        for (int t = 0; t < 3; ++t) {
            // Quiet when the new failures are under 0.1 % of that test's total so far; a test that
            // has never fired must stay at zero. Example: 1 new against 2000 gives 0.0005, which
            // is quiet.
            const bool quiet = m.fired[t] == 0 ? fresh[t] == 0 : double(fresh[t]) / m.fired[t] < 0.001;
            settled = settled && quiet;
            m.fired[t] += fresh[t];
        }
        if (settled) break;
    }
    // Running out of rounds leaves rounds at 101, reported as 100.
    m.rounds = std::min(m.rounds, kMaxRounds);
    // The last classify may have failed every pixel left after the last goodStats.
    if (std::find(m.pixelClass.begin(), m.pixelClass.end(), GoodPixel) == m.pixelClass.end())
        return failureLine("no good pixel left to measure\n");
    return 0;
}

}  // namespace

int measureBlackbodies(const char* fileH, const char* fileL, const BprInfo* info, const BadPixelParams& params,
                       BlackbodyMeasure& out)
{
    if (!fileH || !fileL) return failureLine("the flieNameH or flieNameL is NULL\n");
    if (!info) return failureLine("the pInfo is NULL\n");
    if (info->width == 0 || info->height == 0) return failureLine("nWidth or nHeight is zero\n");
    if (info->nFrames < 2) {
        std::printf("nFrames:%u cannot smaller than 2\n", info->nFrames);
        std::fflush(stdout);
        return -1;
    }
    // isfinite also rejects NaN and infinities; a deltaT of 0 would make every responsivity
    // infinite.
    if (!(params.deltaT != 0) || !std::isfinite(params.deltaT))
        return failureLine("the blackbody temperature difference is 0\n");
    int result = -1;
    try {
        result = measure(fileH, fileL, *info, params, out);
    } catch (const std::bad_alloc&) {
        result = failureLine("malloc pBuf failed\n");
    }
    // Flushes on every outcome, so the progress lines appear even on failure.
    std::fflush(stdout);
    return result;
}

int HM_getBadPixelData(const char* fileH, const char* fileL, const BprInfo* info, const BadPixelData* data)
{
    // Takes a fresh copy of the thresholds for this one call.
    return HM_getBadPixelData(fileH, fileL, info, data, currentBadPixelParams());
}

int HM_getBadPixelData(const char* fileH, const char* fileL, const BprInfo* info, const BadPixelData* data,
                       const BadPixelParams& params)
{
    if (!fileH || !fileL) return failureLine("the flieNameH or flieNameL is NULL\n");
    if (!info) return failureLine("the pInfo is NULL\n");
    if (!data || !data->bprData || !data->k) return failureLine("the data or bprData or k is NULL\n");
    BlackbodyMeasure m;
    if (measureBlackbodies(fileH, fileL, info, params, m) < 0) return -1;

    int bad = 0;
    const double spread = m.hotMean - m.coldMean;
    for (std::size_t i = 0; i < m.pixelClass.size(); ++i) {
        // Only bad pixels' words are written, with 1; good pixels keep whatever the caller put
        // there, so bprData must start zeroed.
        if (m.pixelClass[i] != GoodPixel) {
            data->bprData[i] = 1;
            ++bad;
        }
        // Gain relative to the frame-wide hot-cold spread, clamped to -2 ... 2. The small addend
        // keeps a pixel with equal means finite. Example: spread 400 and a pixel difference of 500
        // give 0.8, while a difference of 0 clamps to 2.
        const double k = spread / (m.hot[i] - m.cold[i] + 0.00001);
        data->k[i] = float(std::clamp(k, -2.0, 2.0));
    }
    std::printf("badNum1:%d\nbadNum2:%d\nbadNum3:%d\nbadNum:%d\n", m.fired[0], m.fired[1], m.fired[2], bad);
    std::fflush(stdout);
    return 0;
}

}  // namespace fusionlib

extern "C" FUSIONLIB_API int HM_getNETD_Rmean(const char* fileH, const char* fileL, const BprInfo* info, float* out)
{
    using namespace fusionlib;
    if (!fileH || !fileL) return failureLine("the flieNameH or flieNameL is NULL\n");
    if (!info) return failureLine("the pInfo is NULL\n");
    if (!out) return failureLine("the data is NULL\n");
    const BadPixelParams params = currentBadPixelParams();
    BlackbodyMeasure m;
    if (measureBlackbodies(fileH, fileL, info, params, m) < 0) return -1;
    const double lsb = converterStepMv(params);
    printNetd(m, lsb);
    std::fflush(stdout);
    out[0] = float(m.netd);
    // Converts Rmean from steps per K into mV/K. Example: 40 steps/K x 0.122 mV is about 4.88
    // mV/K.
    out[1] = float(m.rmean * lsb);
    return 0;
}
