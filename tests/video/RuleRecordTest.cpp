// What the rule scenes compute without a window: the record of a new rule
// byte for byte, the flip of drawn points with the corner order, and the
// rule item list's titles and flags.
#include <gtest/gtest.h>

#include <QGraphicsRectItem>

#include <cstring>
#include <memory>
#include <vector>

#include "rulekit/RuleFlip.h"
#include "rulekit/RuleItem.h"
#include "rulekit/RuleItemList.h"
#include "rulekit/RuleRecordBuilder.h"

namespace {

// ---- Record of a new rule ---------------------------------------------------------------

// The 152-byte record written by offsets, as the rule store and the camera
// rule set read it.
class RecordBytes {
public:
    // Zeroes all 152 bytes, because the test compares the whole record and every byte that no call
    // writes must be zero.
    RecordBytes() { std::memset(bytes_, 0, sizeof bytes_); }
    // Writes v at offset as four bytes, low byte first. For example, 4255 (0x109F) becomes 9F 10
    // 00 00. The offset is not checked, so callers keep offset + 4 within 152.
    RecordBytes& i32(int offset, int32_t v)
    {
        // The cast to uint32_t makes negative values wrap, so -1 is stored as four 0xFF bytes.
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = uint8_t(uint32_t(v) >> (8 * i));
        return *this;
    }
    RecordBytes& f32(int offset, float v)
    {
        uint32_t bits;
        // Copies the float's IEEE bit pattern into an integer, then stores it little-endian
        // through i32 like any other word.
        std::memcpy(&bits, &v, 4);
        return i32(offset, int32_t(bits));
    }
    RecordBytes& text(int offset, const char* s)
    {
        // Copies only strlen(s) bytes and no terminator. The NUL after the name comes from the
        // zeroed buffer.
        std::memcpy(bytes_ + offset, s, std::strlen(s));
        return *this;
    }
    RecordBytes& points(const std::vector<QPoint>& pts)
    {
        // Point i takes x at 24 + 8i and y at 28 + 8i. Eight points fill bytes 24..87 and end
        // exactly where the name starts at 88.
        for (size_t i = 0; i < pts.size(); ++i) i32(24 + 8 * int(i), pts[i].x()).i32(28 + 8 * int(i), pts[i].y());
        return *this;
    }
    const uint8_t* data() const { return bytes_; }

private:
    uint8_t bytes_[152];
};

// The block every record case is built from. Three of its fields are set to non-zero values that
// withGlobal never places, so any copy of them into the record would show up in the byte
// comparison.
USBSDK_GlobalTemperParam globalBlock()
{
    USBSDK_GlobalTemperParam g;
    // Clears the whole struct first, so fields not named below are zero.
    std::memset(&g, 0, sizeof g);
    g.emissivity = 0.95f;
    g.distance = 2.5f;
    g.reflectedTemp = 23.0f;
    g.ambientTemp = 26.0f;  // not in the rule
    g.tempUnit = 1;         // not in the rule
    g.humidity = 40;        // not in the rule
    g.alarmMode = 3;
    g.alarmThreshold = 60.5f;
    return g;
}

// The measurement words every new rule takes from the global block.
RecordBytes withGlobal(quint32 key, int count, int type, int shape, const char* name)
{
    RecordBytes b;
    // Puts the key at 0, the point count at 8, the type at 12, the shape at 16 and the name at 88.
    // Bytes 4..7 stay zero.
    b.i32(0, int32_t(key)).i32(8, count).i32(12, type).i32(16, shape).text(88, name);
    // Emissivity, distance and reflected temperature as floats at 120..128, alarm mode as an
    // integer at 132 and alarm threshold as a float at 136: the five global fields the record
    // carries.
    b.f32(120, 0.95f).f32(124, 2.5f).f32(128, 23.0f).i32(132, 3).f32(136, 60.5f);
    return b;
}

// One drawn rule: its kind, its points in view pixels, and the full record the builder must
// produce for it.
struct RecordCase {
    const char* name;
    int kind;
    std::vector<QPoint> view;  // in a 641 x 513 view
    RecordBytes expected;
};

// 641 x 513 makes the scaling truncate: x * 8192 / 641, y * 8192 / 513.
const QSize kView(641, 513);

// Worked scaling: x 333 gives 333 * 8192 / 641 = 4255.7, truncated to 4255; y 77 gives 1229; y 100
// gives 1596; x 1 gives 12; y 512 gives 8176; x 640 gives 8179. Kinds 1 and 2 give type 0 and 1,
// and kinds 3 to 6 give type 2. The shape word is 1, 2 or 3 for rectangle, ellipse and circle, and
// 0 otherwise. In the last case, 641 scales to 8192 and is held at 8191, and negative values are
// held at 0.
std::vector<RecordCase> recordCases()
{
    return {
        {"point", 1, {{333, 77}}, withGlobal(11, 1, 0, 0, "P1").points({{4255, 1229}})},
        {"line", 2, {{1, 100}, {333, 512}}, withGlobal(11, 2, 1, 0, "P1").points({{12, 1596}, {4255, 8176}})},
        {"rectangle",
         3,
         {{1, 77}, {333, 77}, {333, 100}, {1, 100}},
         withGlobal(11, 4, 2, 1, "P1").points({{12, 1229}, {4255, 1229}, {4255, 1596}, {12, 1596}})},
        {"ellipse",
         4,
         {{1, 77}, {333, 77}, {333, 100}, {1, 100}},
         withGlobal(11, 4, 2, 2, "P1").points({{12, 1229}, {4255, 1229}, {4255, 1596}, {12, 1596}})},
        {"circle",
         5,
         {{1, 77}, {333, 77}, {333, 100}, {1, 100}},
         withGlobal(11, 4, 2, 3, "P1").points({{12, 1229}, {4255, 1229}, {4255, 1596}, {12, 1596}})},
        {"polygon of five",
         6,
         {{1, 77}, {333, 77}, {640, 100}, {333, 512}, {0, 0}},
         withGlobal(11, 5, 2, 0, "P1").points({{12, 1229}, {4255, 1229}, {8179, 1596}, {4255, 8176}, {0, 0}})},
        // The far edge (and beyond) stays inside the rule space, so does a
        // point left of or above the view.
        {"points kept inside the rule space",
         2,
         {{641, 513}, {-5, -1}},
         withGlobal(11, 2, 1, 0, "P1").points({{8191, 8191}, {0, 0}})},
    };
}

// Each case builds with key 11 and title "P1" in the 641 x 513 view and must match its expected
// bytes exactly.
TEST(RuleRecordBuilder, BuildsTheRecordByteForByte)
{
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<PicRuleRecord> record = RuleRecordBuilder::build(
            11, c.kind, QVector<QPoint>(c.view.begin(), c.view.end()), kView, QStringLiteral("P1"), globalBlock());
        ASSERT_TRUE(record.has_value());
        // Compares all 152 bytes of the record, not field by field, so bytes no field covers must
        // also be zero.
        EXPECT_EQ(std::memcmp(&*record, c.expected.data(), 152), 0);
    }
}

// The name field is 32 bytes, so at most 31 bytes of UTF-8 are stored and the last byte stays NUL.
// Forty a's are cut to 31. Eleven 3-byte characters (33 bytes) keep ten (30 bytes). "R1" plus ten
// of them (32 bytes) keeps nine (29 bytes), because a character is never split.
TEST(RuleRecordBuilder, CutsTheNameOnACharacterBoundaryAndKeepsItsNul)
{
    struct NameCase {
        QString title;
        QByteArray stored;  // the 32-byte field up to its first NUL
    };
    const QString wen = QString::fromUtf8("\xE6\xB8\xA9");  // 3 bytes in UTF-8
    const NameCase cases[] = {
        {QStringLiteral("R12"), "R12"},
        {QString(31, QChar('a')), QByteArray(31, 'a')},
        {QString(40, QChar('a')), QByteArray(31, 'a')},
        {QString(11, wen[0]), QString(10, wen[0]).toUtf8()},  // 33 bytes: ten characters fit
        {QStringLiteral("R1") + QString(10, wen[0]), (QStringLiteral("R1") + QString(9, wen[0])).toUtf8()},
    };
    for (const NameCase& c : cases) {
        const std::optional<PicRuleRecord> record =
            RuleRecordBuilder::build(1, RuleItem::kPoint, {QPoint(1, 1)}, QSize(100, 100), c.title, globalBlock());
        ASSERT_TRUE(record.has_value());
        const char* name = record->rule.name;
        // strnlen stops at 32, so a field with no NUL in it is never read past its end.
        EXPECT_EQ(QByteArray(name, int(strnlen(name, 32))), c.stored);
        // Every byte after the stored name, up to the end of the field, must be zero.
        for (int i = c.stored.size(); i < 32; ++i) EXPECT_EQ(name[i], 0) << i;
    }
}

// Refused cases: kinds 0 and 7, which lie outside 1..6; a rectangle with three corners; a line
// with one end; a polygon with two vertices or with nine, since the record has eight point slots;
// and a view of zero width, which the scaling would divide by. Eight polygon vertices are
// accepted.
TEST(RuleRecordBuilder, RefusesWhatIsNoRule)
{
    const USBSDK_GlobalTemperParam g = globalBlock();
    const QVector<QPoint> four = {{1, 1}, {20, 1}, {20, 20}, {1, 20}};
    EXPECT_FALSE(RuleRecordBuilder::build(1, 0, four, QSize(100, 100), "x", g));
    EXPECT_FALSE(RuleRecordBuilder::build(1, 7, four, QSize(100, 100), "x", g));
    EXPECT_FALSE(RuleRecordBuilder::build(1, RuleItem::kRectangle, four.mid(0, 3), QSize(100, 100), "x", g));
    EXPECT_FALSE(RuleRecordBuilder::build(1, RuleItem::kLine, four.mid(0, 1), QSize(100, 100), "x", g));
    EXPECT_FALSE(RuleRecordBuilder::build(1, RuleItem::kPolygon, four.mid(0, 2), QSize(100, 100), "x", g));
    EXPECT_FALSE(RuleRecordBuilder::build(1, RuleItem::kPolygon, four + four + four.mid(0, 1), QSize(100, 100), "x", g))
        << "nine vertices do not fit";
    EXPECT_FALSE(RuleRecordBuilder::build(1, RuleItem::kPoint, four, QSize(0, 100), "x", g));
    EXPECT_TRUE(RuleRecordBuilder::build(1, RuleItem::kPolygon, four + four, QSize(100, 100), "x", g));
}

// ---- Flip of drawn points ---------------------------------------------------------------

struct FlipCase {
    const char* name;
    int kind;
    int flip;
    std::vector<QPoint> in;
    std::vector<QPoint> out;
};

// A 100 x 50 box at (10, 20) in a 640 x 512 view: corners TL, TR, BR, BL.
const std::vector<QPoint> kBox = {{10, 20}, {110, 20}, {110, 70}, {10, 70}};

// In the 640 x 512 view, flip 1 maps y to 512 - y, flip 2 maps x to 640 - x, and flip 3 does both.
// For example, the box's y 20 and 70 become 492 and 442, and the corners are then reordered so the
// new top-left (10, 442) comes first. Lines and polygons keep their point order. Flip 7 changes
// nothing. A box with only two points is mirrored but not reordered.
const FlipCase kFlipCases[] = {
    {"none", 3, 0, kBox, kBox},
    {"rectangle upside down", 3, 1, kBox, {{10, 442}, {110, 442}, {110, 492}, {10, 492}}},
    {"rectangle mirrored", 3, 2, kBox, {{530, 20}, {630, 20}, {630, 70}, {530, 70}}},
    {"ellipse turned", 4, 3, kBox, {{530, 442}, {630, 442}, {630, 492}, {530, 492}}},
    {"circle mirrored", 5, 2, kBox, {{530, 20}, {630, 20}, {630, 70}, {530, 70}}},
    {"line keeps its end order", 2, 2, {{10, 20}, {110, 70}}, {{630, 20}, {530, 70}}},
    {"polygon keeps its vertex order", 6, 1, {{10, 20}, {110, 20}, {60, 100}}, {{10, 492}, {110, 492}, {60, 412}}},
    {"point", 1, 3, {{0, 0}}, {{640, 512}}},
    {"unknown flip changes nothing", 3, 7, kBox, kBox},
    {"a box without four corners is only mirrored", 3, 2, {{10, 20}, {110, 20}}, {{630, 20}, {530, 20}}},
};

TEST(RuleFlip, MirrorsAndPutsTheTopLeftCornerFirst)
{
    for (const FlipCase& c : kFlipCases) {
        SCOPED_TRACE(c.name);
        const QVector<QPoint> in(c.in.begin(), c.in.end());
        // The first two numbers passed are the view's width and height.
        const QVector<QPoint> out = RuleFlip::mapPointsForFlip(c.kind, in, 640, 512, c.flip);
        EXPECT_EQ(out, QVector<QPoint>(c.out.begin(), c.out.end()));
        // Flipping is its own inverse: the scene maps stored points back with it.
        EXPECT_EQ(RuleFlip::mapPointsForFlip(c.kind, out, 640, 512, c.flip), in);
    }
}

// ---- Rule item list ----------------------------------------------------------------------

class RuleItemListTest : public ::testing::Test {
protected:
    // A listed stand-in item for the titles (the list reads titles only).
    QGraphicsItem* add(const QString& title)
    {
        // The fixture's items_ owns each item, and the list receives only a raw pointer to it.
        items_.push_back(std::make_unique<QGraphicsRectItem>(0, 0, 10, 10));
        list_.append(title, items_.back().get());
        return items_.back().get();
    }
    RuleItemList list_;
    std::vector<std::unique_ptr<QGraphicsRectItem>> items_;
};

// Each kind has its own prefix: P, L, R, Ep, Cr and Po for kinds 1..6. Kinds outside that range
// get an empty title. A title takes the lowest number not yet used with the same prefix.
TEST_F(RuleItemListTest, TitlesTakeTheLowestFreeNumberOfTheirPrefix)
{
    const struct {
        int kind;
        const char* first;
    } prefixes[] = {{1, "P1"}, {2, "L1"}, {3, "R1"}, {4, "Ep1"}, {5, "Cr1"}, {6, "Po1"}};
    for (const auto& p : prefixes) EXPECT_EQ(list_.makeRuleTitle(p.kind), QLatin1String(p.first));
    EXPECT_EQ(list_.makeRuleTitle(0), QString());
    EXPECT_EQ(list_.makeRuleTitle(9), QString());

    QGraphicsItem* p1 = add("P1");
    add("P2");
    add("Po1");
    add("R1");
    // P1 and P2 are taken, so the next free number is 3.
    EXPECT_EQ(list_.makeRuleTitle(1), "P3");
    EXPECT_EQ(list_.makeRuleTitle(6), "Po2") << "numbers are per prefix";
    EXPECT_EQ(list_.makeRuleTitle(4), "Ep1");
    list_.removeItemFromList(p1);
    EXPECT_EQ(list_.makeRuleTitle(1), "P1") << "a freed number is taken again";
}

// Thirty-two taken numbers exhaust the L prefix, so a new title is empty. The P prefix is
// untouched and still starts at 1.
TEST_F(RuleItemListTest, AllThirtyTwoTitlesTakenGiveAnEmptyTitle)
{
    for (int n = 1; n <= 32; ++n) add(QStringLiteral("L%1").arg(n));
    EXPECT_EQ(list_.makeRuleTitle(RuleItem::kLine), QString());
    EXPECT_EQ(list_.makeRuleTitle(RuleItem::kPoint), "P1");
}

// Item a is listed twice. Removing it drops only its first pair, leaving b first and "P1 again"
// second. Removing nullptr leaves the list as it was.
TEST_F(RuleItemListTest, RemovesOnlyTheFirstPairOfAnItem)
{
    QGraphicsItem* a = add("P1");
    QGraphicsItem* b = add("P2");
    list_.append("P1 again", a);
    list_.removeItemFromList(a);
    ASSERT_EQ(list_.size(), 2);
    EXPECT_EQ(list_.entries()[0].item, b);
    EXPECT_EQ(list_.entries()[1].title, "P1 again");
    list_.removeItemFromList(nullptr);
    EXPECT_EQ(list_.size(), 2);
}

// Turning editing on adds Selectable, Movable and SendsGeometryChanges and keeps Focusable.
// Turning it off clears all three, including the Selectable flag that was set beforehand.
TEST_F(RuleItemListTest, SwitchesTheEditingFlagsAndKeepsTheOthers)
{
    QGraphicsItem* a = add("P1");
    a->setFlags(QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemIsSelectable);
    const auto editing =
        QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges;
    list_.setItemsMovable(true);
    EXPECT_EQ(a->flags(), editing | QGraphicsItem::ItemIsFocusable);
    list_.setItemsMovable(false);
    EXPECT_EQ(a->flags(), QGraphicsItem::ItemIsFocusable);
}

// getItemTitle gives "G" for null, for an item with no rule kind, and for a kind outside 1..6.
// Otherwise it gives the title the rule item was created with.
TEST_F(RuleItemListTest, TitleOfAnItemIsItsRuleTitleOrG)
{
    EXPECT_EQ(RuleItemList::getItemTitle(nullptr), "G");
    QGraphicsItem* plain = add("P1");
    EXPECT_EQ(RuleItemList::getItemTitle(plain), "G") << "no rule item";
    plain->setData(RuleItem::kKindKey, 9);
    EXPECT_EQ(RuleItemList::getItemTitle(plain), "G") << "kind outside 1..6";

    const QVector<QPoint> box = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
    const struct {
        int kind;
        QVector<QPoint> points;
        const char* title;
    } kinds[] = {{1, box.mid(0, 1), "P7"}, {2, box.mid(0, 2), "L7"}, {3, box, "R7"},
                 {4, box, "Ep7"},          {5, box, "Cr7"},          {6, box, "Po7"}};
    RuleItemList rules;
    for (const auto& k : kinds) {
        // The unique_ptr owns the created item, since it is given no parent.
        std::unique_ptr<QGraphicsItem> item(RuleItem::create(k.kind, k.title, k.points, nullptr));
        ASSERT_TRUE(item) << k.kind;
        EXPECT_EQ(RuleItemList::getItemTitle(item.get()), QLatin1String(k.title));
        rules.append(k.title, item.get());
        // findById must find the item by the id that idOf reads from it.
        EXPECT_EQ(rules.findById(RuleItem::idOf(item.get())), item.get());
        // Empties the list so that each kind is looked up on its own. After the loop, id 0 finds
        // nothing.
        rules.clear();
    }
    EXPECT_EQ(rules.findById(0), nullptr);
}

}  // namespace
