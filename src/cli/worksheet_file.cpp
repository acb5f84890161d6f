/*
 * Picks PDF or text from the name's extension alone; the file is never opened.
 */
#include "cli/worksheet_file.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sumcraft {

FileKind fileKindOf(const std::filesystem::path& name) {
    std::string extension = name.extension().string();
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf" ? FileKind::Pdf : FileKind::Text;
}

}  // namespace sumcraft
