/*
 * Looks for a shared library near the running program, loads it with dlopen and hands back either
 * its entry point or a text saying what failed.
 */
#include "platform/program_module.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/file_io.h"

namespace sumcraft {

namespace fs = std::filesystem;

fs::path programModulePath(std::string_view fileName) {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path folder = program.parent_path();
        if (fileExists(folder / fileName))
            return folder / fileName;
        // For a program at /opt/x/bin/prog, this looks in SUMCRAFT_MODULE_DIR under /opt/x.
        const fs::path installed = folder.parent_path() / SUMCRAFT_MODULE_DIR / fileName;
        if (fileExists(installed))
            return installed;
    }
    // Returned without checking that the file exists; a missing one then shows up as a dlopen
    // failure.
    return fs::path(SUMCRAFT_INSTALLED_MODULE_DIR) / fileName;
}

ModuleEntry loadProgramModule(std::string_view fileName, const char* entrySymbol) {
    const fs::path path = programModulePath(fileName);
    ModuleEntry found;
    // Every symbol is bound now, so that a module of another build fails here, not in use.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // Read once into a variable, because dlerror clears its message when it is called.
        const char* why = ::dlerror();
        found.failure = "cannot load " + path.string() + ": " + (why ? why : "unknown failure");
        return found;
    }
    found.entry = ::dlsym(module, entrySymbol);
    if (found.entry == nullptr)
        found.failure = path.string() + " has no " + entrySymbol + ": it is not this program's";
    return found;
}

}  // namespace sumcraft
