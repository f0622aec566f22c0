// Exported functions that measure a frame the host holds, beside the loaded
// picture: a picture state of the handle's own, filled as a file read fills
// the library's, measured by the same rule code.
#include <memory>
#include <new>

#include "PictureFile.h"
#include "PictureRules.h"
#include "PictureState.h"
#include "thermcore.h"

using thermcore::PictureFile;
using thermcore::PictureRules;
using thermcore::PictureState;

struct HM_FrameMeasure {
    PictureState state;
};

HM_FrameMeasure* HM_openFrameMeasure(const ThermalGraphHeader* header, const void* src, const PicViewInfo* info)
{
    if (!header || !src || !info) return nullptr;
    std::unique_ptr<HM_FrameMeasure> frame(new (std::nothrow) HM_FrameMeasure);
    if (!frame) return nullptr;
    PicViewInfo celsius = *info;
    celsius.tempUnit = 0;
    if (PictureFile::takeFrame(frame->state, header, src, celsius) != 0) return nullptr;
    return frame.release();
}

void HM_closeFrameMeasure(HM_FrameMeasure* frame)
{
    delete frame;
}

int HM_frameRuleTemperature(HM_FrameMeasure* frame, const PicViewRuleConfig* rule, HM_RuleTemper* result)
{
    if (!frame) return -1;
    return PictureRules(frame->state).ruleTemperature(rule, result);
}

int HM_frameHotColdTemperature(HM_FrameMeasure* frame, HM_RuleTemper* result)
{
    if (!frame) return -1;
    return PictureRules(frame->state).hotColdTemperature(result);
}
