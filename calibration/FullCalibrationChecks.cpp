/*
 * Validates the full calibration page's inputs and picks its blackbody pair; each function returns
 * a value the page acts on.
 */
#include "FullCalibrationChecks.h"

#include "core/PicRuleRecord.h"

namespace calibration {

RectCheck checkCalibrationRects(const QVector<PicRuleConfig>* rules)
{
    // Null and a wrong size both give WrongCount before any rule is examined.
    if (!rules || rules->size() != 2) return RectCheck::WrongCount;
    for (const PicRuleConfig& rule : *rules)
        if (rule.meterType != PicRuleRecord::kTypeArea || rule.param != PicRuleRecord::kShapeRectangle)
            return RectCheck::WrongType;
    return RectCheck::Ok;
}

int calibrationMinutes(const QString& text)
{
    bool ok = false;
    const int minutes = text.toInt(&ok, 10);
    // Example: "30" gives 30; "14", "61" or "30.5" give -1.
    if (!ok || minutes < kMinCalibrationMinutes || minutes > kMaxCalibrationMinutes) return -1;
    return minutes;
}

BlackbodyPair calibrationBlackbodies(int gainMode)
{
    return gainMode == 1 ? BlackbodyPair{300, 550} : BlackbodyPair{40, 110};
}

}  // namespace calibration
