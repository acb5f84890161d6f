#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// Where the browser's server listens: an address of this machine given as numbers, and the port.
struct ListenAddress {
    std::string host;  // as the socket takes it: "127.0.0.1", "::1", "192.168.1.10"
    bool ipv6 = false;
    bool loopback = true;  // reachable from this machine alone
    int port = 0;

    // The address as a browser's address bar and Host header write it: "127.0.0.1:8151",
    // "[::1]:8151".
    std::string authority() const;
    // The address to open: "http://127.0.0.1:8151".
    std::string origin() const;
    // Every Host header that names this server: the authority, and for the loopback address
    // "localhost" with the port too.
    std::vector<std::string> hostNames() const;
};

// The address that `--listen` names, or why it is none: only numbers (IPv4 or IPv6), never a
// name (which would need a lookup) and never the wildcard (every Host check needs the one
// address the browsers open).
struct ListenChoice {
    std::optional<ListenAddress> address;
    std::string refusal;
};

// The address of `--listen` (empty: the loopback address 127.0.0.1), for the port.
ListenChoice listenAddressOf(std::string_view text, int port);

}  // namespace sumcraft
