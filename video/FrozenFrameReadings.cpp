/*
 * Measures a frozen frame once and stores the results for later lookup. It opens a measurement
 * handle on the frame's raw data, using the header and view info SnapshotWriter derives, then
 * queries each live rule and the whole frame. measure() calls clear() first, so a failed measure
 * leaves nothing from an earlier one.
 */
#include "FrozenFrameReadings.h"

#include <memory>

#include "thermcore.h"
#include "SnapshotWriter.h"

namespace {

struct MeasureCloser {
    void operator()(HM_FrameMeasure* frame) const { HM_closeFrameMeasure(frame); }
};

}  // namespace

bool FrozenFrameReadings::measure(const LiveFrame& frame, const USBSDK_GlobalTemperParam& global,
                                  const PicRuleList& rules)
{
    clear();
    ThermalGraphHeader header;
    if (!frame.hasRaw() || !SnapshotWriter::rawHeader(frame, &header)) return false;
    const PicViewInfo info = SnapshotWriter::measuringInfo(global);
    // The unique_ptr closes the handle when measure returns, whichever return that is.
    const std::unique_ptr<HM_FrameMeasure, MeasureCloser> measured(
        HM_openFrameMeasure(&header, frame.raw.data(), &info));
    if (!measured) return false;

    rules_.reserve(rules.size());
    for (int i = 0; i < rules.size(); ++i) {
        const PicRuleRecord& record = rules.records[i];
        const PicViewRuleConfig stored = SnapshotWriter::storedRule(record.rule);
        HM_RuleTemper t{};
        Reading r;
        r.key = record.key;
        // A rule the library cannot measure still gets an entry, with ok false and zero
        // temperatures. This keeps rules() in the list's order and at its size.
        r.ok = HM_frameRuleTemperature(measured.get(), &stored, &t) == 0;
        if (r.ok) {
            r.avg = t.average;
            r.max = t.maximum;
            r.min = t.minimum;
        }
        rules_.append(r);
    }

    HM_RuleTemper whole{};
    // The whole-frame spot is optional: measured_ becomes true even when this query fails.
    hasSpot_ = HM_frameHotColdTemperature(measured.get(), &whole) == 0;
    if (hasSpot_) {
        spot_.hotTemp = whole.maximum;
        spot_.hotX = whole.hotX;
        spot_.hotY = whole.hotY;
        spot_.coldTemp = whole.minimum;
        spot_.coldX = whole.coldX;
        spot_.coldY = whole.coldY;
        spot_.avgTemp = whole.average;
    }
    measured_ = true;
    return true;
}

void FrozenFrameReadings::clear()
{
    measured_ = false;
    rules_.clear();
    hasSpot_ = false;
    spot_ = USBSDK_HotColdPoint{};
}

const FrozenFrameReadings::Reading* FrozenFrameReadings::find(quint32 key) const
{
    for (const Reading& r : rules_)
        if (r.key == key) return &r;
    return nullptr;
}
