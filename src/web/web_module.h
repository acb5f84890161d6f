#pragma once

namespace sumcraft {

// The browser's server as a module of the program, sumcraft1-web.so, which `sumcraft1 serve`
// loads (platform/program_module.h): its one entry point gives this table, whose version and
// program version a caller checks before it calls anything, so that a module of another build is
// refused rather than run.
inline constexpr unsigned kWebModuleVersion = 1;
inline constexpr char kWebModuleFile[] = "sumcraft1-web.so";
inline constexpr char kWebModuleEntry[] = "sumcraft_web_module";

struct WebModule {
    unsigned version;            // kWebModuleVersion of the module's build
    const char* programVersion;  // the program version it was built with ("2.51")
    // Runs `sumcraft1 serve` with the arguments after "serve"; its exit status.
    int (*serve)(int argumentCount, const char* const* arguments);
};

// The entry point's type, as the caller finds it by its name.
using WebModuleEntry = const WebModule* (*)();

}  // namespace sumcraft
