#include <iostream>
#include <string_view>
#include <vector>

#include "base/version.h"
#include "web/serve_command.h"
#include "web/web_module.h"

namespace {

int serve(int argumentCount, const char* const* arguments) {
    const std::vector<std::string_view> words(arguments, arguments + argumentCount);
    return sumcraft::serveCommand(words, std::cout, std::cerr);
}

constexpr sumcraft::WebModule kModule{sumcraft::kWebModuleVersion, SUMCRAFT_VERSION, &serve};

}  // namespace

// The module's one exported symbol (cmake/web_module.map).
extern "C" const sumcraft::WebModule* sumcraft_web_module() {
    return &kModule;
}
