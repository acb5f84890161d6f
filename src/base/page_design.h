#pragma once

#include <string_view>

namespace sumcraft {

// How the worksheets' PDF pages look: the printer's pages as they come out of the printer, or
// large-print classroom sheets drawn from the problems (a name line, numbered problems, an
// answer key laid out like its sheet). Text files and raw printers always get the printer's
// pages.
enum class PageDesign { Printer, Classroom };

// The design's word, as the setting, the option and the journal of print runs write it.
constexpr std::string_view pageDesignName(PageDesign design) {
    return design == PageDesign::Classroom ? "classroom" : "printer";
}

}  // namespace sumcraft
