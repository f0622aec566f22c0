// The full calibration page's checks as tables: the calibration rectangles
// taken from the live rules, the calibration time, the blackbody pair.
#include <gtest/gtest.h>

#include "core/PicRuleRecord.h"
#include "calibration/FullCalibrationChecks.h"

namespace {

using namespace calibration;

// Turns a PicRuleRecord kind into the rule config that the checks read: kindToType supplies
// meterType and the shape in param. A kind that it cannot convert marks the test failed.
PicRuleConfig rule(int kind)
{
    PicRuleConfig r{};
    int32_t type = 0, shape = 0;
    EXPECT_TRUE(PicRuleRecord::kindToType(kind, &type, &shape));
    r.meterType = type;
    r.param = shape;
    return r;
}

TEST(FullCalibrationChecks, CalibrationRectanglesAreExactlyTwoAreaRectangles)
{
    using K = PicRuleRecord;
    struct Case {
        const char* name;
        QVector<int> kinds;
        RectCheck want;
    };
    // A wrong count is reported before any type is looked at: empty, one and three rectangles all
    // give WrongCount. With exactly two rules, a non-rectangle in either place gives WrongType.
    const Case cases[] = {
        {"two rectangles", {K::kRectangle, K::kRectangle}, RectCheck::Ok},
        {"none", {}, RectCheck::WrongCount},
        {"one", {K::kRectangle}, RectCheck::WrongCount},
        {"three", {K::kRectangle, K::kRectangle, K::kRectangle}, RectCheck::WrongCount},
        {"second an ellipse", {K::kRectangle, K::kEllipse}, RectCheck::WrongType},
        {"first a point", {K::kPoint, K::kRectangle}, RectCheck::WrongType},
        {"a polygon", {K::kRectangle, K::kPolygon}, RectCheck::WrongType},
        {"a circle", {K::kCircle, K::kRectangle}, RectCheck::WrongType},
        {"a line", {K::kRectangle, K::kLine}, RectCheck::WrongType},
    };
    for (const Case& c : cases) {
        QVector<PicRuleConfig> rules;
        for (int kind : c.kinds) rules << rule(kind);
        EXPECT_EQ(checkCalibrationRects(&rules), c.want) << c.name;
    }
    // A null list is judged like an empty one.
    EXPECT_EQ(checkCalibrationRects(nullptr), RectCheck::WrongCount) << "no list";
}

TEST(FullCalibrationChecks, CalibrationTimeIsWholeMinutesFromFifteenToSixty)
{
    struct Case {
        const char* text;
        int minutes;
    };
    // Only whole numbers from 15 to 60 pass. "4294967311" is 2^32 + 15, so a parse that wrapped to
    // 32 bits would accept it as 15. It must give -1 like the other rejects.
    const Case cases[] = {{"15", 15}, {"30", 30}, {"60", 60}, {"", -1}, {"1", -1},  {"14", -1},
                          {"61", -1}, {"0", -1},  {"-20", -1}, {"2x", -1}, {"4294967311", -1}};
    for (const Case& c : cases) EXPECT_EQ(calibrationMinutes(c.text), c.minutes) << c.text;
}

TEST(FullCalibrationChecks, BlackbodiesFollowTheGainMode)
{
    // Each row is {gain mode, low, high}. Only mode 1 gives 300/550. Modes 0 and 2 and the unknown
    // -1 all get 40/110.
    const int pairs[][3] = {{0, 40, 110}, {1, 300, 550}, {2, 40, 110}, {-1, 40, 110}};
    for (const auto& p : pairs) {
        EXPECT_EQ(calibrationBlackbodies(p[0]).low, p[1]) << p[0];
        EXPECT_EQ(calibrationBlackbodies(p[0]).high, p[2]) << p[0];
    }
}

}  // namespace
