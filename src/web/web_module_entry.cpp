// The web module's entry point: its table (web/web_module.h).

#include <iostream>
#include <string_view>
#include <vector>

#include "web/serve_command.h"
#include "web/web_module.h"

namespace sumcraft {

namespace {

int serve(int argumentCount, const char* const* arguments) {
    // The views borrow the caller's strings, which must last until serveCommand returns.
    const std::vector<std::string_view> words(arguments, arguments + argumentCount);
    return serveCommand(words, std::cout, std::cerr);
}

constexpr WebModule kTable{kThisBuildsHead, &serve};

}  // namespace

}  // namespace sumcraft

// The pointer leads to a static table, so it holds as long as the module stays loaded.
SUMCRAFT_MODULE_ENTRY const sumcraft::ModuleHead* sumcraft1_web_module() {
    return &sumcraft::kTable.head;
}
