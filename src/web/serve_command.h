#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace sumcraft {

// `sumcraft1 serve [--port N] [--listen ADDRESS] [--open] [--key-file FILE]`: the browser's
// server on the data files of the current folder. Prints one line with the address to open
// (with its key; a warning on it when the address is not this machine's loopback) on `out`, and
// serves until SIGINT or SIGTERM, which end it once the requests in flight are answered (0). A
// port that is taken, an address or key file that cannot be used: one line on `messages`, 1; a
// bad command line, 2.
int serveCommand(std::span<const std::string_view> arguments, std::ostream& out,
                 std::ostream& messages);

}  // namespace sumcraft
