/*
 * Makes the server's key or takes it from its file, compares it with a given one and carries it in
 * a cookie. A key read from a file must pass isAccessKey before it is handed out. Failures come
 * back as words in the result, with an empty key.
 */
#include "web/access_key.h"

#include <array>
#include <cstdint>

#include "base/text.h"
#include "platform/secret_file.h"

namespace sumcraft {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Line ends go first, so that blanks standing before them are at the end of the text when
// trimBlanks gets it.
std::string trimLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return trimBlanks(text);
}

}  // namespace

std::optional<std::string> newAccessKey() {
    std::array<std::uint8_t, kAccessKeyDigits / 2> bytes{};
    if (!fillSecureRandom(bytes))
        return std::nullopt;
    std::string key;
    for (const std::uint8_t byte : bytes) {
        // The high four bits come first, so byte 0xa7 adds "a7" and 16 bytes give 32 digits.
        key += kHexDigits[byte >> 4];
        key += kHexDigits[byte & 15];
    }
    return key;
}

bool isAccessKey(std::string_view text) {
    return text.size() == kAccessKeyDigits &&
           text.find_first_not_of(kHexDigits) == std::string_view::npos;
}

// The new key is made before the file is looked at, because a file that does not exist yet is
// filled with it. A failing random source therefore ends the call even when the file already holds
// a key.
AccessKey accessKeyOf(const std::string& keyFile) {
    const std::optional<std::string> fresh = newAccessKey();
    if (!fresh)
        return {{}, "the system gives no random numbers for a key", false};
    if (keyFile.empty())
        return {*fresh, {}, false};
    // A file of the key and a line end, a little room for a line end of another system.
    const SecretFile file = readOrMakePrivateFile(keyFile, *fresh + "\n", kAccessKeyDigits + 8);
    if (file.failure != 0)
        return {{}, file.reason, false};
    const std::string key = trimLine(file.text);
    if (!isAccessKey(key))
        return {{}, keyFile + " holds no key of this program (32 digits 0-9 and a-f)", false};
    return {key, {}, file.made};
}

bool sameKey(std::string_view given, std::string_view key) {
    if (given.size() != key.size())
        return false;
    // Collects the differing bits of all positions and has no early exit; one differing character
    // anywhere leaves it other than 0.
    unsigned difference = 0;
    for (std::size_t i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned>(static_cast<unsigned char>(given[i]) ^
                                            static_cast<unsigned char>(key[i]));
    return difference == 0;
}

// Returns a view into `header`, so the header's text must outlive the result. Of several cookies
// with the same name the first one counts.
std::string_view cookieNamed(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        std::string_view pair = header.substr(0, end);
        // The last pair has no ';' and needs its own case: npos + 1 wraps to 0, and substr(0)
        // would give the same header again without end.
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
        while (pair.starts_with(' '))
            pair.remove_prefix(1);
        // The '=' must follow the name directly, so "sumcraft1_key_80" does not match the cookie
        // "sumcraft1_key_8080=...".
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
    }
    return {};
}

std::string keyCookieName(int port) {
    return "sumcraft1_key_" + std::to_string(port);
}

// No Max-Age or Expires is given, which makes it a session cookie.
std::string keyCookie(std::string_view name, std::string_view key) {
    return std::string(name) + "=" + std::string(key) + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace sumcraft
