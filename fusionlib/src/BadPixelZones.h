// The zones of the bad-pixel production test, per supported frame size.
#pragma once

namespace fusionlib {

// Inclusive pixel ranges.
struct ZoneRect {
    int left;
    int top;
    int right;
    int bottom;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Most clusters of each size a passing detector may have; clusters of 5 or
// more in A and of 6 or more in B and C always fail.
struct ClusterLimits {
    int aTwo;
    int aThree;
    int aFour;
    int bFive;
    int cFive;
};

struct ZoneLayout {
    unsigned width;
    unsigned height;
    const char* banner;     // the "this is" line
    ZoneRect a;             // the centre
    ZoneRect b;             // A's ring is this rectangle minus A
    ClusterLimits limits;
};

// The layout of a supported frame size, null for any other.
const ZoneLayout* findZoneLayout(unsigned width, unsigned height);

}  // namespace fusionlib
