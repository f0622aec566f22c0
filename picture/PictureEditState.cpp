/*
 * Takes a comparable snapshot of what a save writes and compares two snapshots field by field, the
 * rules and the parameter block by their raw bytes.
 */
#include "PictureEditState.h"

#include <cstring>

PictureEditState PictureEditState::capture(const PicRuleList* rules, const USBSDK_GlobalTemperParam* global,
                                           int32_t palette, int32_t channel, const Range& range)
{
    PictureEditState state;
    state.picture_ = true;
    if (rules) {
        state.ruleCount_ = rules->size();
        // Only each record's rule part is copied, so the record's other fields play no part in the
        // comparison; the array past ruleCount_ stays zeroed.
        for (int i = 0; i < state.ruleCount_; ++i) state.rules_[size_t(i)] = rules->records[i].rule;
    }
    if (global) state.global_ = *global;
    state.palette_ = palette;
    state.channel_ = channel;
    state.rangeOn_ = range.on ? 1 : 0;
    // Truncated as a save stores them: 25.0009 and 25.0001 both give 25000 and compare equal.
    state.rangeLow_ = toThousandths(range.low);
    state.rangeHigh_ = toThousandths(range.high);
    return state;
}

bool PictureEditState::operator==(const PictureEditState& other) const
{
    // Byte for byte, as the file would hold them: a NaN parameter equals
    // itself, and so does every reserved byte.
    return picture_ == other.picture_ && ruleCount_ == other.ruleCount_ &&
           std::memcmp(rules_.data(), other.rules_.data(), sizeof(PicRuleConfig) * size_t(ruleCount_)) == 0 &&
           std::memcmp(&global_, &other.global_, sizeof global_) == 0 && palette_ == other.palette_ &&
           channel_ == other.channel_ && rangeOn_ == other.rangeOn_ && rangeLow_ == other.rangeLow_ &&
           rangeHigh_ == other.rangeHigh_;
}
