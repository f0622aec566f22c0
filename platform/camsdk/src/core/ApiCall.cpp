/*
 * Per-call bookkeeping for ApiCall: a thread-local error for threadError(), consuming an injected
 * fault, and finish(), which sets the errors and writes the call-log record.
 */
#include "ApiCall.h"

namespace camsdk {

namespace {
// The latest operation's error on each thread (USBSDK_GetCallError).
thread_local int callError = 0;
}  // namespace

int ApiCall::threadError()
{
    return callError;
}

bool ApiCall::injected()
{
    int code = 0;
    if (!layer_.faults().take(function_, &code)) return false;
    injected_ = true;
    finish(code);
    return true;
}

int ApiCall::finish(int error, int result)
{
    callError = error;
    if (error) {
        layer_.setLastError(error);
        // A failed call returns 0 whatever result was passed.
        result = 0;
    }
    // Outputs are logged only on success; a failure logs kInjected or an empty string.
    layer_.callLog().record(function_, clockMs_, args_, error ? std::string(injected_ ? kInjected : "") : outputs_,
                            result, error);
    return result;
}

}  // namespace camsdk
