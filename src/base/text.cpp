/*
 * Trims, pads, compares and escapes short byte texts; each function returns a new string or a bool
 * and leaves its argument alone. Only the blank 0x20 counts as padding, so a tab stays.
 */
#include "base/text.h"

namespace sumcraft {

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Without this, an all-blank text would hand npos to substr as its start, which throws.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string withoutTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string fitToWidth(std::string_view text, std::size_t width) {
    std::string fitted(text.substr(0, width));
    // Only ever pads, since substr took at most width characters.
    fitted.resize(width, ' ');
    return fitted;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string escapeControls(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes
        // below 32.
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += kDigits[code >> 4];
        shown += kDigits[code & 15];
    }
    return shown;
}

}  // namespace sumcraft
