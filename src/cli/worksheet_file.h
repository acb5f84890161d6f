#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "output/paper_size.h"
#include "platform/fault_handler.h"
#include "storage/file_change.h"

// What a worksheet file is made as, by its name.
enum class FileKind {
    Text,  // the lines as the menus write a file
    Pdf,   // the printer's 66-line pages as PDF pages: a name ending in ".pdf" in any case
};

// The kind of file a name asks for.
FileKind fileKindOf(const std::filesystem::path& name);

// A PDF made, or the failure that stopped it as the number a failed step gives.
struct PdfDocument {
    ErrorNumber failure = errors::kNone;
    std::string bytes;
};
// The PDF of a printout's printed lines (the printer's 66-line pages) on the paper, the font
// embedded; 68 when no monospaced font can be found.
PdfDocument pdfDocumentOf(const std::vector<std::string>& lines, const PaperSize& paper,
                          std::string_view title);

// Puts the bytes in the file at `path` whole or not at all: they are written to a scratch file
// beside it that replaces the file only when complete, so that a failure leaves the old file (or
// none) as it was. Each step is guarded by `faults`.
FileChange writeWorksheetFile(FaultHandler& faults, const std::filesystem::path& path,
                              std::string_view bytes);
