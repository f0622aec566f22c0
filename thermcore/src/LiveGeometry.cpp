/*
 * Converts points between raw pixel columns and rows and the host's normalised coordinates, and
 * pulls a measured point onto the shape it was measured in. For a line it snaps to the nearest
 * spot on the segment, for an ellipse area it snaps to the rim, and otherwise it clamps to a box.
 */
#include "LiveGeometry.h"

#include <algorithm>
#include <cmath>

#include "Logger.h"
#include "RuleRaster.h"

namespace thermcore {

bool LiveGeometry::toNormalized(ThermPoint* out, int x, int y, int width, int height)
{
    if (!out) {
        Logger::console("pPoint is NULL.");
        return false;
    }
    if (width == 0 || height == 0) {
        Logger::console("zoomAdjust width:%d or height:%d can't be 0.", width, height);
        return false;
    }
    // Only the low 24 bits of each coordinate are scaled, rounding to nearest: x = 320 in a 640
    // wide window gives (320*8192 + 320) / 640 = 4096.
    const int64_t mx = int64_t(uint32_t(x) & 0xFFFFFFu), my = int64_t(uint32_t(y) & 0xFFFFFFu);
    out->x = int32_t((mx * 8192 + width / 2) / width);
    out->y = int32_t((my * 8192 + height / 2) / height);
    return true;
}

ThermPoint LiveGeometry::toRaw(ThermPoint p, int width, int height)
{
    TC_LOG(LogChannel::Live, "111zoomAdjust.imageWidth %d,%d", width, height);
    return {RuleRaster::toPixel(p.x, width), RuleRaster::toPixel(p.y, height)};
}

ThermPoint LiveGeometry::adjust(ThermPoint p, const Limits& l)
{
    // Projects p onto segment A-B and clamps it to the ends. With A = (0,0), B = (100,0) and p =
    // (50,30): t = 5000, len = 10000, so the result is (50,0).
    if (l.meterType == 1) {
        // Wide enough for any two 32-bit points.
        using Wide = __int128;
        const Wide dx = Wide(l.lineB.x) - l.lineA.x, dy = Wide(l.lineB.y) - l.lineA.y;
        const Wide len = dx * dx + dy * dy;
        const Wide t = (Wide(p.x) - l.lineA.x) * dx + (Wide(p.y) - l.lineA.y) * dy;
        if (len == 0 || t <= 0) return l.lineA;
        if (t >= len) return l.lineB;
        return {int32_t(l.lineA.x + t * dx / len), int32_t(l.lineA.y + t * dy / len)};
    }
    if (l.meterType == 2 && l.shape == 2) {
        if (!(l.halfX > 0.0) || !(l.halfY > 0.0)) return p;
        const double ux = (p.x - l.centreX) / l.halfX, uy = (p.y - l.centreY) / l.halfY;
        const double q = ux * ux + uy * uy;
        // A point outside the ellipse is scaled toward the centre onto its rim. With centre
        // (100,100), both half axes 50 and p = (200,100): q = 4, s = 2, so the result is
        // (150,100).
        if (q <= 1.0) return p;
        const double s = std::sqrt(q);
        return {int32_t(l.centreX + (p.x - l.centreX) / s), int32_t(l.centreY + (p.y - l.centreY) / s)};
    }
    // Points, areas that are not ellipses, and ellipses with a zero axis are clamped into
    // [minX,maxX] by [minY,maxY].
    return {std::max(std::min(p.x, l.maxX), l.minX), std::max(std::min(p.y, l.maxY), l.minY)};
}

}  // namespace thermcore
