/*
 * Turns a calibration step into the translated text that tells the operator what to do first.
 * ofRefusal returns that text only when the named camera call last failed with the out-of-order
 * code.
 */
#include "StepOrderHint.h"

#include "camsdk.h"
#include "core/CameraRefusal.h"

namespace {

// Indexed by StepOrderHint::Step.
const char* const kHints[] = {
    QT_TRANSLATE_NOOP("StepOrderHint",
                      "The camera no longer holds blackbody 1 (it was restarted or reconnected since): collect from "
                      "Blackbody1 again."),
    QT_TRANSLATE_NOOP("StepOrderHint",
                      "The camera no longer holds a collection to save (it was restarted or reconnected since): "
                      "collect both blackbodies again, then save."),
    QT_TRANSLATE_NOOP("StepOrderHint",
                      "The camera holds no shutterless collection to save (none since it was started or "
                      "reconnected): collect first, then save."),
    QT_TRANSLATE_NOOP("StepOrderHint",
                      "The camera's drift compensation is off: open it first, then collect."),
    QT_TRANSLATE_NOOP("StepOrderHint",
                      "The camera holds no finished drift collection to check: collect first and wait until the "
                      "state shows the collection succeeded, then check."),
    QT_TRANSLATE_NOOP("StepOrderHint",
                      "The camera holds no qualified drift data to save: collect, check and wait until the check "
                      "shows the data qualified, then save."),
};

}  // namespace

QString StepOrderHint::text(Step step)
{
    // kHints is indexed by Step, so its entries must keep the enum's order; step is not
    // range-checked. The texts were marked with the StepOrderHint context, which is the context tr
    // looks them up under.
    return tr(kHints[step]);
}

QString StepOrderHint::ofRefusal(Step step, const char* call)
{
    // Any other code, or none recorded for the call, gives an empty QString.
    return CameraRefusal::codeOf(call) == USBSDK_ERR_BAD_STATE ? text(step) : QString();
}
