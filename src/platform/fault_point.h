#pragma once

#include <functional>
#include <string_view>

namespace sumcraft {

// Named points inside multi-step file operations, where a test can stop the program (a crash
// test kills its child process there). Without a hook they cost one empty check.

// What a test runs at every fault point; it receives the step's name.
using FaultHook = std::function<void(std::string_view step)>;

// Installs the hook every fault point calls (tests only); an empty hook removes it.
void setFaultHook(FaultHook hook);
// Calls the installed hook with the name of the step just completed; nothing without a hook.
void reachFaultPoint(std::string_view step);

}  // namespace sumcraft
