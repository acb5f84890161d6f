#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sumcraft {

// The choices of `sumcraft1 serve`.
inline constexpr int kDefaultServePort = 8151;

struct ServeOptions {
    int port = kDefaultServePort;  // 0: a free port
    std::string listen;            // empty: the loopback address
    bool open = false;             // open the address with the desktop's browser
    std::string keyFile;           // empty: a new key at every start
    bool help = false;
};

// The options read, or why they were refused.
struct ServeLine {
    ServeOptions options;
    std::string refusal;
};

// Reads the arguments after "serve".
ServeLine parseServeArguments(std::span<const std::string_view> arguments);

// What `sumcraft1 serve --help` prints.
std::string_view serveHelpText();

}  // namespace sumcraft
