// The state a save of the analysis window would write: two captures are
// equal exactly when the file would hold the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "picture/PictureEditState.h"

namespace {

// One picture: two rules, a parameter block, a palette, a channel and a range.
struct Picture {
    PicRuleList rules{};
    USBSDK_GlobalTemperParam global{};
    int32_t palette = 6;
    int32_t channel = 0;
    PictureEditState::Range range{true, 24.0f, 31.25f};

    Picture()
    {
        // Start from an empty list, so the records with keys 11 and 12 below are the only ones in
        // it.
        rules.clear();
        PicRuleRecord a{};
        a.key = 11;
        a.rule.pointNum = 1;
        a.rule.points[0] = {100, 200};
        std::strcpy(a.rule.name, "P1");
        rules.append(&a);
        PicRuleRecord b{};
        b.key = 12;
        b.rule.pointNum = 2;
        std::strcpy(b.rule.name, "L1");
        rules.append(&b);
        global.emissivity = 0.97f;
        global.distance = 1.0f;
    }
    // Each call builds a new state from the current fields, so two captures of one Picture compare
    // its contents at the moment of each call.
    PictureEditState capture() const { return PictureEditState::capture(&rules, &global, palette, channel, range); }
};

// Each case changes its own new Picture and compares it with an untouched one; same says whether
// the two captures must compare equal.
TEST(PictureEditState, EqualExactlyWhenASaveWouldWriteTheSame)
{
    struct Case {
        const char* name;
        std::function<void(Picture&)> change;
        bool same;
    };
    // The range cases bracket the precision a save keeps: 31.25 to 31.2504 counts as equal, while
    // 24.0 to 24.001 and 31.25 to 31.3 count as changes.
    const Case cases[] = {
        {"nothing", [](Picture&) {}, true},
        {"the items' keys (new with every opening)",
         [](Picture& p) {
             // The case expects equality even though both keys differ, so the comparison must not
             // depend on record keys.
             p.rules.records[0].key = 21;
             p.rules.records[1].key = 22;
         },
         true},
        {"a range end below what the file stores", [](Picture& p) { p.range.high = 31.2504f; }, true},
        {"a parameter set to NaN", [](Picture& p) { p.global.reflectedTemp = std::nanf(""); }, false},
        {"a rule point", [](Picture& p) { p.rules.records[0].rule.points[0].x = 101; }, false},
        {"a rule's emissivity", [](Picture& p) { p.rules.records[1].rule.emissivity = 0.5f; }, false},
        {"a rule removed", [](Picture& p) { p.rules.remove(12); }, false},
        {"the parameters", [](Picture& p) { p.global.distance = 2.0f; }, false},
        {"the palette", [](Picture& p) { p.palette = 0; }, false},
        {"the image type", [](Picture& p) { p.channel = 1; }, false},
        {"the range switch", [](Picture& p) { p.range.on = false; }, false},
        {"the range's low end", [](Picture& p) { p.range.low = 24.001f; }, false},
        {"the range's high end", [](Picture& p) { p.range.high = 31.3f; }, false},
    };
    // Never changed, so every case is compared against the same baseline and changes do not pile
    // up between cases.
    const Picture opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture shown;
        c.change(shown);
        EXPECT_EQ(shown.capture() == opened.capture(), c.same);
        // Both operators are checked, since one could disagree with the other.
        EXPECT_EQ(shown.capture() != opened.capture(), !c.same);
    }
    // A NaN equals itself: a picture is never unsaved against itself.
    Picture odd;
    odd.global.reflectedTemp = std::nanf("");
    EXPECT_EQ(odd.capture(), odd.capture());
}

TEST(PictureEditState, NoPictureIsEmptyAndDiffersFromAnyPicture)
{
    EXPECT_TRUE(PictureEditState().isEmpty());
    EXPECT_EQ(PictureEditState(), PictureEditState());
    // A capture from null pointers and zero values still counts as a picture, unlike the default
    // state.
    const PictureEditState bare = PictureEditState::capture(nullptr, nullptr, 0, 0, {});
    EXPECT_FALSE(bare.isEmpty());
    EXPECT_NE(bare, PictureEditState());
    // Two such bare captures still compare equal.
    EXPECT_EQ(bare, PictureEditState::capture(nullptr, nullptr, 0, 0, {}));
}

}  // namespace
