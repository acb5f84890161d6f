#pragma once

#include <filesystem>

namespace sumcraft {

// What a worksheet file is made as, by its name.
enum class FileKind {
    Text,  // the lines as the menus write a file
    Pdf,   // the printer's 66-line pages as PDF pages: a name ending in ".pdf" in any case
};

// The kind of file a name asks for.
FileKind fileKindOf(const std::filesystem::path& name);

}  // namespace sumcraft
