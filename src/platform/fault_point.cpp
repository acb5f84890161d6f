#include "platform/fault_point.h"

#include <utility>

namespace sumcraft {

namespace {

// The one global of the program: a test-only hook, empty in a normal run.
FaultHook& installedHook() {
    static FaultHook hook;
    return hook;
}

}  // namespace

void setFaultHook(FaultHook hook) {
    installedHook() = std::move(hook);
}

void reachFaultPoint(std::string_view step) {
    if (const FaultHook& hook = installedHook())
        hook(step);
}

}  // namespace sumcraft
