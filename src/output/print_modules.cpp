/*
 * Finds, loads and checks the program's two shared objects and hands out their tables. pdfModule
 * and cupsModule go through programModule, which takes the path from modulePath and calls
 * loadModule until a load succeeds. Nothing but the entry point is called before the head has been
 * matched with this build's, since the rest of the table uses C++ types whose layout must agree on
 * both sides.
 */
#include "output/print_modules.h"

#include <dlfcn.h>

#include <cstring>
#include <system_error>

namespace sumcraft {

namespace {

using Entry = const ModuleHead* (*)();

// "the PDF module /usr/lib/sumcraft1/sumcraft1-pdf.so"
std::string moduleNamed(const ModuleKind& kind, const std::filesystem::path& file) {
    return "the " + std::string(kind.name) + " " + file.string();
}

// The loader's last words, without the file's name in front, which the reason already gives.
std::string loaderError(const std::filesystem::path& file) {
    // dlerror clears its message when read, so it is called once and the result kept; it may also
    // be null.
    const char* error = ::dlerror();
    std::string text = error != nullptr ? error : "the system's loader gives no reason";
    const std::string prefix = file.string() + ": ";
    if (text.starts_with(prefix))
        text.erase(0, prefix.size());
    return text;
}

// Why a head is not of this build; empty when it is.
std::string whyOtherBuild(const ModuleHead& head) {
    if (head.interface != kThisBuildsHead.interface)
        return "of interface " + std::to_string(head.interface) + ", where this program's is " +
               std::to_string(kThisBuildsHead.interface);
    if (head.layout != kThisBuildsHead.layout || head.build == nullptr ||
        std::strcmp(head.build, kThisBuildsHead.build) != 0)
        return std::string("from another build (") +
               (head.build != nullptr ? head.build : "unnamed") + ", where this program is " +
               kThisBuildsHead.build + ")";
    return {};
}

// Each Table type is a separate instantiation with its own loaded pointer, which keeps the two
// modules apart.
template <typename Table>
ModuleAccess<Table> programModule(const ModuleKind& kind) {
    // Loaded once and kept to the end: nothing is ever unloaded that the program has called.
    static const Table* loaded = nullptr;
    if (loaded != nullptr)
        return {loaded, {}};
    ModuleAccess<ModuleHead> head = loadModule(modulePath(kind), kind);
    if (!head)
        return {nullptr, std::move(head.failure)};
    // The head is the table's first member: its address is the table's.
    loaded = reinterpret_cast<const Table*>(head.table);
    return {loaded, {}};
}

}  // namespace

ModuleAccess<ModuleHead> loadModule(const std::filesystem::path& file, const ModuleKind& kind) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {nullptr, "the " + std::string(kind.name) + " " + std::string(kind.file) +
                             " is missing from " + file.parent_path().string()};
    // RTLD_NOW resolves undefined symbols at once, so that a missing function fails here with a
    // reason instead of in the middle of a printout; RTLD_LOCAL keeps the module's symbols out of
    // later lookups by other libraries.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return {nullptr, moduleNamed(kind, file) + " cannot be loaded: " + loaderError(file)};
    const std::string entryName(kind.entry);
    void* entry = ::dlsym(handle, entryName.c_str());
    const ModuleHead* head = entry != nullptr ? reinterpret_cast<Entry>(entry)() : nullptr;
    std::string why;
    if (head == nullptr)
        why = moduleNamed(kind, file) + " has no entry point " + entryName;
    else if (const std::string other = whyOtherBuild(*head); !other.empty())
        why = moduleNamed(kind, file) + " is " + other + ": install the program again";
    // By now why holds its own copy of the other build's name, which may lie in the module and
    // must not be read after dlclose.
    if (!why.empty()) {
        ::dlclose(handle);
        return {nullptr, why};
    }
    // The handle is dropped without dlclose, so the module stays mapped and head stays valid.
    return {head, {}};
}

std::filesystem::path modulePath(const ModuleKind& kind) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::path(SUMCRAFT_INSTALLED_MODULE_DIR) / kind.file;
    const std::filesystem::path folder = program.parent_path();
    if (std::filesystem::path beside = folder / kind.file; std::filesystem::exists(beside, error))
        return beside;
    // Worked out on the text alone: from /usr/bin, a relative folder ../lib/sumcraft1 gives
    // /usr/lib/sumcraft1, whether or not the file exists; loadModule reports a missing one.
    return (folder / SUMCRAFT_MODULE_DIR_FROM_PROGRAM / kind.file).lexically_normal();
}

ModuleAccess<PdfModule> pdfModule() {
    return programModule<PdfModule>(kPdfModuleKind);
}

ModuleAccess<CupsModule> cupsModule() {
    return programModule<CupsModule>(kCupsModuleKind);
}

}  // namespace sumcraft
