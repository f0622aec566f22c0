// Live rules as the live view stores them, for the tests of the pages that
// read the live rule set: points given in pixels of a frame, kept in the
// 8192 x 8192 rule space.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <vector>

#include "camsdk.h"
#include "core/PicRuleRecord.h"

namespace liverules {

// Rule space coordinate of pixel p on a side of n pixels.
inline int32_t ruleSpace(int p, int n)
{
    return (p * USBSDK_RULE_SPACE + n - 1) / n;
}

// A live rule: item id, kind, name (at most its 32 bytes, no NUL needed),
// points in pixels of a w x h frame.
inline PicRuleRecord liveRule(quint32 key, int kind, const QByteArray& name, const std::vector<QPoint>& pixels,
                              int w, int h)
{
    PicRuleRecord r;
    std::memset(&r, 0, sizeof r);
    r.key = key;
    PicRuleRecord::kindToType(kind, &r.rule.meterType, &r.rule.param);
    r.rule.pointNum = int32_t(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        r.rule.points[i] = {ruleSpace(pixels[i].x(), w), ruleSpace(pixels[i].y(), h)};
    std::memcpy(r.rule.name, name.constData(), size_t(qMin(name.size(), int(sizeof r.rule.name))));
    r.rule.emissivity = 0.97f;
    return r;
}

// "P1", "L1" and "R1": a point, a line and a rectangle with the item ids
// firstKey, firstKey + 1 and firstKey + 2: the point on the simulated
// scene's warm rectangle, the line across the scene, the rectangle over the
// warm one's corner, at any frame size.
inline std::vector<PicRuleRecord> pointLineRectangle(quint32 firstKey)
{
    constexpr int w = 160, h = 120;
    return {liveRule(firstKey, PicRuleRecord::kPoint, "P1", {{30, 30}}, w, h),
            liveRule(firstKey + 1, PicRuleRecord::kLine, "L1", {{10, 100}, {150, 20}}, w, h),
            liveRule(firstKey + 2, PicRuleRecord::kRectangle, "R1", {{5, 5}, {60, 5}, {60, 50}, {5, 50}}, w, h)};
}

}  // namespace liverules
