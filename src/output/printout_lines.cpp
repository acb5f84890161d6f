/*
 * Splits text at CR LF, holding each CR back until the next byte, perhaps in a later add(), shows
 * whether it ends the line.
 */
#include "output/printout_lines.h"

namespace sumcraft {

void PrintoutLines::add(std::string_view text) {
    for (const char c : text) {
        if (pendingReturn_) {
            pendingReturn_ = false;
            if (c == '\n') {
                finished_.push_back(std::move(current_));
                current_.clear();
                continue;
            }
            current_ += '\r';  // a CR on its own is a byte of the line
        }
        // In CR CR LF the first CR becomes a byte of the line and the second ends it.
        if (c == '\r') {
            pendingReturn_ = true;
            continue;
        }
        current_ += c;
    }
}

void PrintoutLines::clear() {
    finished_.clear();
    current_.clear();
    pendingReturn_ = false;
}

std::vector<std::string> PrintoutLines::lines() const {
    std::vector<std::string> all = finished_;
    if (!current_.empty() || pendingReturn_)
        all.push_back(current_ + (pendingReturn_ ? "\r" : ""));
    return all;
}

}  // namespace sumcraft
