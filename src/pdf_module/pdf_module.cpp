// The PDF module's entry point: its table (output/print_modules.h).

#include "output/print_modules.h"
#include "pdf_module/printout_drawing.h"
#include "pdf_module/system_paper.h"

namespace sumcraft {

namespace {

constexpr PdfModule kTable{kThisBuildsHead, &renderPrintoutInModule, &libpaperSystemPaper,
                           &renderPreviewInModule};

}  // namespace

}  // namespace sumcraft

SUMCRAFT_MODULE_ENTRY const sumcraft::ModuleHead* sumcraft1_pdf_module() {
    return &sumcraft::kTable.head;
}
