/*
 * Turns a print run into one line of journal text and back, and looks up the runs behind a page's
 * mark. journalLine writes the line. parseJournalLine checks the raw line, reads the time, then
 * hands the fields one by one to LineFields, which stores them straight into the run being built
 * and remembers the keys it has taken. The run is returned only when the required keys were all
 * taken and the settings pass the format check. readJournalText cuts the bytes into lines and
 * keeps their order, on which findMarkedRun relies to tell newer runs from older ones.
 */
#include "model/print_journal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <set>

#include "base/cp437.h"
#include "base/text.h"
#include "model/format_check.h"

namespace sumcraft {

namespace {

// Shared by writer and reader, so that both agree on where the name begins.
constexpr std::string_view kNameKey = "name=";
// Also the index of the blank that must follow the time.
constexpr std::size_t kTimeLength = 19;  // "2025-03-14 09:30:05"

// In the order of the RunOutput enumerators: runOutputWord indexes this table with the enum value
// and the reader casts the index back, so the two must change together.
constexpr std::array<std::string_view, 4> kOutputWords = {"printer", "text", "pdf", "preview"};

// Pads a single digit, 9 to "09", which keeps the time at the fixed width parseTime insists on.
std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Slots count from 1, so values[0] is left out: {0, 10, 0, 10} gives "10,0,10".
std::string slotList(const std::array<std::int16_t, 4>& values) {
    return std::to_string(values[1]) + "," + std::to_string(values[2]) + "," +
           std::to_string(values[3]);
}

// The name as the line holds it: UTF-8 glyphs, its control bytes and backslashes \xHH, so that
// the line stays one line of text and reads back to the same bytes.
std::string escapedName(std::string_view name) {
    std::string text;
    for (const char c : name) {
        const auto code = static_cast<std::uint8_t>(c);
        // The backslash is escaped as well, since the reader takes any backslash as the start of
        // an escape: the name A\B is written A\x5CB.
        if (code < 0x20 || code == 0x7f || c == '\\') {
            // Room for the backslash, the x, two hex digits and the terminating null; code is a
            // single byte, so two digits are enough.
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", code);
            text += hex.data();
        } else if (code < 0x80) {
            text += c;
        } else {
            cp437::appendUtf8(text, cp437::toUnicode(code));
        }
    }
    return text;
}

// Takes lower case too, though escapedName writes upper case.
std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

// The name's bytes back from the line; none when the text is no name the journal writes.
std::optional<std::string> unescapedName(std::string_view text) {
    std::string name;
    // Each turn takes either one escape or the plain text up to the next backslash, until nothing
    // is left.
    while (!text.empty()) {
        if (text.front() == '\\') {
            // The length is tested first, so that the reads of text[1] to text[3] stay inside the
            // text.
            if (text.size() < 4 || text[1] != 'x')
                return std::nullopt;
            const auto high = hexDigit(text[2]);
            const auto low = hexDigit(text[3]);
            if (!high || !low)
                return std::nullopt;
            // \x5C gives 5 * 16 + 12 = 92, the backslash.
            name += static_cast<char>(*high * 16 + *low);
            text.remove_prefix(4);
            continue;
        }
        // The text does not start with a backslash here, so plain is at least 1 and the loop moves
        // on. Without a further backslash, find gives npos and min takes the whole rest.
        const std::size_t plain = std::min(text.find('\\'), text.size());
        // Converted as one stretch, so that a glyph of several UTF-8 bytes is not split.
        const std::optional<std::string> codes = cp437::fromUtf8(text.substr(0, plain));
        if (!codes)
            return std::nullopt;
        name += *codes;
        text.remove_prefix(plain);
    }
    // The width is measured on the decoded bytes, not on the longer text of the line. A name that
    // trimBlanks would change is refused rather than trimmed.
    if (name.size() > kFormatNameWidth || name != trimBlanks(name))
        return std::nullopt;
    return name;
}

// The number must fill the whole text: "12a" stops early and fails, as do "+5", " 5" and a value
// too large for int. Both bounds are allowed values.
std::optional<int> numberIn(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

// "10,0,10": the three slots of a range field.
bool takeSlots(std::string_view text, std::array<std::int16_t, 4>& slots) {
    // The third slot takes all that remains, so "1,2,3,4" fails: "3,4" is not a number. Slots
    // stored before a failure stay changed; parseJournalLine then drops the whole run.
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        const std::size_t comma = slot < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return false;
        // The upper bound also fits 16 bits, so the cast below loses nothing.
        const auto value = numberIn(text.substr(0, comma), 0, 9999);
        if (!value)
            return false;
        slots[slot] = static_cast<std::int16_t>(*value);
        // No comma follows the third slot, so comma + 1 would pass the end of the text; min stops
        // at its size.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

// Matches whole words, case included. Callers cast the index to an enum, so the order of a word
// table has to follow its enum.
template <std::size_t N>
std::optional<std::size_t> wordIndex(const std::array<std::string_view, N>& words,
                                     std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word)
            return i;
    return std::nullopt;
}

std::optional<RunTime> parseTime(std::string_view text) {
    // "2025-03-14 09:30:05", every separator where it belongs.
    if (text.size() != kTimeLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto year = numberIn(text.substr(0, 4), 1900, 9999);
    const auto month = numberIn(text.substr(5, 2), 1, 12);
    const auto day = numberIn(text.substr(8, 2), 1, 31);
    const auto hour = numberIn(text.substr(11, 2), 0, 23);
    const auto minute = numberIn(text.substr(14, 2), 0, 59);
    // Up to 60, which leaves room for a leap second.
    const auto second = numberIn(text.substr(17, 2), 0, 60);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // Positional: the values follow the order of the fields in RunTime.
    return RunTime{*year, *month, *day, *hour, *minute, *second};
}

// The fields of a line, each taken once.
class LineFields {
  public:
    // Keeps a reference and writes into the caller's run, which must outlive this object.
    explicit LineFields(PrintedRun& run) : run_(run) {}

    // Takes one key=value; false for a damaged one. Keys the journal does not know are passed
    // over.
    bool take(std::string_view key, std::string_view value) {
        // The key is recorded before its value is looked at, so a second "run=" fails even when it
        // repeats the same value.
        if (!seen_.insert(std::string(key)).second)
            return false;
        WorksheetFormat& s = run_.settings;
        if (key == "name")
            return true;  // the caller takes the name, which ends the line
        if (key == "run")
            return into(run_.runCode, numberIn(value, kLowestPageCode, kHighestPageCode));
        // The upper limit also bounds the loop in marksOfRun for runs read from a journal.
        if (key == "pages")
            return into(run_.pageCount, numberIn(value, 1, kMostMarkedPages));
        if (key == "mode") {
            const auto mode = wordIndex(std::array<std::string_view, 2>{"each", "same"}, value);
            // set returns true, so the && yields success for a known word and skips the
            // dereference for an unknown one. The word fields below work the same way.
            return mode && set(run_.pageMode, *mode == 0 ? kEachPageDifferent : kAllPagesSame);
        }
        if (key == "answers") {
            const auto answers = wordIndex(std::array<std::string_view, 2>{"no", "yes"}, value);
            return answers && set(run_.answers, *answers == 1);
        }
        if (key == "to") {
            const auto output = wordIndex(kOutputWords, value);
            return output && set(run_.output, static_cast<RunOutput>(*output));
        }
        if (key == "design") {
            // A value that is neither design's name fails the test below, so Printer is not a
            // fallback for unknown words.
            const bool classroom = value == pageDesignName(PageDesign::Classroom);
            return (classroom || value == pageDesignName(PageDesign::Printer)) &&
                   set(run_.design, classroom ? PageDesign::Classroom : PageDesign::Printer);
        }
        if (key == "line") {
            const auto line = answerLineNamed(value);
            return line && set(run_.answerLine, *line);
        }
        if (key == "division")
            return into(run_.divisionFormat, numberIn(value, 1, kDivisionFormatCount));
        if (key == "type") {
            const auto index = wordIndex(kProblemTypeNames, value);
            return index && set(s.problemType, static_cast<ProblemType>(*index));
        }
        // The plain number fields are held only to 16 bits here; validateFormat judges the
        // settings once the line is read.
        if (key == "across")
            return into16(s.acrossCount, value);
        if (key == "down")
            return into16(s.downCount, value);
        if (key == "top-digits")
            return into16(s.topDigits, value);
        if (key == "option")
            return into16(s.typeOption, value);
        if (key == "bottom-digits")
            return into16(s.bottomDigits, value);
        if (key == "min")
            return takeSlots(value, s.rangeMin);
        if (key == "max")
            return takeSlots(value, s.rangeMax);
        if (key == "unique")
            return into16(s.uniqueCount, value);
        if (key == "regrouping") {
            const auto choice = wordIndex(kRegroupingWords, value);
            return choice && set(s.regrouping, static_cast<Regrouping>(*choice));
        }
        // Forgetting an unknown key lets it appear more than once and keeps seen_ to the keys
        // handled above.
        seen_.erase(std::string(key));
        return true;
    }

    // True when every field the journal writes was there.
    bool complete() const {
        // These must match the keys that take handles and journalLine writes. Adding one here
        // turns lines already written without it into damaged ones.
        static constexpr std::array<std::string_view, 19> kRequired = {
            "run",      "pages", "mode",   "answers",    "to",         "design", "line",
            "division", "type",  "across", "down",       "top-digits", "option", "bottom-digits",
            "min",      "max",   "unique", "regrouping", "name"};
        return std::all_of(kRequired.begin(), kRequired.end(), [this](std::string_view key) {
            return seen_.contains(std::string(key));
        });
    }

  private:
    // Returns true so that it can end a && chain.
    template <typename Field, typename Value>
    static bool set(Field& field, Value value) {
        field = value;
        return true;
    }
    // Leaves the field untouched when there is no value.
    static bool into(int& field, std::optional<int> value) {
        if (!value)
            return false;
        field = *value;
        return true;
    }
    static bool into16(std::int16_t& field, std::string_view text) {
        // The bounds are those of the field's type, so the cast below keeps the value.
        const auto value = numberIn(text, INT16_MIN, INT16_MAX);
        if (!value)
            return false;
        field = static_cast<std::int16_t>(*value);
        return true;
    }

    PrintedRun& run_;
    // The known keys met so far, used both to refuse repeats and to judge completeness.
    std::set<std::string> seen_;
};

bool hasControlByte(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Compared as unsigned: where char is signed, the bytes of a UTF-8 glyph are negative and
        // would count as below 0x20.
        const auto code = static_cast<std::uint8_t>(c);
        return code < 0x20 || code == 0x7f;
    });
}

}  // namespace

std::optional<char> answerLineNamed(std::string_view word) {
    for (const AnswerLineStyle& style : kAnswerLineStyles)
        if (style.word == word)
            return style.lineChar;
    return std::nullopt;
}

// The word returned points into the constant style table and stays valid after the call.
std::string_view answerLineWord(char lineChar) {
    for (const AnswerLineStyle& style : kAnswerLineStyles)
        if (style.lineChar == lineChar)
            return style.word;
    return {};
}

std::string_view runOutputWord(RunOutput output) {
    // Indexes without a check, so output must be one of the four enumerators.
    return kOutputWords[static_cast<std::size_t>(output)];
}

std::string runTimeText(const RunTime& time) {
    // A four-digit year gives exactly the 19 characters that parseTime expects.
    return std::to_string(time.year) + "-" + twoDigits(time.month) + "-" + twoDigits(time.day) +
           " " + twoDigits(time.hour) + ":" + twoDigits(time.minute) + ":" + twoDigits(time.second);
}

// The reader needs the time first and the name last; the fields between may change places. The
// name comes last because it may hold blanks, which elsewhere end a field.
std::string journalLine(const PrintedRun& run) {
    const WorksheetFormat& s = run.settings;
    return runTimeText(run.time) + " run=" + std::to_string(run.runCode) +
           " pages=" + std::to_string(run.pageCount) +
           " mode=" + (run.pageMode == kAllPagesSame ? "same" : "each") +
           " answers=" + (run.answers ? "yes" : "no") +
           " to=" + std::string(runOutputWord(run.output)) +
           " design=" + std::string(pageDesignName(run.design)) +
           " line=" + std::string(answerLineWord(run.answerLine)) +
           " division=" + std::to_string(run.divisionFormat) +
           " type=" + std::string(problemTypeName(s.problemType)) +
           " across=" + std::to_string(s.acrossCount) + " down=" + std::to_string(s.downCount) +
           " top-digits=" + std::to_string(s.topDigits) +
           " option=" + std::to_string(s.typeOption) +
           " bottom-digits=" + std::to_string(s.bottomDigits) + " min=" + slotList(s.rangeMin) +
           " max=" + slotList(s.rangeMax) + " unique=" + std::to_string(s.uniqueCount) +
           " regrouping=" + std::string(kRegroupingWords[static_cast<std::size_t>(s.regrouping)]) +
           " " + std::string(kNameKey) + escapedName(s.formatName) + "\r\n";
}

std::optional<PrintedRun> parseJournalLine(std::string_view line) {
    // The length test comes before the read of line[kTimeLength]. The line end must already be
    // removed, because its CR would count as a control byte; control characters of a name arrive
    // as escapes.
    if (line.size() > kLongestJournalLine || line.size() <= kTimeLength || hasControlByte(line) ||
        line[kTimeLength] != ' ')
        return std::nullopt;
    PrintedRun run;
    const std::optional<RunTime> time = parseTime(line.substr(0, kTimeLength));
    if (!time)
        return std::nullopt;
    run.time = *time;
    LineFields fields(run);
    std::string_view rest = line.substr(kTimeLength + 1);
    while (!rest.empty()) {
        // Tested before the line is cut at a blank, so that "name=Week 1" keeps its second word.
        // All that follows belongs to the name, even text that looks like another field.
        if (rest.starts_with(kNameKey)) {
            const std::optional<std::string> name = unescapedName(rest.substr(kNameKey.size()));
            // The empty value only marks the key as taken, for complete(); the decoded name is
            // stored here.
            if (!name || !fields.take("name", ""))
                return std::nullopt;
            run.settings.formatName = *name;
            break;
        }
        // Two blanks in a row give an empty field, which has no "=" and makes the line damaged.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view field = rest.substr(0, end);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || equals == 0 ||
            !fields.take(field.substr(0, equals), field.substr(equals + 1)))
            return std::nullopt;
        // For "run=437 pages=3" end is 7, and dropping 8 characters leaves "pages=3". The last
        // field has no blank after it, hence the min.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // The settings must be ones the print run takes; the answer line is one of the four.
    if (!fields.complete() || !validateFormat(run.settings).valid)
        return std::nullopt;
    return run;
}

JournalText readJournalText(std::string_view bytes, bool fromStart) {
    JournalText text;
    // The first piece may be the tail of a line, so it is dropped without being counted as
    // damaged. With no line end at all, nothing is left to read.
    if (!fromStart) {
        const std::size_t first = bytes.find('\n');
        bytes.remove_prefix(first == std::string_view::npos ? bytes.size() : first + 1);
    }
    for (;;) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos)
            break;  // a last line without its end: an append that was cut short
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        // The CR is optional, so lines ending in LF alone are read too.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Blank lines are skipped and not counted as damaged.
        if (line.empty())
            continue;
        if (std::optional<PrintedRun> run = parseJournalLine(line))
            text.runs.push_back(std::move(*run));
        else
            ++text.damagedLines;
    }
    return text;
}

std::vector<PageMark> marksOfRun(const PrintedRun& run) {
    std::vector<PageMark> marks;
    for (int page = 1; page <= run.pageCount; ++page)
        marks.push_back({pageCodeOf(run.runCode, page), page});
    return marks;
}

MarkedRun findMarkedRun(const std::vector<PrintedRun>& runs, const PageMark& mark) {
    MarkedRun found;
    const int runCode = runCodeOf(mark);
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping and an
    // empty list gives no turn.
    for (std::size_t i = runs.size(); i-- > 0;) {
        if (runs[i].runCode != runCode)
            continue;
        // Walking from the back, the first match is the newest. Run codes 437, 120, 437 give
        // newest 2 and older {0} for a mark of run 437. The test asks whether an index is held, so
        // index 0 counts as found.
        if (found.newest)
            found.older.push_back(i);
        else
            found.newest = i;
    }
    return found;
}

}  // namespace sumcraft
