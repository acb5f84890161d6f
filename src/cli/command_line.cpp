/*
 * Turns the words after the program's name into one CommandLine: a request with its choices filled
 * in, or a refusal that says what was wrong. parseCommandLine picks the command by the first word
 * and hands the rest to the parser for print, save or history. These have parseOptions look each
 * option up in kOptions and store its value, then check what only the whole line shows, such as a
 * missing name or two choices that exclude each other. The functions that take a value return the
 * reason for refusing it, and an empty string means it was stored.
 */
#include "cli/command_line.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "base/text.h"
#include "base/version.h"
#include "model/print_journal.h"
#include "platform/settings.h"

namespace sumcraft {

namespace {

constexpr std::string_view kTryHelp = " (try --help)";

// Every option of the commands that take options, and which commands take it.
enum class Option {
    Pages,
    Same,
    Answers,
    Output,
    Mark,
    Design,
    Line,
    DivisionFormat,
    DryRun,
    Type,
    Digits,
    Range,
    DivisionAnswers,
    TopDigits,
    Mix,
    Regrouping,
    Across,
    Down,
    Replace,
    Last,
    Format,
};

// One bit for each command, so that one row of kOptions can name several. kForSettings is 1 | 2 =
// 3, which shares a bit with print (1) and with save (2) but none with history (4).
constexpr unsigned kForPrint = 1;
constexpr unsigned kForSave = 2;
constexpr unsigned kForHistory = 4;
constexpr unsigned kForSettings = kForPrint | kForSave;

// An option the command line knows: its name, whether a value follows it, and the commands that
// take it.
struct KnownOption {
    std::string_view name;
    Option option;
    // True sends the option's value to takeValue; false sends the option to takeFlag and makes a
    // "=" after its name an error.
    bool takesValue;
    unsigned commands;
};

// A new option needs more than its row here: a case in takeFlag when it takes no value, else one
// in takeValue or takeSettingsValue. Without that case the default branches accept the option and
// silently drop it, with no refusal to show for it.
constexpr std::array<KnownOption, 21> kOptions = {{
    {"--pages", Option::Pages, true, kForPrint},
    {"--same", Option::Same, false, kForPrint},
    {"--answers", Option::Answers, false, kForPrint},
    {"--output", Option::Output, true, kForPrint},
    {"--mark", Option::Mark, true, kForPrint},
    {"--design", Option::Design, true, kForPrint},
    {"--line", Option::Line, true, kForPrint},
    {"--division-format", Option::DivisionFormat, true, kForPrint},
    {"--dry-run", Option::DryRun, false, kForSettings},
    {"--type", Option::Type, true, kForSettings},
    {"--digits", Option::Digits, true, kForSettings},
    {"--range", Option::Range, true, kForSettings},
    {"--division-answers", Option::DivisionAnswers, true, kForSettings},
    {"--top-digits", Option::TopDigits, true, kForSettings},
    {"--mix", Option::Mix, true, kForSettings},
    {"--regrouping", Option::Regrouping, true, kForSettings},
    {"--across", Option::Across, true, kForSettings},
    {"--down", Option::Down, true, kForSettings},
    {"--replace", Option::Replace, false, kForSave},
    {"--last", Option::Last, true, kForHistory},
    {"--format", Option::Format, true, kForHistory},
}};

// The words an option takes, in the order of the values they stand for (from 1, or from 0 for
// the regrouping).
constexpr std::array<std::string_view, 3> kDivisionAnswerWords = {"remainders", "integer",
                                                                  "tables"};
// takeWord stores the position plus 1, so "ge" becomes 1 and "lt" becomes 2. Moving a word or
// putting a new one in the middle changes the value of those after it.
constexpr std::array<std::string_view, 2> kTopDigitWords = {"ge", "lt"};
constexpr std::array<std::string_view, 4> kMixWords = {"add-sub", "add-mult", "sub-mult", "all"};

CommandLine ofKind(CommandKind kind) {
    CommandLine line;
    line.kind = kind;
    return line;
}

// Starts from a new CommandLine, so options read before the error do not travel with the refusal;
// only the kind and the reason do.
CommandLine refused(CommandKind kind, std::string reason) {
    CommandLine line;
    line.kind = kind;
    line.refusal = std::move(reason);
    return line;
}

std::string commandName(CommandKind kind) {
    switch (kind) {
        case CommandKind::Save:
            return "save";
        case CommandKind::History:
            return "history";
        default:
            return "print";
    }
}

// The default stands for print alone, because parseOptions is called with just the kinds Print,
// Save and History. Another command with options needs its own case here and in commandName, or it
// would be given print's options and print's name.
unsigned commandBit(CommandKind kind) {
    switch (kind) {
        case CommandKind::Save:
            return kForSave;
        case CommandKind::History:
            return kForHistory;
        default:
            return kForPrint;
    }
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for a negative value other
    // than EOF, which a byte above 127 would be where char is signed.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The index of the word (in any case) among the words; none for another text.
template <std::size_t N>
std::optional<std::size_t> wordIndex(const std::array<std::string_view, N>& words,
                                     std::string_view value) {
    // Both sides are lowered, so a table may spell its words with capitals and still match what is
    // typed.
    const std::string lower = lowerCase(value);
    for (std::size_t i = 0; i < N; ++i)
        if (lowerCase(words[i]) == lower)
            return i;
    return std::nullopt;
}

// "a, b or c": the words an option takes, as its refusal names them.
template <std::size_t N>
std::string wordsText(const std::array<std::string_view, N>& words) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        // The last word is joined with " or ", those before it with commas: for three words i = 1
        // gives ", " and i = 2 gives " or ", hence "remainders, integer or tables". The first word
        // gets nothing before it.
        if (i > 0)
            text += i + 1 == N ? " or " : ", ";
        text += lowerCase(words[i]);
    }
    return text;
}

std::string quoted(std::string_view value) {
    return "\"" + std::string(value) + "\"";
}

// A whole number written in decimal digits alone, within low..high.
std::optional<int> numberOf(std::string_view text, int low, int high) {
    // from_chars reads as far as it can, so the end must be compared too: "12x" reads as 12 but
    // stops at the "x" and is refused. It also accepts a minus, and "-0" would pass a range that
    // starts at 0, hence the look at the first character. A number too large for int comes back as
    // an error and is refused, not cut down. Leading zeros are fine: "007" is 7.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc() ||
        end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// The pieces of a list such as "2,1,2".
std::vector<std::string_view> listOf(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        // With no comma left, substr(0, npos) takes the whole rest and the loop ends, so there is
        // at least one piece even for an empty text. Empty pieces are kept: "2," gives "2" and "",
        // and numberOf then refuses the empty one. The pieces are views into the caller's text and
        // live no longer than it.
        const std::size_t comma = text.find(',');
        pieces.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return pieces;
        text.remove_prefix(comma + 1);
    }
}

// Larger than any field holds, so that the range editor's rules name what is too wide.
constexpr int kLargestTyped = 99999;

std::optional<std::vector<int>> digitCountsOf(std::string_view value) {
    const std::vector<std::string_view> pieces = listOf(value);
    // Only the form is judged here: two or three whole numbers, and one bad piece refuses the
    // whole list. Counts such as 0 or 99999 get through to be judged later, and so does a third
    // count with a type that takes two.
    if (pieces.size() < 2 || pieces.size() > 3)
        return std::nullopt;
    std::vector<int> digits;
    for (const std::string_view piece : pieces) {
        const auto count = numberOf(piece, 0, kLargestTyped);
        if (!count)
            return std::nullopt;
        digits.push_back(*count);
    }
    return digits;
}

std::optional<std::vector<NumberRange>> rangesOf(std::string_view value) {
    const std::vector<std::string_view> pieces = listOf(value);
    // Unlike the digits, a single range is let through here. Neither the number of ranges nor a
    // low above its high is compared with anything at this point.
    if (pieces.size() > 3)
        return std::nullopt;
    std::vector<NumberRange> ranges;
    for (const std::string_view piece : pieces) {
        // The split is at the first dash, and numberOf accepts digits alone, so other dashes are
        // refused: "1-2-3" leaves "2-3" as the high value, and "-5-9" leaves an empty low one.
        // "10-99,0-9" gives {10, 99} and {0, 9}.
        const std::size_t dash = piece.find('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        const auto low = numberOf(piece.substr(0, dash), 0, kLargestTyped);
        const auto high = numberOf(piece.substr(dash + 1), 0, kLargestTyped);
        if (!low || !high)
            return std::nullopt;
        ranges.push_back({*low, *high});
    }
    return ranges;
}

// Gives a reference into the line itself, so what takeSettingsValue writes lands in the command's
// own record. Settings options are refused for history before a value is taken, so print is the
// only other kind that comes here.
SettingsOptions& settingsOf(CommandLine& line) {
    return line.kind == CommandKind::Save ? line.save.settings : line.print.settings;
}

// The words of an option that names one of them; the reason when the value is none of them.
template <typename Value, std::size_t N>
std::string takeWord(std::string_view name, const std::array<std::string_view, N>& words,
                     std::string_view value, int first, std::optional<Value>& into) {
    if (const auto index = wordIndex(words, value)) {
        // `first` is the value of the table's first word. For --top-digits it is 1, so "lt" at
        // index 1 becomes 2; for --type and --regrouping it is 0, so the index is the value. The
        // enumerations must keep the order of their word tables.
        into = static_cast<Value>(static_cast<int>(*index) + first);
        return {};
    }
    return std::string(name) + " takes " + wordsText(words) + ", not " + quoted(value);
}

// Takes an option of the settings into the choices; the reason when its value is none.
std::string takeSettingsValue(Option option, std::string_view name, std::string_view value,
                              SettingsOptions& settings) {
    // Each case either stores a value and returns an empty string, or stores nothing and returns
    // the reason. An option given twice is no error: the later value replaces the earlier one.
    switch (option) {
        case Option::Type:
            return takeWord(name, kProblemTypeNames, value, 0, settings.type);
        case Option::Digits:
            if (const auto digits = digitCountsOf(value)) {
                settings.digits = *digits;
                return {};
            }
            return "--digits takes the digits of each number, top first: two counts (such as "
                   "2,2) or, for an addition of three numbers, three (2,1,2), not " +
                   quoted(value);
        case Option::Range:
            if (const auto ranges = rangesOf(value)) {
                settings.ranges = *ranges;
                return {};
            }
            return "--range takes each number's MIN-MAX, top first (such as 10-99,0-9), not " +
                   quoted(value);
        case Option::DivisionAnswers:
            return takeWord(name, kDivisionAnswerWords, value, 1, settings.divisionAnswers);
        case Option::TopDigits:
            return takeWord(name, kTopDigitWords, value, 1, settings.topDigitRule);
        case Option::Mix:
            return takeWord(name, kMixWords, value, 1, settings.mix);
        case Option::Regrouping:
            return takeWord(name, kRegroupingWords, value, 0, settings.regrouping);
        case Option::Across:
        case Option::Down:
            // Zero and very large counts pass here, since the limits depend on the type and the
            // digits, which may still follow on the line.
            if (const auto count = numberOf(value, 0, kLargestTyped)) {
                (option == Option::Across ? settings.across : settings.down) = *count;
                return {};
            }
            return std::string(name) + " takes a number of problems, not " + quoted(value);
        default:
            return {};
    }
}

// Takes the value of an option into the choices; the reason when it is not one.
std::string takeValue(const KnownOption& known, std::string_view value, CommandLine& line) {
    PrintOptions& print = line.print;
    // Handles the options that belong to print or history alone; those shared with save fall to
    // the default, which passes them on to takeSettingsValue with the record of the right command.
    switch (known.option) {
        case Option::Pages:
            if (const auto pages = numberOf(value, 1, kMostMarkedPages)) {
                print.pageCount = *pages;
                return {};
            }
            // The limits in this text and in the one for --division-format are written out by
            // hand. They have to be changed together with kMostMarkedPages and
            // kDivisionFormatCount, and so does the help text.
            return "--pages takes 1 to 5, not " + quoted(value);
        case Option::Output:
            // An empty value does arrive here, from "--output=" or from an empty argument of its
            // own.
            if (value.empty())
                return "--output needs a file name";
            print.outputFile = std::string(value);
            return {};
        case Option::Mark:
            if (const auto mark = parsePageMark(value)) {
                print.mark = *mark;
                return {};
            }
            return "--mark takes a page's mark as printed, such as 437-2 (page 1 to 5), not " +
                   quoted(value);
        case Option::Design:
            // An empty value would mean the default as a setting, but as an option it is a slip.
            if (const auto design = pageDesignOf(value); design && !value.empty()) {
                print.design = *design;
                return {};
            }
            return "--design takes printer or classroom, not " + quoted(value);
        case Option::Line: {
            // wordIndex and wordsText want a plain array of words, so the words are copied out of
            // the style table in the same order. The index found then also fits kAnswerLineStyles,
            // and it is the style's character that is stored, not its word.
            std::array<std::string_view, kAnswerLineStyles.size()> words{};
            for (std::size_t i = 0; i < words.size(); ++i)
                words[i] = kAnswerLineStyles[i].word;
            if (const auto index = wordIndex(words, value)) {
                print.answerLine = kAnswerLineStyles[*index].lineChar;
                return {};
            }
            return "--line takes " + wordsText(words) + ", not " + quoted(value);
        }
        case Option::DivisionFormat:
            if (const auto format = numberOf(value, 1, kDivisionFormatCount)) {
                print.divisionFormat = *format;
                return {};
            }
            return "--division-format takes 1 to 6, not " + quoted(value);
        case Option::Last:
            // The upper limit is that of int itself, so here numberOf refuses only zero, numbers
            // that overflow and texts that are not digits alone.
            if (const auto last = numberOf(value, 1, std::numeric_limits<int>::max())) {
                line.history.last = *last;
                return {};
            }
            return "--last takes a number of runs, 1 or more, not " + quoted(value);
        case Option::Format:
            if (isBlank(value))
                return "--format needs the name of a format";
            line.history.formatName = std::string(value);
            return {};
        default:
            return takeSettingsValue(known.option, known.name, value, settingsOf(line));
    }
}

void takeFlag(Option option, CommandLine& line) {
    switch (option) {
        case Option::Same:
            line.print.allTheSame = true;
            break;
        case Option::Answers:
            line.print.answers = true;
            break;
        case Option::DryRun:
            // Set in both records, because this function does not ask which command is being read.
            line.print.dryRun = true;
            line.save.dryRun = true;
            break;
        case Option::Replace:
            line.save.replace = true;
            break;
        default:
            break;
    }
}

// The name must match in full and in the same case: "--page" and "--Pages" are both unknown. The
// pointer goes into the constant table, so it stays valid; nullptr means there is no such option.
const KnownOption* optionNamed(std::string_view name) {
    for (const KnownOption& known : kOptions) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

// The commands that take an option, as a refusal names them: "print", "print and save".
std::string commandsOf(const KnownOption& known) {
    std::vector<std::string> names;
    if (known.commands & kForPrint)
        names.emplace_back("print");
    if (known.commands & kForSave)
        names.emplace_back("save");
    if (known.commands & kForHistory)
        names.emplace_back("history");
    // front() needs at least one name, so each row of kOptions must carry at least one command
    // bit.
    std::string text = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        text += " and " + names[i];
    return text;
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
    // The name was cut at the first "=", so a name shorter than the argument means there is one.
    // In "--pages=3" the name is 7 long and the value starts at 8. "--output=" gives an empty
    // joined value and does not reach for the next argument.
    if (nameLength < word.size())
        return OptionValue{word.substr(nameLength + 1), true};
    if (at + 1 < arguments.size())
        return OptionValue{arguments[++at], false};
    return std::nullopt;
}

// A value in an argument of its own that starts with "-" is an option, or "-", where the value
// was forgotten, not a file named so; a name like that goes after "=" (--output=./-name).
std::string refusalOfDashValue(std::string_view name, Option option, std::string_view value) {
    // Only a file name gets the advice to use "=".
    if (option == Option::Output)
        return std::string(name) + " needs a file name, not " + quoted(value) + " (write " +
               std::string(name) + "=./" + std::string(value) + " for a file of that name)";
    return std::string(name) + " needs a value, not " + quoted(value);
}

// The names and options of one command; the names it was given come back in `names`.
CommandLine parseOptions(CommandKind kind, std::span<const std::string_view> arguments,
                         std::vector<std::string>& names, bool& pagesGiven) {
    CommandLine line;
    line.kind = kind;
    bool optionsEnded = false;
    // The words are read from left to right and the first error ends the reading, so a refusal
    // names the leftmost mistake. Names and options may be mixed in any order.
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view word = arguments[at];
        // After "--" every word is a name, even one with a dash in front, which is how a format
        // named "-x" can be given. An empty argument does not start with a dash and counts as a
        // name too. A single "-" does, and ends up as an unknown option.
        if (optionsEnded || !word.starts_with("-")) {
            names.emplace_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Help replaces the whole request, whatever was read before it, but an error further left
        // has already been refused by then. The callers must therefore look at the kind they get
        // back, not only at whether the line was accepted.
        if (word == "--help" || word == "-h")
            return ofKind(CommandKind::Help);
        // Without a "=" find gives npos and substr keeps the whole word. Only the first "="
        // counts, so "--output=a=b" has the value "a=b".
        const std::string_view name = word.substr(0, word.find('='));
        const KnownOption* known = optionNamed(name);
        if (!known)
            return refused(kind, "unknown option " + std::string(word) + std::string(kTryHelp));
        // Asked before the value is looked at, so "history --pages 9" is told that --pages belongs
        // to print, not that 9 is too many.
        if (!(known->commands & commandBit(kind)))
            return refused(kind, std::string(name) + " is an option of " + commandsOf(*known) +
                                     ", not of " + commandName(kind) + std::string(kTryHelp));
        if (!known->takesValue) {
            // The word is longer than the name only when a "=" follows it, so "--same=yes" and a
            // bare "--same=" are both refused.
            if (name.size() < word.size())
                return refused(kind, std::string(name) + " takes no value");
            takeFlag(known->option, line);
            continue;
        }
        const std::optional<OptionValue> value = optionValue(arguments, at, name.size());
        if (!value)
            return refused(kind, std::string(name) + " needs a value");
        // Only a value in an argument of its own is held to this. After "=" a leading dash goes on
        // to takeValue, so "--last=-3" gets that option's own refusal from there.
        if (!value->joined && value->text.starts_with("-"))
            return refused(kind, refusalOfDashValue(name, known->option, value->text));
        if (std::string reason = takeValue(*known, value->text, line); !reason.empty())
            return refused(kind, std::move(reason));
        // Remembered apart from the count, since an explicit "--pages 1" looks the same as the
        // default of one page, and parsePrint has to tell them apart for --mark.
        pagesGiven = pagesGiven || known->option == Option::Pages;
    }
    return line;
}

CommandLine parsePrint(std::span<const std::string_view> arguments) {
    std::vector<std::string> names;
    bool pagesGiven = false;
    CommandLine line = parseOptions(CommandKind::Print, arguments, names, pagesGiven);
    // A refusal or a request for help goes back as it is; the checks below would otherwise answer
    // "print --help" with a complaint about the missing name.
    if (!line.accepted() || line.kind != CommandKind::Print)
        return line;
    PrintOptions& print = line.print;
    // Two names mostly come from blanks the shell split at: print My Week arrives as "My" and
    // "Week". Hence the hint about quotes.
    if (names.size() > 1)
        return refused(CommandKind::Print,
                       "print takes one format name; quote a name with blanks in it");
    if (!names.empty()) {
        // A name can be present and still be empty or all blanks, from an argument such as "" in
        // the shell.
        if (isBlank(names.front()))
            return refused(CommandKind::Print,
                           "print needs the name of a saved format" + std::string(kTryHelp));
        print.formatName = names.front();
    }
    // A name and settings would be two sources for the same worksheet. Options such as --pages or
    // --answers are not settings and go with either.
    if (!names.empty() && print.settings.any())
        return refused(CommandKind::Print,
                       "print takes a saved format's name or settings options (--type ...), "
                       "not both");
    // A mark is enough alone, so --mark without name or settings passes. --dry-run is no setting,
    // and "print --dry-run" is refused here.
    if (names.empty() && !print.settings.any() && !print.mark)
        return refused(CommandKind::Print,
                       "print needs the name of a saved format, settings options (--type ...) "
                       "or --mark CODE-P" +
                           std::string(kTryHelp));
    // Last of the checks, so a line that also lacks its name or has too many hears of that first.
    if (print.mark && pagesGiven)
        return refused(CommandKind::Print,
                       "--mark prints the one page it names: --pages cannot go with it");
    return line;
}

CommandLine parseSave(std::span<const std::string_view> arguments) {
    std::vector<std::string> names;
    // parseOptions needs somewhere to put this, but --pages is no option of save, so it stays
    // false here; the same holds for history.
    bool pagesGiven = false;
    CommandLine line = parseOptions(CommandKind::Save, arguments, names, pagesGiven);
    if (!line.accepted() || line.kind != CommandKind::Save)
        return line;
    if (names.size() > 1)
        return refused(CommandKind::Save,
                       "save takes one format name; quote a name with blanks in it");
    if (names.empty() || isBlank(names.front()))
        return refused(CommandKind::Save,
                       "save needs the name to save the settings under" + std::string(kTryHelp));
    line.save.formatName = names.front();
    // One setting of any kind is enough to pass. Which of those named in the message are still
    // missing is not examined here.
    if (!line.save.settings.any())
        return refused(CommandKind::Save,
                       "save needs the settings: --type, --digits, --across "
                       "and --down at least" +
                           std::string(kTryHelp));
    return line;
}

CommandLine parseHistory(std::span<const std::string_view> arguments) {
    std::vector<std::string> names;
    bool pagesGiven = false;
    CommandLine line = parseOptions(CommandKind::History, arguments, names, pagesGiven);
    // The kind is compared because "history --help" comes back accepted as Help, and a name given
    // before --help must not turn that into a refusal.
    if (line.accepted() && line.kind == CommandKind::History && !names.empty())
        return refused(CommandKind::History,
                       "history takes no name: --format NAME shows the runs of one format");
    return line;
}

}  // namespace

// Asks whether a choice was made, not what it is: the choices taken by takeWord are optionals, so
// the first word of --type, stored as 0, still counts. A new setting has to be added here, or a
// line that gives it alone is treated as having no settings.
bool SettingsOptions::any() const {
    return type || !digits.empty() || !ranges.empty() || divisionAnswers || topDigitRule || mix ||
           regrouping || across || down;
}

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    if (arguments.empty())
        return {};
    // The arguments start after the program's own name, so the first is the command. Commands are
    // compared in their exact case: "Print" is unknown.
    const std::string_view first = arguments.front();
    if (first == "--help" || first == "-h")
        return ofKind(CommandKind::Help);
    if (first == "--version")
        return ofKind(CommandKind::Version);
    if (first == "list") {
        // The list command does not go through parseOptions, so "list --help" is refused like any
        // other extra word.
        if (arguments.size() > 1)
            return refused(CommandKind::List, "list takes no arguments" + std::string(kTryHelp));
        return ofKind(CommandKind::List);
    }
    if (first == "print")
        return parsePrint(arguments.subspan(1));
    if (first == "save")
        return parseSave(arguments.subspan(1));
    if (first == "history")
        return parseHistory(arguments.subspan(1));
    // What follows "serve" is not read here: its options are not in kOptions, and a mistake in
    // them brings no refusal from this function.
    if (first == "serve")
        return ofKind(CommandKind::Serve);
    // Reached by options in front of the command too, even ones kOptions holds: "--pages 3 print
    // Week1" is refused as an unknown option.
    if (first.starts_with("-"))
        return refused(CommandKind::FullScreen,
                       "unknown option " + std::string(first) + std::string(kTryHelp));
    return refused(CommandKind::FullScreen,
                   "unknown command " + std::string(first) + std::string(kTryHelp));
}

// The text is written by hand and not drawn from kOptions or the word tables, so a new option,
// word, limit or default has to be entered here as well. The titles are string views, which cannot
// be added to a literal with +, hence the conversion to std::string. The last part comes from
// settingsHelpText().
std::string helpText() {
    return std::string(kProgramTitle) +
           " - printed arithmetic worksheets in whole numbers\n"
           "\n"
           "Usage: sumcraft1\n"
           "       sumcraft1 list\n"
           "       sumcraft1 print NAME [PAGES] [--output FILE] [--design DESIGN]\n"
           "       sumcraft1 print SETTINGS [PAGES] [--output FILE] [--design DESIGN]\n"
           "       sumcraft1 print [NAME|SETTINGS] --mark CODE-P [--answers] [--output F]\n"
           "       sumcraft1 save NAME SETTINGS [--replace] [--dry-run]\n"
           "       sumcraft1 history [--last N] [--format NAME]\n"
           "       sumcraft1 serve [--port N] [--listen ADDRESS] [--open] [--key-file FILE]\n"
           "       sumcraft1 --help | --version\n"
           "\n"
           "With no argument the program starts full-screen (a terminal of at least 80x25).\n"
           "Addition, subtraction, multiplication, long division and a variety mix, with\n"
           "answer pages, saved worksheet settings, page headers and printer codes.\n"
           "\n"
           "Examples:\n"
           "  sumcraft1 print Week1 --pages 5 --answers --output week1.pdf\n"
           "  sumcraft1 print --type addition --digits 2,2 --across 5 --down 6 --answers\n"
           "  sumcraft1 print --mark 437-2 --answers       (a lost page, printed again)\n"
           "\n"
           "Commands (no terminal needed; messages go to standard error):\n"
           "  list           the saved formats of SUMCRFT1.DAT in this folder, one a line:\n"
           "                 name, type, across x down, unique problems, the regrouping\n"
           "                 choice where it is not Any; a damaged format is listed as\n"
           "                 damaged, with its bad field\n"
           "  print NAME     worksheets of the saved format NAME, as the menus print them\n"
           "  print SETTINGS worksheets of the settings given as options (below)\n"
           "  save NAME SETTINGS  the settings saved as the format NAME, as the menus' F10\n"
           "                 saves them; a format of that name is replaced only with\n"
           "                 --replace; prints the number of different problems\n"
           "  history        the print runs of the journal SUMCRFT1.RUN, newest first, one\n"
           "                 a line: date and time, every page's mark, the format, the\n"
           "                 type, across x down, the pages and where they went\n"
           "    --last N     only the newest N runs\n"
           "    --format NAME  only the runs of that format\n"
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
           "SETTINGS, checked as the menus check them (their words, exit status 2):\n"
           "  --type TYPE    addition, subtraction, multiplication, division or variety\n"
           "  --digits D,D[,D]  the digits of each number, top first (a division: divisor,\n"
           "                 dividend); three for an addition of three numbers: 2,1,2\n"
           "  --range MIN-MAX,MIN-MAX[,MIN-MAX]  each number's smallest and largest\n"
           "                 value, top first (default: the whole width of its digits, as\n"
           "                 the range editor starts; a division's minimums from 1)\n"
           "  --division-answers remainders|integer|tables  (default remainders; tables\n"
           "                 for divisors to 9 and dividends to 99)\n"
           "  --top-digits ge|lt  whether a multiplication's top number may have fewer\n"
           "                 digits than the bottom one: \"Must be >= bottom\" (ge, the\n"
           "                 default) or \"Allow < bottom\" (lt); only where the ranges allow\n"
           "                 a shorter top, as the menus ask it only then\n"
           "  --mix add-sub|add-mult|sub-mult|all  a variety worksheet's mix (default\n"
           "                 add-sub)\n"
           "  --regrouping any|none|every  an addition's or a subtraction's problems: all,\n"
           "                 only those without carrying or borrowing, or only those with\n"
           "                 (default any)\n"
           "  --across N --down N  problems across and down a page (needed; the limits\n"
           "                 depend on the type and the digits, as in the menus)\n"
           "  --dry-run      show the settings and the number of different problems, and\n"
           "                 write nothing\n"
           "\n"
           "PAGES and the printout (print):\n"
           "    --pages N    N pages, 1 to 5 (default 1)\n"
           "    --same       all pages the same (default: each page different)\n"
           "    --answers    an answer sheet for each page\n"
           "    --line dash|underline|solid|overline  the answer line (default dash)\n"
           "    --division-format 1-6  how a division is written, as the menus' list shows\n"
           "                 (default 5: 7 )56)\n"
           "    --output FILE  into FILE: a text file as the menus write it, or a PDF when\n"
           "                 FILE ends in .pdf; without it, to the printer. A device or a\n"
           "                 pipe is written in place; a folder or a data file of the\n"
           "                 program is refused; a FILE that starts with \"-\" goes as\n"
           "                 --output=./FILE\n"
           "    --design printer|classroom  the look of PDF pages (a .pdf file, a print\n"
           "                 queue that takes PDF): the printer's pages, or large-print\n"
           "                 classroom sheets with a name line, numbered problems and an\n"
           "                 answer key laid out like its sheet; the same problems and\n"
           "                 marks either way (default: SUMCRAFT_DESIGN, else printer)\n"
           "    --mark CODE-P  only the page that carried this mark (such as 437-2),\n"
           "                 rebuilt as it was printed: alone, from the run the journal\n"
           "                 holds (also after its format was changed or deleted); with\n"
           "                 NAME, a run printed before the journal, from the saved format\n"
           "                 (add --same for a run printed \"All the same\"); with SETTINGS,\n"
           "                 from those. A header with the date shows today's.\n"
           "\n"
           "Every print run, from the menus, a command or the browser, is a line of the\n"
           "journal SUMCRFT1.RUN in this folder (its newest 2,000 runs are kept); a journal\n"
           "that cannot be written is said and stops no printout. A page rebuilt from its\n"
           "mark is no new run.\n"
           "\n"
           "Exit status of a command: 0 done, 1 a file, the disk or the printer failed, 2 a\n"
           "bad command line, settings the menus refuse, an unknown format or a damaged\n"
           "one, or a mark the journal does not hold.\n"
           "\n" +
           std::string(settingsHelpText());
}

}  // namespace sumcraft
