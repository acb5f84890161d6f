/*
 * Turns the text of --listen into an address the server can bind and compare with Host headers.
 * The text is tried as IPv4, then as IPv6, and is never looked up as a name; an accepted address
 * is rewritten from its parsed bytes, so different spellings of one address end up the same. The
 * authority, origin and host names are all built from that one form and the port.
 */
#include "web/listen_address.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>

namespace sumcraft {

namespace {

// The buffer fits the longest IPv6 text, so it serves both families; a failed conversion gives an
// empty string.
std::string canonical(int family, const std::uint8_t* bytes) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    return ::inet_ntop(family, bytes, text.data(), text.size()) ? std::string(text.data())
                                                                : std::string();
}

}  // namespace

std::string ListenAddress::authority() const {
    // Brackets keep the colons of an IPv6 address apart from the one before the port: ::1 with
    // 8151 gives [::1]:8151.
    const std::string shown = ipv6 ? "[" + host + "]" : host;
    return shown + ":" + std::to_string(port);
}

std::string ListenAddress::origin() const {
    return "http://" + authority();
}

std::vector<std::string> ListenAddress::hostNames() const {
    std::vector<std::string> names{authority()};
    if (loopback)
        names.push_back("localhost:" + std::to_string(port));
    return names;
}

ListenChoice listenAddressOf(std::string_view text, int port) {
    if (text.empty())
        return {ListenAddress{"127.0.0.1", false, true, port}, {}};
    const std::string given(text);
    const std::string asNumbers =
        "--listen takes an address of this machine as numbers, such as "
        "192.168.1.10, not \"" +
        given + "\"";
    // Sixteen bytes hold either family; an IPv4 address fills only the first four.
    std::array<std::uint8_t, 16> bytes{};
    ListenAddress address{given, false, false, port};
    if (::inet_pton(AF_INET, given.c_str(), bytes.data()) == 1) {
        if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0)
            return {std::nullopt,
                    "--listen needs the address the browsers will open, such as "
                    "192.168.1.10, not 0.0.0.0: every request's Host is checked "
                    "against it"};
        // The whole 127.x.x.x block is loopback, not just 127.0.0.1.
        address.loopback = bytes[0] == 127;
        address.host = canonical(AF_INET, bytes.data());
        return {address, {}};
    }
    if (::inet_pton(AF_INET6, given.c_str(), bytes.data()) == 1) {
        address.ipv6 = true;
        const auto zeros = [&](std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                if (bytes[i] != 0)
                    return false;
            return true;
        };
        if (zeros(16))
            return {std::nullopt,
                    "--listen needs the address the browsers will open, not ::: "
                    "every request's Host is checked against it"};
        // The IPv6 loopback is the single address ::1: fifteen zero bytes, then a 1.
        address.loopback = zeros(15) && bytes[15] == 1;
        // Browsers write an IPv6 address in its shortest form, and so does the Host check.
        address.host = canonical(AF_INET6, bytes.data());
        return {address, {}};
    }
    return {std::nullopt, asNumbers};
}

}  // namespace sumcraft
