/*
 * Labels connected regions of a 32-bit map. Each row is first collapsed into horizontal runs, and
 * the flood fill then works on runs rather than pixels, using an explicit stack whose block grows
 * through the caller's reallocation function. Runs are stored row by row, and rowStart gives each
 * row's slice, so neighbours in the adjacent rows are found by binary search. At the end, each
 * pixel of a labelled run receives its region number and every other pixel receives 0.
 */
#include "RegionLabelling.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "FailureLine.h"
#include "fusionlib.h"

namespace fusionlib {
namespace {

const char kModeLine[] = "必须制定nMode的值，必须是8或者4！";

// The stack grows in fixed steps so that a detector with a huge cluster
// costs memory in proportion, as it always has.
constexpr std::size_t kStackStart = 10000;
// After the first 10000 entries fill, each growth adds room for 200 more.
constexpr std::size_t kStackStep = 200;

struct Run {
    int row;
    int first;
    int last;
    // Stays 0 until the flood fill reaches the run; regions are numbered from 1.
    uint32_t label;
};

// Indices of runs still to visit. Owns its block, allocated through grow.
class RunStack {
public:
    explicit RunStack(Reallocate grow) : grow_(grow) {}
    ~RunStack() { std::free(items_); }
    RunStack(const RunStack&) = delete;
    RunStack& operator=(const RunStack&) = delete;

    // false (with its line) when the block cannot be grown.
    bool push(std::size_t run)
    {
        if (size_ == capacity_) {
            const std::size_t wanted = capacity_ == 0 ? kStackStart : capacity_ + kStackStep;
            void* grown = grow_(items_, wanted * sizeof(std::size_t));
            if (!grown) {
                failureLine("realloc failed\n");
                return false;
            }
            items_ = static_cast<std::size_t*>(grown);
            capacity_ = wanted;
        }
        items_[size_++] = run;
        return true;
    }
    bool empty() const { return size_ == 0; }
    std::size_t pop()
    {
        // labelRegions pops only after checking empty, so it never takes this fallback.
        if (size_ == 0) {
            failureLine("栈为空！\n");
            return 0;
        }
        return items_[--size_];
    }

private:
    Reallocate grow_;
    std::size_t* items_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

void findRuns(const uint32_t* map, int width, int height, std::vector<Run>& runs, std::vector<std::size_t>& rowStart)
{
    for (int y = 0; y < height; ++y) {
        rowStart[std::size_t(y)] = runs.size();
        const uint32_t* row = map + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            // A run starts only at a value of exactly 1 and extends over the nonzero values that
            // follow. Within each row, runs come out sorted by column.
            if (row[x] != 1) continue;
            const int first = x;
            while (x + 1 < width && row[x + 1] != 0) ++x;
            runs.push_back({y, first, x, 0});
        }
    }
    // This extra entry closes the last row's slice, so row y's runs are always rowStart[y] up to
    // rowStart[y + 1].
    rowStart[std::size_t(height)] = runs.size();
}

}  // namespace

int labelRegions(const uint32_t* map, uint32_t* labels, int width, int height, int connectivity, Reallocate grow)
{
    if (!map || !labels || (connectivity != 4 && connectivity != 8)) return failureLine(kModeLine);
    if (width < 1 || height < 1) return 0;

    // Diagonal neighbours touch when the runs' column ranges are one apart.
    const int reach = connectivity == 8 ? 1 : 0;
    std::vector<Run> runs;
    std::vector<std::size_t> rowStart;
    try {
        rowStart.resize(std::size_t(height) + 1);
        findRuns(map, width, height, runs, rowStart);
    } catch (const std::bad_alloc&) {
        return failureLine("malloc pBuf failed\n");
    }

    RunStack stack(grow);
    uint32_t next = 0;
    for (std::size_t seed = 0; seed < runs.size(); ++seed) {
        if (runs[seed].label) continue;
        runs[seed].label = ++next;
        // A failed push returns -1 before anything has been written to labels.
        if (!stack.push(seed)) return -1;
        while (!stack.empty()) {
            const Run run = runs[stack.pop()];
            for (int other : {run.row - 1, run.row + 1}) {
                if (other < 0 || other >= height) continue;
                // Runs of a row are sorted and disjoint: start at the first
                // that ends at or after this run's reach.
                const auto begin = runs.begin() + std::ptrdiff_t(rowStart[std::size_t(other)]);
                const auto end = runs.begin() + std::ptrdiff_t(rowStart[std::size_t(other) + 1]);
                auto it = std::lower_bound(begin, end, run.first - reach,
                                           [](const Run& r, int column) { return r.last < column; });
                // Take a run over columns 3..5 with neighbour runs 0..2, 4..4 and 6..8. With
                // connectivity 4 the search starts at 4..4 and stops before 6..8, so only 4..4
                // joins. With 8 the bounds widen to 2 and 6, and all three join.
                for (; it != end && it->first <= run.last + reach; ++it) {
                    if (it->label) continue;
                    // Labelling a run when it is pushed, not when it is popped, keeps any run from
                    // entering the stack twice.
                    it->label = next;
                    if (!stack.push(std::size_t(it - runs.begin()))) return -1;
                }
            }
        }
    }

    std::fill(labels, labels + std::size_t(width) * std::size_t(height), 0u);
    for (const Run& run : runs) {
        uint32_t* row = labels + std::size_t(run.row) * std::size_t(width);
        std::fill(row + run.first, row + run.last + 1, run.label);
    }
    // The number of regions, whose labels run from 1 to next.
    return int(next);
}

}  // namespace fusionlib

extern "C" FUSIONLIB_API int HM_labelRegions(const uint32_t* map, uint32_t* labels, int width, int height,
                                             int connectivity)
{
    return fusionlib::labelRegions(map, labels, width, height, connectivity);
}
