#pragma once

#include "output/print_modules.h"

namespace sumcraft {

// The browser's server as a module of the program, sumcraft1-web.so, which `sumcraft1 serve`
// loads as the print modules are loaded (output/print_modules.h): its one entry point gives its
// table, whose head the loader checks before anything is called, so that a module of another
// build is refused rather than run. Only `serve` loads it: the HTTP library links TLS and
// compression libraries that no other start of the program should load.

struct WebModule {
    ModuleHead head;
    // Runs `sumcraft1 serve` with the arguments after "serve"; its exit status.
    int (*serve)(int argumentCount, const char* const* arguments);
};

inline constexpr ModuleKind kWebModuleKind{"web module", "sumcraft1-web.so",
                                           "sumcraft1_web_module"};

}  // namespace sumcraft
