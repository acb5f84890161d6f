#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sumcraft {

// A module of the program: a shared library of its own, loaded only when the part that needs
// it runs (the browser's server and the libraries it links), so that every other start of the
// program loads none of them. It is found beside the program file in a build folder, else in the
// library folder of the prefix the program was installed under (found from the program file,
// then the prefix it was built for): never from the environment or the current folder, so that
// no outside input chooses which code the program runs.

// The module's path by its file name; where it would be installed when it is nowhere.
std::filesystem::path programModulePath(std::string_view fileName);

// A loaded module's entry point, or why there is none.
struct ModuleEntry {
    void* entry = nullptr;
    std::string failure;  // "cannot load /usr/lib/sumcraft1/sumcraft1-web.so: ..."
};

// Loads the module (it stays loaded until the program ends) and finds its entry point by its
// symbol's name.
ModuleEntry loadProgramModule(std::string_view fileName, const char* entrySymbol);

}  // namespace sumcraft
