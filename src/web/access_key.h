#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumcraft {

// The key of the browser's server: 128 random bits as 32 hexadecimal digits, in the address it
// prints, exchanged at the first request for a cookie that every later request carries.

inline constexpr std::size_t kAccessKeyDigits = 32;

// The cookie's name for the server on the port: a browser sends a host's cookies to all its
// ports, so two servers of one machine (two folders) need two names, or each would take the
// other's key.
std::string keyCookieName(int port);

// A new key from the system's random source; none when it cannot give one.
std::optional<std::string> newAccessKey();

// True for 32 lowercase hexadecimal digits.
bool isAccessKey(std::string_view text);

// The server's key: a new one, or the one kept in a file of the user's (made with mode 0600,
// holding a new key, when it does not exist yet), or why there is none.
struct AccessKey {
    std::string key;
    std::string failure;
    bool made = false;  // the key file was made now
};
AccessKey accessKeyOf(const std::string& keyFile);

// Compares two keys in a time that depends on their lengths alone, so that the time an answer
// takes tells nothing of how much of a guess was right.
bool sameKey(std::string_view given, std::string_view key);

// The value of a cookie in a Cookie header ("a=1; sumcraft1_key=..."); empty when it has none.
std::string_view cookieNamed(std::string_view header, std::string_view name);

// The Set-Cookie header's value that hands the key to the browser: sent back only to this
// server, never to a script of the page, never with a request another site starts.
std::string keyCookie(std::string_view name, std::string_view key);

}  // namespace sumcraft
