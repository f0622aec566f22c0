// What the full blackbody calibration page checks before it sends: the two
// live rules that become the calibration rectangles, the calibration time,
// and the blackbody pair of the gain mode the camera last reported. Plain
// functions, no widgets.
#pragma once

#include <QString>
#include <QVector>

#include "thermcore.h"

namespace calibration {

enum class RectCheck {
    Ok,
    WrongCount,  // no list, or not exactly two rules
    WrongType,   // a rule that is not an area rectangle
};
// rules: the live rule list, null when there is none.
RectCheck checkCalibrationRects(const QVector<PicRuleConfig>* rules);

// Calibration time limits, minutes.
constexpr int kMinCalibrationMinutes = 15;
constexpr int kMaxCalibrationMinutes = 60;
// The field's minutes; -1 unless the text is a decimal number of 15 to 60.
int calibrationMinutes(const QString& text);

struct BlackbodyPair {
    int low;
    int high;
};
// 300 and 550 in the high-temperature gain mode (1), 40 and 110 otherwise.
BlackbodyPair calibrationBlackbodies(int gainMode);

}  // namespace calibration
