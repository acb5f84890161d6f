/*
 * Cuts the bytes of a text file into lines at CR, finds the leading part made of whole lines, and
 * joins lines again with CR LF.
 */
#include "model/text_lines.h"

namespace sumcraft {

std::vector<std::string> splitTextLines(std::string_view bytes, std::size_t mostLines) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;  // a last line without its CR still counts
    for (std::size_t i = 0; i < bytes.size() && lines.size() < mostLines; ++i) {
        const char byte = bytes[i];
        if (byte == '\r') {
            lines.push_back(std::move(line));
            // A moved-from string has no promised content, so it is cleared before the next line
            // is gathered.
            line.clear();
            pending = false;
            // Just this one LF is skipped; an LF anywhere else stays in its line.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (byte != '\0') {
            line += byte;
            pending = true;
        }
    }
    if (pending && lines.size() < mostLines)
        lines.push_back(std::move(line));
    return lines;
}

std::string_view wholeLinesOf(std::string_view bytes) {
    const std::size_t end = bytes.rfind('\r');
    return end == std::string_view::npos ? std::string_view{} : bytes.substr(0, end + 1);
}

std::string joinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace sumcraft
