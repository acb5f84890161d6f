#pragma once

#include <string>
#include <vector>

#include "model/help_file.h"
#include "model/text_lines.h"

namespace sumcraft {

// One help page as the file holds it: the shown lines, the line of one blank and filler
// lines, 19 lines of exactly 1314 bytes (lines of 18-line pages get trailing blanks instead).
inline std::string helpPageBytes(std::vector<std::string> shown) {
    std::size_t used = 3;  // the line of one blank
    for (const auto& line : shown)
        used += line.size() + 2;
    const std::size_t fillers = help_file::kPageLines - 1 - shown.size();
    std::size_t spare = help_file::kPageBytes - used - 2 * fillers;
    std::vector<std::string> filler(fillers);
    // Without filler lines the spare bytes become trailing blanks of the plain lines.
    std::vector<std::string*> padded;
    for (auto& line : fillers > 0 ? filler : shown) {
        if (!line.starts_with('@'))
            padded.push_back(&line);
    }
    for (std::size_t i = 0; spare > 0; i = (i + 1) % padded.size(), --spare)
        *padded[i] += fillers > 0 ? 'f' : ' ';
    shown.push_back(" ");
    shown.insert(shown.end(), filler.begin(), filler.end());
    return joinTextLines(shown);
}

// A help file: the header lines padded to where page 1 starts, then the pages; the last page
// is written short (its lines only) when `shortLast` is set.
inline std::string helpFileBytes(const std::vector<std::string>& header,
                                 const std::vector<std::vector<std::string>>& pages,
                                 bool shortLast = false) {
    std::string bytes = joinTextLines(header);
    bytes.resize(help_file::kFirstPageOffset, '#');
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool last = i + 1 == pages.size();
        bytes += last && shortLast ? joinTextLines(pages[i]) : helpPageBytes(pages[i]);
    }
    return bytes;
}

}  // namespace sumcraft
