/*
 * Turns the words after "serve" into ServeOptions or one sentence of refusal, and holds the help
 * text. The words are read once, from left to right, into a single ServeLine that starts with the
 * defaults, so an option given twice keeps its last value. The first bad word ends the reading,
 * and the caller has to look at the refusal before it uses the options.
 */
#include "web/serve_options.h"

#include <charconv>

namespace sumcraft {

namespace {

constexpr std::string_view kTryHelp = " (try sumcraft1 serve --help)";
constexpr int kHighestPort = 65535;

// The options go back to their defaults, so nothing read before the bad word reaches the caller.
ServeLine refused(std::string reason) {
    return {{}, std::move(reason)};
}

}  // namespace

ServeLine parseServeArguments(std::span<const std::string_view> arguments) {
    ServeLine line;
    ServeOptions& options = line.options;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view word = arguments[at];
        // Help ends the reading at once: "--help --port x" shows the help, while "--port x --help"
        // is refused at the port.
        if (word == "--help" || word == "-h") {
            options.help = true;
            return line;
        }
        if (word == "--open") {
            options.open = true;
            continue;
        }
        // Without an equals sign find gives npos, and the name is the whole word. "--open=1" comes
        // this far and is refused, as --open takes no value.
        const std::string_view name = word.substr(0, word.find('='));
        if (name != "--port" && name != "--listen" && name != "--key-file")
            return refused("serve does not take " + std::string(word) + std::string(kTryHelp));
        std::string_view value;
        if (name.size() < word.size()) {
            value = word.substr(name.size() + 1);
        } else if (at + 1 < arguments.size() && !arguments[at + 1].starts_with("-")) {
            // Moving the index on keeps the loop from reading the value again as an option. A word
            // that starts with a dash is not taken: "--port -1" lacks a value, while "--port=-1"
            // reaches the range check.
            value = arguments[++at];
        } else {
            return refused(std::string(name) + " needs a value");
        }
        if (name == "--port") {
            int port = -1;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first character that does not fit, so the end is compared
            // too: "80x" would otherwise pass as 80.
            if (error != std::errc() || end != value.data() + value.size() || port < 0 ||
                port > kHighestPort)
                return refused("--port takes 0 to 65535 (0 for a free port), not \"" +
                               std::string(value) + "\"");
            options.port = port;
        } else if (name == "--listen") {
            // An empty listen text stands for the loopback address, so an empty value is refused
            // rather than taken for that default.
            if (value.empty())
                return refused("--listen needs an address");
            options.listen = std::string(value);
        } else {
            if (value.empty())
                return refused("--key-file needs a file name");
            options.keyFile = std::string(value);
        }
    }
    return line;
}

std::string_view serveHelpText() {
    return "Usage: sumcraft1 serve [--port N] [--listen ADDRESS] [--open] [--key-file FILE]\n"
           "\n"
           "Serves the worksheets of this folder to a web browser: the saved formats of\n"
           "SUMCRFT1.DAT, a format made or changed with the range editor's rules and its\n"
           "count, a preview of the real sheets, their PDF and text file, printing, and\n"
           "the runs printed before, rebuilt from a page's mark. The menus and the command\n"
           "line may work on the same folder at the same time.\n"
           "\n"
           "It prints the address to open, with the key that every request needs, and\n"
           "serves until Ctrl-C or SIGTERM.\n"
           "  --port N          the port, 8151 unless given; 0 takes a free one\n"
           "  --listen ADDRESS  this machine's address on the network (such as\n"
           "                    192.168.1.10) instead of 127.0.0.1, for the other\n"
           "                    machines of a school: anyone with the key can then\n"
           "                    change the formats\n"
           "  --open            opens the address in the desktop's browser (xdg-open)\n"
           "  --key-file FILE   keeps the key in FILE (made with mode 0600 when it is\n"
           "                    missing), so that the address stays the same from start\n"
           "                    to start; without it every start makes a new key\n"
           "\n"
           "Exit status: 0 ended by Ctrl-C or SIGTERM, 1 the port is taken or the address\n"
           "or key file cannot be used, 2 a bad command line.\n";
}

}  // namespace sumcraft
