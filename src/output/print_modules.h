#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "output/cups_print_service.h"
#include "output/paper_size.h"
#include "output/print_service.h"
#include "output/printout_pdf.h"
#include "platform/settings.h"

namespace sumcraft {

// The back ends that need the print libraries live in two shared objects of the program's own,
// each loaded with dlopen at the first printout that needs it, so that the full-screen program
// and the commands that print nothing start with ncurses and the C++ runtime alone:
//  - the PDF module (sumcraft1-pdf.so): the PDF pages in both designs (cairo, FreeType and
//    fontconfig) and the system's paper (libpaper), for a PDF file or a queue that takes PDF;
//  - the CUPS module (sumcraft1-cups.so): the print service (libcups), for a queue.
// Two and not one, because libcups and what it brings (gnutls, Kerberos, D-Bus) take longer to
// load than a PDF takes to make. A text file, a device and a command need neither.
//
// A module's one entry point is a C function of a fixed name that returns its table. The table
// starts with a head of plain C types that stays in place in every interface, so that the head
// of a module from any build can be read: a module from another build (another version, another
// interface, another layout of what crosses, another compiler) is refused by its head and never
// called into. Everything else in the table is C++ of the same build: it passes the program's own
// types and may throw what the standard library throws.

// Bumped with every change of a table or of a type that crosses one.
inline constexpr std::uint32_t kModuleInterface = 2;

// The start of every module's table.
struct ModuleHead {
    std::uint32_t interface;  // kModuleInterface of the module's build
    std::uint32_t layout;     // moduleLayout() of the module's build
    const char* build;        // kModuleBuild of the module's build
};

// The PDF module's table.
struct PdfModule {
    ModuleHead head;
    // The printout as a PDF in the design (output/printout_pdf.h).
    PdfRendering (*renderPrintout)(const PrintoutContent& printout, const PaperSize& paper,
                                   PageDesign design, std::string_view title);
    // The system's default paper as libpaper names it (output/paper_size.h).
    PaperSize (*systemPaper)();
    // The printout's sheets as SVG images, drawn as its PDF is (output/printout_pdf.h).
    PrintoutPreview (*renderPreview)(const PrintoutContent& printout, const PaperSize& paper,
                                     PageDesign design);
};

// The CUPS module's table: the steps of a PrintService (output/print_service.h), each over a
// connection of its own within the time limits.
struct CupsModule {
    ModuleHead head;
    DefaultQueueAnswer (*defaultQueue)(const ServiceTimeouts& timeouts);
    QueueFormatAnswer (*queueFormat)(const ServiceTimeouts& timeouts, std::string_view queue);
    ServiceOutcome (*print)(const ServiceTimeouts& timeouts, const PrintJob& job);
};

// The sizes of what crosses into a module, folded into one number: a module whose types are laid
// out otherwise is refused even when its version says nothing changed.
constexpr std::uint32_t moduleLayout() {
    std::uint32_t layout = 0;
    for (const std::size_t size :
         {sizeof(ModuleHead), sizeof(PdfModule), sizeof(CupsModule), sizeof(std::string),
          sizeof(PrintoutContent), sizeof(WorksheetPage), sizeof(PaperSize), sizeof(PdfRendering),
          sizeof(PrintoutPreview), sizeof(ServiceTimeouts), sizeof(ServiceOutcome),
          sizeof(DefaultQueueAnswer), sizeof(QueueFormatAnswer), sizeof(PrintJob)})
        layout = layout * 31 + static_cast<std::uint32_t>(size);
    return layout;
}

#if defined(__clang__)
#define SUMCRAFT_MODULE_COMPILER "clang " __clang_version__
#else
#define SUMCRAFT_MODULE_COMPILER "GCC " __VERSION__
#endif

// The program's version and the compiler of this build.
inline constexpr const char* kModuleBuild =
    "SUM-CRAFT 1 v" SUMCRAFT_VERSION ", " SUMCRAFT_MODULE_COMPILER;

// The head of a module of this build.
inline constexpr ModuleHead kThisBuildsHead{kModuleInterface, moduleLayout(), kModuleBuild};

// A module's entry point, defined in the module: `SUMCRAFT_MODULE_ENTRY const ModuleHead*
// sumcraft1_pdf_module()`, its table's head. The only symbol a module exports.
#define SUMCRAFT_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// What the program knows of a module: its name in words, its file and its entry point.
struct ModuleKind {
    std::string_view name;
    std::string_view file;
    std::string_view entry;
};

inline constexpr ModuleKind kPdfModuleKind{"PDF module", "sumcraft1-pdf.so",
                                           "sumcraft1_pdf_module"};
inline constexpr ModuleKind kCupsModuleKind{"CUPS module", "sumcraft1-cups.so",
                                            "sumcraft1_cups_module"};

// A module's table, or why there is none (in words that name the module and its file).
template <typename Table>
struct ModuleAccess {
    const Table* table = nullptr;
    std::string failure;

    explicit operator bool() const { return table != nullptr; }
    const Table* operator->() const { return table; }
};

// Loads the module in the file and reads its head: the head when it is of this build; otherwise
// why not: the file is missing, the system's loader refuses it (a file that is no module, a
// library it needs that is not installed: in the loader's words), it has no entry point, or it is
// from another build (it is then unloaded).
ModuleAccess<ModuleHead> loadModule(const std::filesystem::path& file, const ModuleKind& kind);

// Where this program's module of the kind stands, found from the program's own file: beside it
// (the build folder), else where the install put it relative to the program's folder
// (bin/../lib/sumcraft1/). Only when the program's own file cannot be read, the folder it was
// installed with. Never the current folder or a setting: nothing from outside chooses the code
// the program loads.
std::filesystem::path modulePath(const ModuleKind& kind);

// This program's modules, each loaded at its first use and kept; a module that cannot be loaded
// is tried again at the next use, so that one installed meanwhile serves the next printout.
ModuleAccess<PdfModule> pdfModule();
ModuleAccess<CupsModule> cupsModule();

}  // namespace sumcraft
