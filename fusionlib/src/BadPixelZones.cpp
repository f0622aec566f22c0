/*
 * Judges a bad-pixel map of one of five frame sizes by splitting it into a centre zone A, a ring B
 * around it and the rest C. For each zone in turn, that zone's pixels are copied into an otherwise
 * zero frame and labelled with 8-connectivity, and the clusters are counted by size. Lines more
 * than half bad are counted per zone and over the whole frame. A detector passes only with no bad
 * line in any zone, cluster counts within the layout's limits and at least 99.7 % good pixels.
 * Counts are printed, and the caller's structure is written only at the end.
 */
#include "BadPixelZones.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "FailureLine.h"
#include "RegionLabelling.h"
#include "fusionlib.h"

namespace fusionlib {
namespace {

// Each allowance here is half of the one used by the other four sizes.
constexpr ClusterLimits kSmallLimits{5, 3, 1, 2, 2};   // 400*300
constexpr ClusterLimits kLimits{10, 6, 2, 4, 4};

// For 256*192 and 384*288 rectangle B is the whole frame, so zone C has no pixels there and its
// counts stay 0.
const ZoneLayout kLayouts[] = {
    {256, 192, "this is 256*192\n", {48, 36, 207, 155}, {0, 0, 255, 191}, kLimits},
    {384, 288, "this is 384*288\n", {144, 108, 239, 179}, {0, 0, 383, 287}, kLimits},
    {400, 300, "this is 400*300\n", {160, 120, 239, 179}, {40, 30, 359, 269}, kSmallLimits},
    {640, 512, "this is 640*512\n", {160, 136, 479, 375}, {0, 16, 639, 495}, kLimits},
    {800, 600, "this is 800*600\n", {240, 180, 559, 419}, {80, 60, 719, 539}, kLimits},
};

enum class Zone { A, B, C };

// In every layout A lies inside B, so the three zones cover each pixel exactly once.
bool inZone(const ZoneLayout& layout, Zone zone, int x, int y)
{
    switch (zone) {
    case Zone::A: return layout.a.contains(x, y);
    case Zone::B: return layout.b.contains(x, y) && !layout.a.contains(x, y);
    case Zone::C: return !layout.b.contains(x, y);
    }
    return false;
}

// Clusters of a zone map by size: index 2..5 exact, 6 for 6 or more (zone A
// folds 5 and more into index 5 when it is printed and judged).
struct ClusterSizes {
    int components = 0;
    int bySize[7] = {};
    int twoOrMore() const { return bySize[2] + bySize[3] + bySize[4] + bySize[5] + bySize[6]; }
};

// Lines (rows, then columns) of outer in map more than half bad; lines that
// cross inner only need more than half of what lies outside inner.
struct BadLines {
    int rows = 0;
    int cols = 0;
};

// Example: B of 640*512 is 640 wide and A 320 wide, so a row crossing A is bad from 161 bad pixels
// ((640 - 320) / 2 = 160), and any other row of B from 321. Integer halving truncates, so an outer
// width of 5 already fails at 3.
BadLines countBadLines(const uint32_t* map, int width, const ZoneRect& outer, const ZoneRect* inner)
{
    BadLines lines;
    for (int y = outer.top; y <= outer.bottom; ++y) {
        const bool crosses = inner && y >= inner->top && y <= inner->bottom;
        const int limit = crosses ? (outer.width() - inner->width()) / 2 : outer.width() / 2;
        const uint32_t* row = map + std::size_t(y) * std::size_t(width);
        // Only words equal to exactly 1 count as bad here; other non-zero values do not.
        const int bad = int(std::count(row + outer.left, row + outer.right + 1, 1u));
        if (bad > limit) ++lines.rows;
    }
    for (int x = outer.left; x <= outer.right; ++x) {
        const bool crosses = inner && x >= inner->left && x <= inner->right;
        const int limit = crosses ? (outer.height() - inner->height()) / 2 : outer.height() / 2;
        int bad = 0;
        for (int y = outer.top; y <= outer.bottom; ++y) bad += map[std::size_t(y) * std::size_t(width) + std::size_t(x)] == 1;
        if (bad > limit) ++lines.cols;
    }
    return lines;
}

// map and labels share judge's single allocation, and sizes is reused across the three zones.
struct ZoneWork {
    uint32_t* map;      // frame-sized, the zone's pixels copied and all others 0
    uint32_t* labels;   // frame-sized
    std::vector<int>* sizes;
};

// -1 when the labelling fails.
int measureClusters(const ZoneLayout& layout, const uint32_t* bprMap, Zone zone, ZoneWork& work, ClusterSizes& out)
{
    const int w = int(layout.width);
    const int h = int(layout.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            work.map[i] = inZone(layout, zone, x, y) ? bprMap[i] : 0;
        }
    }
    const int n = labelRegions(work.map, work.labels, w, h, 8);
    if (n < 0) return -1;
    out.components = n;
    std::vector<int>& sizes = *work.sizes;
    // One entry per label plus entry 0, which collects the background pixels.
    sizes.assign(std::size_t(n) + 1, 0);
    for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) ++sizes[work.labels[i]];
    for (int label = 1; label <= n; ++label) {
        const int size = sizes[std::size_t(label)];
        if (size >= 2) ++out.bySize[std::min(size, 6)];
    }
    return 0;
}

void fillZone(BprZoneInfo& info, const ClusterSizes& clusters, const BadLines& lines, const ZoneRect& rect)
{
    info.clusters = clusters.twoOrMore();
    info.badRows = lines.rows;
    info.badCols = lines.cols;
    info.firstCol = rect.left;
    info.firstRow = rect.top;
    info.lastCol = rect.right;
    info.lastRow = rect.bottom;
    info.reserved = 0;
}

int judge(const ZoneLayout& layout, const uint32_t* bprMap, BprAreaInfo* out)
{
    std::fputs(layout.banner, stdout);
    const std::size_t pixels = std::size_t(layout.width) * std::size_t(layout.height);
    // One block holds the zone map and the labels, 2 x pixels words. A failed nothrow allocation
    // gives the -1 line here, while the sizes vector's bad_alloc is caught by the caller.
    std::unique_ptr<uint32_t[]> buffer(new (std::nothrow) uint32_t[2 * pixels]);
    if (!buffer) return failureLine("malloc pBuf failed\n");
    std::vector<int> sizes;
    ZoneWork work{buffer.get(), buffer.get() + pixels, &sizes};
    const int w = int(layout.width);

    ClusterSizes a, b, c;
    if (measureClusters(layout, bprMap, Zone::A, work, a) < 0) return -1;
    std::printf("aNum:%d\n", a.components);
    if (a.components > 0)
        std::printf("A:2[%d],3[%d],4[%d],>=5[%d]\n", a.bySize[2], a.bySize[3], a.bySize[4], a.bySize[5] + a.bySize[6]);
    // Must run before the next measureClusters, which overwrites work.map with zone B's copy; the
    // same holds for B's lines before zone C.
    const BadLines linesA = countBadLines(work.map, w, layout.a, nullptr);

    if (measureClusters(layout, bprMap, Zone::B, work, b) < 0) return -1;
    std::printf("bNum:%d\n", b.components);
    if (b.components > 0)
        std::printf("B:2[%d],3[%d],4[%d],5[%d],>=6[%d]\n", b.bySize[2], b.bySize[3], b.bySize[4], b.bySize[5],
                    b.bySize[6]);
    const BadLines linesB = countBadLines(work.map, w, layout.b, &layout.a);

    if (measureClusters(layout, bprMap, Zone::C, work, c) < 0) return -1;
    std::printf("cNum:%d\n", c.components);
    if (c.components > 0)
        std::printf("C:2[%d],3[%d],4[%d],5[%d],>=6[%d]\n", c.bySize[2], c.bySize[3], c.bySize[4], c.bySize[5],
                    c.bySize[6]);
    const ZoneRect frame{0, 0, w - 1, int(layout.height) - 1};
    const BadLines linesC = countBadLines(work.map, w, frame, &layout.b);
    // Runs on the unmasked map: a row of the whole frame counts when more than half its width is
    // bad.
    const BadLines total = countBadLines(bprMap, w, frame, nullptr);

    std::printf("num_row_A:%d\nnum_col_A:%d\n", linesA.rows, linesA.cols);
    std::printf("num_row_B:%d\nnum_col_B:%d\n", linesB.rows, linesB.cols);
    std::printf("num_row_C:%d\nnum_col_C:%d\n", linesC.rows, linesC.cols);
    std::printf("num_row_total:%d\nnum_col_total:%d\n", total.rows, total.cols);

    const ClusterLimits& limit = layout.limits;
    const bool badLines = linesA.rows || linesA.cols || linesB.rows || linesB.cols || linesC.rows || linesC.cols;
    // Any cluster of 5 or more in A, or of 6 or more in B or C, fails outright. Clusters of 2 to 4
    // in B and C have no limit. Example for 400*300: six two-pixel clusters in A exceed aTwo = 5.
    const bool tooManyClusters = a.bySize[5] + a.bySize[6] > 0 || a.bySize[2] > limit.aTwo ||
                                 a.bySize[3] > limit.aThree || a.bySize[4] > limit.aFour ||
                                 b.bySize[5] > limit.bFive || b.bySize[6] > 0 || c.bySize[5] > limit.cFive ||
                                 c.bySize[6] > 0;
    int isStandard = 0;
    if (!badLines && !tooManyClusters) {
        // Good means a word of 0. Example: 640*512 has 327680 pixels, so about 983 non-zero words
        // is the most that still passes.
        const std::size_t good = std::size_t(std::count(bprMap, bprMap + pixels, 0u));
        isStandard = float(good) / float(pixels) >= 0.997f ? 1 : 0;
    }
    std::printf("isStandard:%d\n", isStandard);
    std::fflush(stdout);

    // Built locally so that every earlier return leaves *out as the caller had it.
    BprAreaInfo info;
    std::memset(&info, 0, sizeof info);
    fillZone(info.zoneA, a, linesA, layout.a);
    fillZone(info.zoneB, b, linesB, layout.b);
    fillZone(info.zoneC, c, linesC, {0, 0, w, int(layout.height)});
    info.isStandard = isStandard;
    info.totalBadRows = total.rows;
    info.totalBadCols = total.cols;
    *out = info;
    return 0;
}

}  // namespace

// Both sizes must match exactly; 512*640 with the sizes swapped is not found.
const ZoneLayout* findZoneLayout(unsigned width, unsigned height)
{
    for (const ZoneLayout& layout : kLayouts)
        if (layout.width == width && layout.height == height) return &layout;
    return nullptr;
}

}  // namespace fusionlib

extern "C" FUSIONLIB_API int HM_getBprAreaInfo(unsigned width, unsigned height, const uint32_t* bprMap,
                                               BprAreaInfo* out)
{
    using namespace fusionlib;
    if (!bprMap || !out) return failureLine("the bprData or pArea is NULL\n");
    const ZoneLayout* layout = findZoneLayout(width, height);
    if (!layout) {
        std::printf("not support %d*%d\n", int(width), int(height));
        std::fflush(stdout);
        return -1;
    }
    // A bad_alloc from the sizes vector becomes -1 with the allocation line.
    try {
        return judge(*layout, bprMap, out);
    } catch (const std::bad_alloc&) {
        return failureLine("malloc pBuf failed\n");
    }
}
