#include "cli/command_line.h"

#include <array>
#include <charconv>

#include "base/text.h"
#include "base/version.h"
#include "platform/settings.h"

namespace sumcraft {

namespace {

constexpr std::string_view kTryHelp = " (try --help)";

// The options of `print` that take a value.
enum class ValueOption { Pages, Output, Mark, Design };

struct ValueOptionName {
    std::string_view name;
    ValueOption option;
};

constexpr std::array<ValueOptionName, 4> kValueOptions = {{
    {"--pages", ValueOption::Pages},
    {"--output", ValueOption::Output},
    {"--mark", ValueOption::Mark},
    {"--design", ValueOption::Design},
}};

CommandLine refused(CommandKind kind, std::string reason) {
    CommandLine line;
    line.kind = kind;
    line.refusal = std::move(reason);
    return line;
}

std::optional<int> pageCountOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kMostMarkedPages)
        return std::nullopt;
    return value;
}

// Takes the value of an option into the choices; the reason when it is not one.
std::string takeValue(ValueOption option, std::string_view value, PrintOptions& print) {
    switch (option) {
        case ValueOption::Pages:
            if (const auto pages = pageCountOf(value)) {
                print.pageCount = *pages;
                return {};
            }
            return "--pages takes 1 to 5, not \"" + std::string(value) + "\"";
        case ValueOption::Output:
            if (value.empty())
                return "--output needs a file name";
            print.outputFile = std::string(value);
            return {};
        case ValueOption::Mark:
            if (const auto mark = parsePageMark(value)) {
                print.mark = *mark;
                return {};
            }
            return "--mark takes a page's mark as printed, such as 437-2 (page 1 to 5), not \"" +
                   std::string(value) + "\"";
        case ValueOption::Design:
            // An empty value would mean the default as a setting, but as an option it is a slip.
            if (const auto design = pageDesignOf(value); design && !value.empty()) {
                print.design = *design;
                return {};
            }
            return "--design takes printer or classroom, not \"" + std::string(value) + "\"";
    }
    return {};
}

// The option of `print` that takes a value and has the name; none for any other name.
std::optional<ValueOption> valueOptionNamed(std::string_view name) {
    for (const ValueOptionName& known : kValueOptions) {
        if (known.name == name)
            return known.option;
    }
    return std::nullopt;
}

// The value of an option: what follows "=" in the argument, or the next argument.
struct OptionValue {
    std::string_view text;
    bool joined = false;  // given after "=" in the option's own argument
};

// The value of the option in the argument at `at`, whose name is `nameLength` long: what
// follows "=" in the argument, else the next argument, which `at` then moves on to; none when
// there is neither.
std::optional<OptionValue> optionValue(std::span<const std::string_view> arguments, std::size_t& at,
                                       std::size_t nameLength) {
    const std::string_view word = arguments[at];
    if (nameLength < word.size())
        return OptionValue{word.substr(nameLength + 1), true};
    if (at + 1 < arguments.size())
        return OptionValue{arguments[++at], false};
    return std::nullopt;
}

// A value in an argument of its own that starts with "-" is an option, or "-", where the value
// was forgotten, not a file named so; a name like that goes after "=" (--output=./-name).
std::string refusalOfDashValue(std::string_view name, ValueOption option, std::string_view value) {
    const std::string shown = "\"" + std::string(value) + "\"";
    if (option == ValueOption::Output)
        return std::string(name) + " needs a file name, not " + shown + " (write " +
               std::string(name) + "=./" + std::string(value) + " for a file of that name)";
    return std::string(name) + " needs a value, not " + shown;
}

CommandLine parsePrint(std::span<const std::string_view> arguments) {
    CommandLine line;
    line.kind = CommandKind::Print;
    PrintOptions& print = line.print;
    bool nameGiven = false;
    bool pagesGiven = false;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view word = arguments[at];
        if (optionsEnded || !word.starts_with("-")) {
            if (nameGiven)
                return refused(CommandKind::Print,
                               "print takes one format name; quote a name with blanks in it");
            print.formatName = std::string(word);
            nameGiven = true;
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            return CommandLine{CommandKind::Help, {}, {}};
        } else if (word == "--same") {
            print.allTheSame = true;
        } else if (word == "--answers") {
            print.answers = true;
        } else {
            const std::string_view name = word.substr(0, word.find('='));
            const std::optional<ValueOption> option = valueOptionNamed(name);
            if (!option)
                return refused(CommandKind::Print,
                               "unknown option " + std::string(word) + std::string(kTryHelp));
            const std::optional<OptionValue> value = optionValue(arguments, at, name.size());
            if (!value)
                return refused(CommandKind::Print, std::string(name) + " needs a value");
            if (!value->joined && value->text.starts_with("-"))
                return refused(CommandKind::Print, refusalOfDashValue(name, *option, value->text));
            if (std::string reason = takeValue(*option, value->text, print); !reason.empty())
                return refused(CommandKind::Print, std::move(reason));
            pagesGiven = pagesGiven || *option == ValueOption::Pages;
        }
    }
    if (!nameGiven || isBlank(print.formatName))
        return refused(CommandKind::Print,
                       "print needs the name of a saved format" + std::string(kTryHelp));
    if (print.mark && pagesGiven)
        return refused(CommandKind::Print,
                       "--mark prints the one page it names: --pages cannot go with it");
    return line;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    if (arguments.empty())
        return {};
    const std::string_view first = arguments.front();
    if (first == "--help" || first == "-h")
        return CommandLine{CommandKind::Help, {}, {}};
    if (first == "--version")
        return CommandLine{CommandKind::Version, {}, {}};
    if (first == "list") {
        if (arguments.size() > 1)
            return refused(CommandKind::List, "list takes no arguments" + std::string(kTryHelp));
        return CommandLine{CommandKind::List, {}, {}};
    }
    if (first == "print")
        return parsePrint(arguments.subspan(1));
    if (first == "serve")
        return CommandLine{CommandKind::Serve, {}, {}};
    if (first.starts_with("-"))
        return refused(CommandKind::FullScreen,
                       "unknown option " + std::string(first) + std::string(kTryHelp));
    return refused(CommandKind::FullScreen,
                   "unknown command " + std::string(first) + std::string(kTryHelp));
}

std::string helpText() {
    return std::string(kProgramTitle) +
           " - printed arithmetic worksheets in whole numbers\n"
           "\n"
           "Usage: sumcraft1\n"
           "       sumcraft1 list\n"
           "       sumcraft1 print NAME [--pages N] [--same] [--answers] [--output FILE]\n"
           "                            [--design printer|classroom]\n"
           "       sumcraft1 print NAME --mark CODE-P [--same] [--answers] [--output FILE]\n"
           "                            [--design printer|classroom]\n"
           "       sumcraft1 serve [--port N] [--listen ADDRESS] [--open] [--key-file FILE]\n"
           "       sumcraft1 --help | --version\n"
           "\n"
           "With no argument the program starts full-screen (a terminal of at least 80x25).\n"
           "Addition, subtraction, multiplication, long division and a variety mix, with\n"
           "answer pages, saved worksheet settings, page headers and printer codes.\n"
           "\n"
           "Commands (no terminal needed; messages go to standard error):\n"
           "  list           the saved formats of SUMCRFT1.DAT in this folder, one a line:\n"
           "                 name, type, across x down, unique problems, the regrouping\n"
           "                 choice where it is not Any; a damaged format is listed as\n"
           "                 damaged, with its bad field\n"
           "  print NAME     worksheets of the saved format NAME, as the menus print them\n"
           "    --pages N    N pages, 1 to 5 (default 1)\n"
           "    --same       all pages the same (default: each page different)\n"
           "    --answers    an answer sheet for each page\n"
           "    --output FILE  into FILE: a text file as the menus write it, or a PDF when\n"
           "                 FILE ends in .pdf; without it, to the printer. A device or a\n"
           "                 pipe is written in place; a folder or a data file of the\n"
           "                 program is refused; a FILE that starts with \"-\" goes as\n"
           "                 --output=./FILE\n"
           "    --mark CODE-P  only the page that carried this mark (such as 437-2),\n"
           "                 rebuilt as it was printed; add --same for a page of a run\n"
           "                 printed \"All the same\". A header with the date shows today's.\n"
           "    --design printer|classroom  the look of PDF pages (a .pdf file, a print\n"
           "                 queue that takes PDF): the printer's pages, or large-print\n"
           "                 classroom sheets with a name line, numbered problems and an\n"
           "                 answer key laid out like its sheet; the same problems and\n"
           "                 marks either way (default: SUMCRAFT_DESIGN, else printer)\n"
           "  serve          the same worksheets in a web browser: prints the address to\n"
           "                 open (with its key) and serves until Ctrl-C; the menus and\n"
           "                 the commands may work on the same folder meanwhile\n"
           "    --port N     the port (default 8151; 0 takes a free one)\n"
           "    --listen ADDRESS  this machine's address on the network instead of\n"
           "                 127.0.0.1, for a school's shared machine: anyone with the\n"
           "                 key can then change the formats\n"
           "    --open       opens the address with the desktop's browser\n"
           "    --key-file FILE  keeps the key in FILE (mode 0600), the same every start\n"
           "\n"
           "Exit status of a command: 0 done, 1 a file, the disk or the printer failed, 2 a\n"
           "bad command line, an unknown format or a damaged one.\n"
           "\n" +
           std::string(settingsHelpText());
}

}  // namespace sumcraft
