#pragma once

#include <filesystem>
#include <string_view>

#include "platform/fault_handler.h"
#include "storage/file_change.h"

// What a worksheet file is made as, by its name.
enum class FileKind {
    Text,  // the lines as the menus write a file
    Pdf,   // the printer's 66-line pages as PDF pages: a name ending in ".pdf" in any case
};

// The kind of file a name asks for.
FileKind fileKindOf(const std::filesystem::path& name);

// Puts the bytes in the file at `path` whole or not at all: they are written to a scratch file
// beside it that replaces the file only when complete, so that a failure leaves the old file (or
// none) as it was. Each step is guarded by `faults`.
FileChange writeWorksheetFile(FaultHandler& faults, const std::filesystem::path& path,
                              std::string_view bytes);
