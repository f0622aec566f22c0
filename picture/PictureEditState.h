// What a save of the analysis window writes into its picture file: the rule
// set, the radiometric parameters, the palette, the image type and the
// palette range (its switch and both ends as a save stores them). The window
// keeps the state of its picture as opened or last saved and compares it
// with the state shown now: where they differ, dropping the picture would
// lose work. Captured when a picture is opened or saved and when an action
// is about to drop it; never per frame.
#pragma once

#include <array>
#include <cstdint>

#include "camsdk.h"
#include "core/PicRuleList.h"

class PictureEditState {
public:
    // The palette range as the slider holds it, degrees Celsius.
    struct Range {
        bool on = false;
        float low = 0.0f;
        float high = 0.0f;
    };

    // No picture: equal only to another empty state.
    PictureEditState() = default;
    // A picture's state. The rules are compared without their keys (the
    // drawn items' ids, which change with every opening); a null rule set
    // or parameter block counts as an empty one.
    static PictureEditState capture(const PicRuleList* rules, const USBSDK_GlobalTemperParam* global, int32_t palette,
                                    int32_t channel, const Range& range);

    bool isEmpty() const { return !picture_; }
    bool operator==(const PictureEditState& other) const;
    bool operator!=(const PictureEditState& other) const { return !(*this == other); }

    // A range end as the picture file stores it: thousandths of a degree,
    // truncated.
    static int32_t toThousandths(float celsius) { return int32_t(celsius * 1000.0f); }

private:
    bool picture_ = false;
    int ruleCount_ = 0;
    std::array<PicRuleConfig, PicRuleList::kCapacity> rules_{};  // the first ruleCount_ are used
    USBSDK_GlobalTemperParam global_{};
    int32_t palette_ = 0;
    int32_t channel_ = 0;
    int32_t rangeOn_ = 0;
    int32_t rangeLow_ = 0;  // thousandths of a degree C
    int32_t rangeHigh_ = 0;
};
