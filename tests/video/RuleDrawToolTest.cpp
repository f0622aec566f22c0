// The drawing tool of the rule scenes: mouse sequences per tool, what each
// ends in (a rule with its points, a refusal for size, a cancel), the clamp
// to the control, the tool's reset, and the shape painted while drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "rulekit/RuleDrawTool.h"

namespace {

using Outcome = RuleDrawTool::Outcome;

// The control's area: positions from move, hover and release are clamped into it, so anything past
// it lands on (639, 511), its right() and bottom(), one less than width and height.
const QRect kBounds(0, 0, 640, 512);

// One mouse event for the tool. Press calls press() with no bounds; the other actions pass
// kBounds. Hover is a buttonless move, which the polygon tool uses to place its moving vertex.
struct Step {
    enum Action { Press, Move, Hover, Release } action;
    Qt::MouseButton button;
    QPoint pos;
};

Step press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    return {Step::Press, b, p};
}
Step move(QPoint p)
{
    return {Step::Move, Qt::NoButton, p};
}
Step hover(QPoint p)
{
    return {Step::Hover, Qt::NoButton, p};
}
// Defaults to the left button; the cancel and polygon-closing cases pass the right or middle
// button instead.
Step release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    return {Step::Release, b, p};
}
// A drag with the left button from a to b.
std::vector<Step> drag(QPoint a, QPoint b)
{
    // The release at b is the step that ends the shape, so the rectangle, ellipse, circle and line
    // cases all take their size from a and b.
    return {press(a), move(b), release(b)};
}
// Polygon vertex clicks with the mouse hovering to each click first.
std::vector<Step> clicks(const std::vector<QPoint>& points)
{
    std::vector<Step> steps;
    for (const QPoint& p : points) {
        steps.push_back(hover(p));
        steps.push_back(press(p));
        steps.push_back(release(p));
    }
    return steps;
}
// Takes a by value and appends b, so a case can add a right-button close after a list of clicks.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// mode is the tool number given to setMode: 0 none, 1 point, 2 line, 3 rectangle, 4 ellipse, 5
// circle, 6 polygon. points are the expected vertices of the last release, in the tool's order.
struct DrawCase {
    const char* name;
    int mode;
    std::vector<Step> steps;
    Outcome outcome;  // of the last release; every earlier release is pending
    std::vector<QPoint> points;
};

// The polygon case expects kCompleted from the eighth left click alone, with no right button, so
// eight vertices end a polygon by themselves.
const std::vector<QPoint> kEightVertices = {{10, 10},   {100, 12},  {200, 30}, {260, 120},
                                            {240, 220}, {150, 260}, {60, 200}, {20, 110}};

// A box is listed as top-left, top-right, bottom-right, bottom-left, whatever the drag direction.
// The rectangle and ellipse minimum is 16 on each side: 16 by 16 passes, 15 fails. For lines, 15
// by 20 passes and 15 by 15 fails. A circle's square is centre ± radius: 129 ± 15 and 114 ± 15
// give (114, 99) to (144, 129).
const DrawCase kDrawCases[] = {
    {"point at the release", 1, {release({100, 50})}, Outcome::kCompleted, {{100, 50}}},
    {"point released outside is clamped",
     1,
     {press({630, 500}), release({700, 600})},
     Outcome::kCompleted,
     {{639, 511}}},
    {"rectangle", 3, drag({50, 60}, {150, 110}), Outcome::kCompleted, {{50, 60}, {150, 60}, {150, 110}, {50, 110}}},
    {"rectangle dragged up and left",
     3,
     drag({150, 110}, {50, 60}),
     Outcome::kCompleted,
     {{50, 60}, {150, 60}, {150, 110}, {50, 110}}},
    {"rectangle beyond the control stops at its edge",
     3,
     drag({500, 400}, {900, 700}),
     Outcome::kCompleted,
     {{500, 400}, {639, 400}, {639, 511}, {500, 511}}},
    {"rectangle 16 x 16 is enough",
     3,
     drag({10, 10}, {26, 26}),
     Outcome::kCompleted,
     {{10, 10}, {26, 10}, {26, 26}, {10, 26}}},
    {"rectangle 15 wide is too small", 3, drag({10, 10}, {25, 110}), Outcome::kTooSmall, {}},
    {"rectangle without a move is too small", 3, {press({10, 10}), release({10, 10})}, Outcome::kTooSmall, {}},
    {"ellipse", 4, drag({50, 60}, {150, 110}), Outcome::kCompleted, {{50, 60}, {150, 60}, {150, 110}, {50, 110}}},
    {"ellipse 15 high is too small", 4, drag({10, 10}, {110, 25}), Outcome::kTooSmall, {}},
    // Box (100, 100, 60, 30): centre (129, 114), radius 15.
    {"circle is the square about the box centre",
     5,
     drag({100, 100}, {160, 130}),
     Outcome::kCompleted,
     {{114, 99}, {144, 99}, {144, 129}, {114, 129}}},
    {"circle of radius 7 is too small", 5, drag({100, 100}, {200, 115}), Outcome::kTooSmall, {}},
    {"line 15 x 20 is accepted", 2, drag({10, 20}, {25, 40}), Outcome::kCompleted, {{10, 20}, {25, 40}}},
    {"line 15 x 15 is too small", 2, drag({10, 20}, {25, 35}), Outcome::kTooSmall, {}},
    {"line end beyond the control is clamped",
     2,
     drag({600, 10}, {800, -40}),
     Outcome::kCompleted,
     {{600, 10}, {639, 0}}},
    {"polygon of eight clicks", 6, clicks(kEightVertices), Outcome::kCompleted, kEightVertices},
    {"polygon closed by the right button at its position",
     6,
     clicks({{10, 10}, {100, 10}, {100, 100}}) +
         std::vector<Step>{hover({50, 150}), release({40, 160}, Qt::RightButton)},
     Outcome::kCompleted,
     {{10, 10}, {100, 10}, {100, 100}, {40, 160}}},
    {"polygon of two clicks is dropped by the right button",
     6,
     clicks({{10, 10}, {100, 10}}) + std::vector<Step>{release({100, 100}, Qt::RightButton)},
     Outcome::kCancelled,
     {}},
    {"right button cancels a rectangle",
     3,
     {press({10, 10}), move({200, 200}), release({200, 200}, Qt::RightButton)},
     Outcome::kCancelled,
     {}},
    {"middle button cancels a line",
     2,
     {press({10, 10}), move({200, 200}), release({200, 200}, Qt::MiddleButton)},
     Outcome::kCancelled,
     {}},
    {"no tool, no rule", 0, {press({10, 10}), release({10, 10})}, Outcome::kNothing, {}},
};

class DrawSequence : public ::testing::TestWithParam<DrawCase> {};

// Replays the steps against one tool. Every release but the last must be kPending, and the tool
// must be idle at the end whatever the outcome.
TEST_P(DrawSequence, EndsAsExpected)
{
    const DrawCase& c = GetParam();
    RuleDrawTool tool;
    tool.setMode(c.mode);
    // Default-constructed, so a case whose steps had no release would be compared against this
    // empty result.
    RuleDrawTool::Result last;
    int releases = 0, pending = 0;
    for (const Step& s : c.steps) {
        switch (s.action) {
            case Step::Press:
                tool.press(s.button, s.pos);
                break;
            case Step::Move:
                tool.move(s.pos, kBounds);
                break;
            case Step::Hover:
                tool.hover(s.pos, kBounds);
                break;
            case Step::Release:
                last = tool.release(s.button, s.pos, kBounds);
                ++releases;
                if (last.outcome == Outcome::kPending) ++pending;
                break;
        }
    }
    EXPECT_EQ(int(last.outcome), int(c.outcome));
    EXPECT_EQ(pending, releases - 1) << "only the last release ends the drawing";
    EXPECT_EQ(last.points, QVector<QPoint>(c.points.begin(), c.points.end()));
    // The kind is checked only for completed rules. Refused and cancelled results carry no points,
    // and these cases do not check their kind.
    if (c.outcome == Outcome::kCompleted) {
        EXPECT_EQ(last.kind, c.mode);
    }
    // One rule per press: the tool is put down and nothing stays in progress.
    EXPECT_EQ(tool.mode(), 0);
    EXPECT_FALSE(tool.isDrawing());
    EXPECT_EQ(tool.vertexCount(), 0);
    EXPECT_TRUE(tool.rubberBand().isNull());
}

// Names each test after its case, replacing every non-alphanumeric character with '_' because
// gtest accepts only letters, digits and underscores. The unsigned char cast keeps isalnum defined
// for negative chars.
INSTANTIATE_TEST_SUITE_P(Tools, DrawSequence, ::testing::ValuesIn(kDrawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The moving vertex counts: one click already gives two vertices. hover returns false before any
// vertex exists, and true once it moves one. Its position is clamped too, so (-20, 900) becomes
// (0, 511).
TEST(RuleDrawTool, PolygonVerticesCountTheMovingOneAndFollowTheHover)
{
    RuleDrawTool tool;
    tool.setMode(RuleDrawTool::kPolygon);
    EXPECT_FALSE(tool.hover({5, 5}, kBounds)) << "no vertex yet";
    tool.press(Qt::LeftButton, {10, 10});
    EXPECT_EQ(int(tool.release(Qt::LeftButton, {10, 10}, kBounds).outcome), int(Outcome::kPending));
    EXPECT_EQ(tool.vertexCount(), 2);
    EXPECT_TRUE(tool.hover({300, 40}, kBounds));
    EXPECT_EQ(tool.vertices().last(), QPointF(300, 40));
    tool.hover({-20, 900}, kBounds);
    EXPECT_EQ(tool.vertices().last(), QPointF(0, 511)) << "clamped to the control";
    EXPECT_TRUE(tool.isDrawing());
    EXPECT_EQ(tool.mode(), RuleDrawTool::kPolygon);
}

// Changing the tool mid-drag drops the rubber band. A right-button press then starts nothing, and
// move reports false when no drawing is under way.
TEST(RuleDrawTool, ChoosingAToolDiscardsTheShapeInProgress)
{
    RuleDrawTool tool;
    tool.setMode(RuleDrawTool::kRectangle);
    EXPECT_TRUE(tool.press(Qt::LeftButton, {10, 10}));
    tool.move({100, 100}, kBounds);
    EXPECT_FALSE(tool.rubberBand().isNull());
    tool.setMode(RuleDrawTool::kLine);
    EXPECT_FALSE(tool.isDrawing());
    EXPECT_TRUE(tool.rubberBand().isNull());
    EXPECT_FALSE(tool.move({50, 50}, kBounds)) << "moves without a press draw nothing";
    EXPECT_FALSE(tool.press(Qt::RightButton, {10, 10}));
    EXPECT_FALSE(tool.isDrawing());
}

// The shape in progress, painted 1 pixel wide in black on white.
QImage paintTool(const RuleDrawTool& tool)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    tool.paint(painter);
    return image;
}

// A pixel counts as drawn when its grey level is below half.
bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The circle comes from the dragged box 160 by 80: radius 40, half the shorter side, about the box
// centre. Each rim check accepts either of two neighbouring pixels to allow for rounding. The box
// corners must stay white.
TEST(RuleDrawTool, PaintsTheCircleOfTheSquareAndNothingOnceDone)
{
    RuleDrawTool tool;
    tool.setMode(RuleDrawTool::kCircle);
    tool.press(Qt::LeftButton, {20, 40});
    tool.move({180, 120}, kBounds);  // box 160 x 80: circle of radius 40 about (99, 79)
    const QImage image = paintTool(tool);
    EXPECT_TRUE(dark(image, 99, 39) || dark(image, 99, 40));    // top
    EXPECT_TRUE(dark(image, 139, 79) || dark(image, 138, 79));  // right
    EXPECT_FALSE(dark(image, 99, 79));                          // centre
    EXPECT_FALSE(dark(image, 20, 40)) << "not the dragged box";
    EXPECT_FALSE(dark(image, 170, 79)) << "not the dragged box";

    // Once released, the shape is finished and no longer in progress, so painting shows nothing.
    tool.release(Qt::LeftButton, {180, 120}, kBounds);
    const QImage after = paintTool(tool);
    EXPECT_FALSE(dark(after, 99, 39));
}

// Two clicks and a hover make a triangle of edges only: points on the edges are dark, and a point
// inside stays white, so the shape is not filled.
TEST(RuleDrawTool, PaintsThePolygonWithItsMovingVertex)
{
    RuleDrawTool tool;
    tool.setMode(RuleDrawTool::kPolygon);
    for (QPoint p : {QPoint(20, 20), QPoint(180, 20)}) {
        tool.press(Qt::LeftButton, p);
        tool.release(Qt::LeftButton, p, kBounds);
    }
    tool.hover({100, 180}, kBounds);
    const QImage image = paintTool(tool);
    EXPECT_TRUE(dark(image, 100, 20));   // edge between the two clicks
    EXPECT_TRUE(dark(image, 60, 100));   // edge to the moving vertex
    EXPECT_FALSE(dark(image, 100, 60));  // inside
}

}  // namespace
