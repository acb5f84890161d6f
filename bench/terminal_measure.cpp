// Measures the real program in a pseudo-terminal (TERM=xterm-256color, 80x25, read through
// libvterm): for each interaction the bytes it writes to the terminal, the fewest bytes that
// would redraw the cells it changed, and their ratio; and, while it waits, how often it wakes
// and how much CPU time it uses.
// Usage: terminal_measure [program]   (exit status 1 when a goal is missed)
//
// The bound ("fewest bytes") of one update, computed from the emulator's picture before and
// after it, in the ANSI forms xterm-256color understands (its terminfo entry has every one):
// - A cell changed when its character, foreground, background or attributes (bold, underline,
//   reverse) differ. Rows are taken top to bottom, each row's changed cells in runs, each run
//   in groups of equal cells.
// - Before each group, the shortest cursor move from where the cursor is (where the previous
//   group left it; for the first, where the update found it): CUP "ESC [ r ; c H" (its short
//   forms "ESC [ H" and "ESC [ r H" included), HPA "ESC [ c G", VPA "ESC [ r d", CUF/CUB/CUU/CUD
//   "ESC [ n C" and so on, BS for each column left, CR, CR LF (column 1 of the next row), CR or
//   CR LF followed by CUF. After the last column only absolute moves and CR count. Between two
//   runs on one row the unchanged cells may be written again instead, when that is shorter.
// - Before each group whose colours or attributes differ from the terminal's current ones, one
//   SGR "ESC [ params m" with both colours in one sequence where both change; an attribute that
//   goes off costs a reset ("0") and everything set again, if that is shorter.
// - A group of n equal cells costs its character's UTF-8 bytes once and then REP "ESC [ n-1 b"
//   for the others, or the bytes again, whichever is shorter; a group of blanks may instead be
//   erased with ECH "ESC [ n X" (the cursor stays, so the next move starts before them).
// - Where a row's changed cells end in blanks of one look that run to the last column, EL
//   "ESC [ K" may erase them all (after the move and the SGR for the look).
// - The whole update may instead begin with ED "ESC [ 2 J" in the look most blank cells of the
//   new picture have (after its SGR; the cursor stays), the rows then priced against the
//   cleared screen.
// - At the end, the move to the cursor when it shows, and 6 bytes ("ESC [ ? 25 h" or "l")
//   when it appears or disappears.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kIdleTime = 10s;
constexpr double kRatioGoal = 1.3;
constexpr double kIdleCpuGoalMs = 1.0;
constexpr auto kQuiet = 150ms;

constexpr std::string_view kRight = "\033OC";  // xterm in keypad mode
constexpr std::string_view kDown = "\033OB";
constexpr std::string_view kPgDn = "\033[6~";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\033";

// ---- the bound ----

int digitCount(int n) {
    return static_cast<int>(std::to_string(n).size());
}

// A CSI sequence "ESC [ n X"; one parameter of 1 (or of `omitted`) may be left out.
int csiBytes(int n, int omitted = 1) {
    return 3 + (n == omitted ? 0 : digitCount(n));
}

struct Cursor {
    int row = 1;
    int col = 1;
    bool pendingWrap = false;  // the last column was written
};

// The shortest move from `from` to (row, col).
int moveBytes(const Cursor& from, int row, int col) {
    if (from.row == row && from.col == col && !from.pendingWrap)
        return 0;
    int best = 3 + (row == 1 && col == 1 ? 0
                    : col == 1           ? digitCount(row)
                                         : digitCount(row) + 1 + digitCount(col));
    const auto consider = [&best](int bytes) { best = std::min(best, bytes); };
    const auto right = [](int n) { return n == 0 ? 0 : csiBytes(n); };
    const bool relative = !from.pendingWrap;
    if (from.row == row) {
        consider(csiBytes(col));       // HPA
        consider(1 + right(col - 1));  // CR, CUF
        if (relative && col > from.col)
            consider(csiBytes(col - from.col));
        if (relative && col < from.col)
            consider(std::min(from.col - col, csiBytes(from.col - col)));  // BS or CUB
    } else {
        if (relative && from.col == col)
            consider(std::min(csiBytes(row), csiBytes(std::abs(row - from.row))));  // VPA, CUD/CUU
        if (row == from.row + 1)
            consider(2 + right(col - 1));  // CR LF, CUF
    }
    return best;
}

std::string colorParameter(int color, bool foreground) {
    if (color < 0)
        return foreground ? "39" : "49";
    if (color < 8)
        return (foreground ? "3" : "4") + std::to_string(color);
    if (color < 16)
        return (foreground ? "9" : "10") + std::to_string(color - 8);
    return (foreground ? "38;5;" : "48;5;") + std::to_string(color);
}

int sequenceBytes(const std::vector<std::string>& parameters) {
    if (parameters.empty())
        return 0;
    int bytes = 2;  // ESC [ ... then m, with a ; between parameters
    for (const std::string& parameter : parameters)
        bytes += static_cast<int>(parameter.size()) + 1;
    return bytes;
}

// The fewest SGR bytes that take the pen to the cell's colours and attributes.
int sgrBytes(const TerminalCell& pen, const TerminalCell& cell) {
    const CellAttributes& now = pen.attributes;
    const CellAttributes& wanted = cell.attributes;
    std::vector<std::string> all{"0"};
    if (wanted.bold)
        all.push_back("1");
    if (wanted.underline)
        all.push_back("4");
    if (wanted.reverse)
        all.push_back("7");
    if (cell.fg >= 0)
        all.push_back(colorParameter(cell.fg, true));
    if (cell.bg >= 0)
        all.push_back(colorParameter(cell.bg, false));
    const bool goesOff = (now.bold && !wanted.bold) || (now.underline && !wanted.underline) ||
                         (now.reverse && !wanted.reverse);
    std::vector<std::string> changes;
    if (wanted.bold && !now.bold)
        changes.push_back("1");
    if (wanted.underline && !now.underline)
        changes.push_back("4");
    if (wanted.reverse && !now.reverse)
        changes.push_back("7");
    if (cell.fg != pen.fg)
        changes.push_back(colorParameter(cell.fg, true));
    if (cell.bg != pen.bg)
        changes.push_back(colorParameter(cell.bg, false));
    const int reset = sequenceBytes(all);
    return goesOff ? reset : std::min(reset, sequenceBytes(changes));
}

int utf8Bytes(std::uint32_t glyph) {
    return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
}

struct Pen {
    TerminalCell look;  // colours and attributes only
    Cursor cursor;
};

// Writes one cell at (row, col) from the pen's place; its bytes.
int writeCell(Pen& pen, const TerminalCell& cell, int row, int col, int cols) {
    int bytes = moveBytes(pen.cursor, row, col) + sgrBytes(pen.look, cell) + utf8Bytes(cell.glyph);
    pen.look = TerminalCell{' ', cell.fg, cell.bg, cell.attributes};
    pen.cursor = col == cols ? Cursor{row, col, true} : Cursor{row, col + 1, false};
    return bytes;
}

bool sameLook(const TerminalCell& a, const TerminalCell& b) {
    return a.fg == b.fg && a.bg == b.bg && a.attributes == b.attributes;
}

bool isBlank(const TerminalCell& cell) {
    return cell.glyph == ' ';
}

// What one group cost and how many cells it covered.
struct Group {
    int bytes = 0;
    int covered = 0;
};

// The group of equal cells from (row, col): `count` changed ones next to each other, which
// reach on over unchanged equal cells to `reach` cells. Written one by one, or the first and
// then REP (over `reach`, when that is shorter), or, for blanks, erased with ECH over `reach`
// (the cursor stays, so the next move starts before them). The cheapest of them, the move to
// the next changed cell after what it covered (`nextChanged` of a column: the first changed
// one from it on the row, 0 for none) counted to choose but not in its bytes.
Group writeGroup(Pen& pen, const TerminalCell& cell, int row, int col, int count, int reach,
                 int cols, const std::function<int(int)>& nextChanged) {
    const auto placeAfter = [&](Pen& p, int covered) {
        const int last = col + covered - 1;
        p.cursor = last == cols ? Cursor{row, last, true} : Cursor{row, last + 1, false};
    };
    const auto toNext = [&](const Pen& p, int covered) {
        const int next = nextChanged(col + covered);
        return next > 0 ? moveBytes(p.cursor, row, next) : 0;
    };
    struct Option {
        Pen pen;
        int bytes;
        int covered;
    };
    std::vector<Option> options;
    Pen one = pen;
    const int first = writeCell(one, cell, row, col, cols);
    Pen each = one;
    placeAfter(each, count);
    options.push_back({each, first + (count - 1) * utf8Bytes(cell.glyph), count});
    if (reach > 1) {
        Pen repeated = one;
        placeAfter(repeated, reach);
        options.push_back({repeated, first + csiBytes(reach - 1), reach});
    }
    if (isBlank(cell)) {
        Pen erased = pen;
        const int bytes =
            moveBytes(erased.cursor, row, col) + sgrBytes(erased.look, cell) + csiBytes(reach);
        erased.look = TerminalCell{' ', cell.fg, cell.bg, cell.attributes};
        erased.cursor = Cursor{row, col, false};
        options.push_back({erased, bytes, reach});
    }
    const Option* best = &options.front();
    for (const Option& option : options) {
        if (option.bytes + toNext(option.pen, option.covered) <
            best->bytes + toNext(best->pen, best->covered))
            best = &option;
    }
    pen = best->pen;
    return {best->bytes, best->covered};
}

// The first column from which the row's new cells are all blanks of one look, when at least one
// of them changed (EL can make them); cols + 1 when there is none.
int erasableTail(const TerminalPicture& before, const TerminalPicture& after, int row) {
    const TerminalCell& last = after.at(row, after.cols);
    if (!isBlank(last))
        return after.cols + 1;
    int from = after.cols;
    while (from > 1 && isBlank(after.at(row, from - 1)) && sameLook(after.at(row, from - 1), last))
        --from;
    for (int col = from; col <= after.cols; ++col) {
        if (!(before.at(row, col) == after.at(row, col)))
            return col;  // EL from the first changed cell: the ones before it are as they were
    }
    return after.cols + 1;
}

// The changed cells of columns from..to of a row, in runs and groups; the pen moves on.
int rowPartBytes(Pen& pen, const TerminalPicture& before, const TerminalPicture& after, int row,
                 int from, int to) {
    int bytes = 0;
    int previousEnd = 0;  // the column after the last run, 0 before the first
    const auto changed = [&](int col) { return !(before.at(row, col) == after.at(row, col)); };
    for (int col = from; col <= to;) {
        if (!changed(col)) {
            ++col;
            continue;
        }
        int end = col;
        while (end <= to && changed(end))
            ++end;
        if (previousEnd > 0) {
            Pen viaCells = pen;
            int cellBytes = 0;
            for (int c = previousEnd; c < col; ++c)
                cellBytes += writeCell(viaCells, after.at(row, c), row, c, after.cols);
            if (cellBytes < moveBytes(pen.cursor, row, col)) {
                bytes += cellBytes;
                pen = viaCells;
            }
        }
        for (int c = col; c < end;) {
            const TerminalCell& cell = after.at(row, c);
            int groupEnd = c + 1;
            while (groupEnd < end && after.at(row, groupEnd) == cell)
                ++groupEnd;
            // Equal cells further on, changed or not, up to the last changed one among them.
            int reach = groupEnd - c;
            for (int n = groupEnd; n <= to && after.at(row, n) == cell; ++n)
                if (changed(n))
                    reach = n - c + 1;
            const auto nextChanged = [&](int start) {
                for (int n = start; n <= to; ++n)
                    if (changed(n))
                        return n;
                return 0;
            };
            const Group group =
                writeGroup(pen, cell, row, c, groupEnd - c, reach, after.cols, nextChanged);
            bytes += group.bytes;
            c += group.covered;
            end = std::max(end, c);
        }
        previousEnd = end;
        col = end;
    }
    return bytes;
}

// The rows and the cursor, from a picture and a pen as they stand.
int rowsBytes(Pen pen, const TerminalPicture& before, const TerminalPicture& after) {
    int bytes = 0;
    for (int row = 1; row <= after.rows; ++row) {
        const int tail = erasableTail(before, after, row);
        bytes += rowPartBytes(pen, before, after, row, 1, tail - 1);
        if (tail > after.cols)
            continue;
        Pen viaWrite = pen;
        const int written = rowPartBytes(viaWrite, before, after, row, tail, after.cols);
        Pen viaErase = pen;
        const TerminalCell& blank = after.at(row, after.cols);
        int erased = moveBytes(viaErase.cursor, row, tail) + sgrBytes(viaErase.look, blank) + 3;
        viaErase.look = TerminalCell{' ', blank.fg, blank.bg, blank.attributes};
        viaErase.cursor = Cursor{row, tail, false};
        if (erased < written) {
            bytes += erased;
            pen = viaErase;
        } else {
            bytes += written;
            pen = viaWrite;
        }
    }
    if (after.cursorVisible)
        bytes += moveBytes(pen.cursor, after.cursorRow, after.cursorCol);
    return bytes;
}

// The look of most of the new picture's blank cells, which an erase of the screen could leave.
TerminalCell commonestBlank(const TerminalPicture& after) {
    std::vector<std::pair<TerminalCell, int>> counts;
    for (const TerminalCell& cell : after.cells) {
        if (!isBlank(cell))
            continue;
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [&cell](const auto& entry) { return entry.first == cell; });
        if (found == counts.end())
            counts.emplace_back(cell, 1);
        else
            ++found->second;
    }
    if (counts.empty())
        return TerminalCell{};
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

int boundBytes(const TerminalPicture& before, const TerminalPicture& after) {
    Pen pen{before.pen, Cursor{before.cursorRow, before.cursorCol, false}};
    pen.look.glyph = ' ';
    int bytes = rowsBytes(pen, before, after);
    // Or erase the whole screen in the commonest blank's look first.
    const TerminalCell blank = commonestBlank(after);
    TerminalPicture cleared = before;
    std::fill(cleared.cells.begin(), cleared.cells.end(), blank);
    Pen afterErase = pen;
    const int erase = sgrBytes(afterErase.look, blank) + 4;
    afterErase.look = blank;
    bytes = std::min(bytes, erase + rowsBytes(afterErase, cleared, after));
    if (after.cursorVisible != before.cursorVisible)
        bytes += 6;
    return bytes;
}

// ---- the process while it waits ----

// What the scheduler counted for the program: its CPU time, and how often it went to sleep of
// its own accord (each such sleep ends in one wake-up). Times it was given a processor would
// also count the times another process took it away, which a busy machine makes many.
struct Scheduled {
    long long cpuNs = -1;
    long long runs = -1;
};

Scheduled scheduled(pid_t pid) {
    Scheduled now;
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    schedstat >> now.cpuNs;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        constexpr std::string_view kVoluntary = "voluntary_ctxt_switches:";
        if (line.starts_with(kVoluntary))
            now.runs = std::stoll(line.substr(kVoluntary.size()));
    }
    return now;
}

struct Idle {
    double cpuMs = 0;
    long long wakeups = 0;
};

Idle idleFor(PtyScreen& pty, std::chrono::milliseconds duration) {
    const Scheduled before = scheduled(pty.pid());
    pty.pump(duration);  // keeps reading, so the program never blocks on a full terminal
    const Scheduled after = scheduled(pty.pid());
    return Idle{static_cast<double>(after.cpuNs - before.cpuNs) / 1e6, after.runs - before.runs};
}

// ---- the interactions ----

struct Sample {
    std::size_t bytes = 0;
    int bound = 0;
};

struct Interaction {
    std::string name;
    std::vector<Sample> samples;
};

// The bytes of the update `keys` cause, beside its bound.
Sample measureKeys(PtyScreen& pty, std::string_view keys) {
    pty.settle(kQuiet);
    const TerminalPicture before = pty.picture();
    const std::size_t start = pty.bytesWritten();
    pty.sendKeys(keys);
    pty.settle(kQuiet);
    return Sample{pty.bytesWritten() - start, boundBytes(before, pty.picture())};
}

// Types keys whose updates are not measured.
void type(PtyScreen& pty, std::string_view keys) {
    for (char key : keys) {
        pty.sendKeys(std::string(1, key));
        pty.settle(kQuiet);
    }
}

void go(PtyScreen& pty, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        pty.sendKeys(key);
        pty.settle(kQuiet);
    }
}

// The sample of median ratio.
Sample median(std::vector<Sample> samples) {
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return a.bytes * static_cast<std::size_t>(b.bound) <
               b.bytes * static_cast<std::size_t>(a.bound);
    });
    return samples[samples.size() / 2];
}

double ratioOf(const Sample& sample) {
    return sample.bound == 0 ? 0.0 : static_cast<double>(sample.bytes) / sample.bound;
}

std::vector<Sample> repeat(int times, const std::function<Sample()>& once) {
    std::vector<Sample> samples;
    for (int i = 0; i < times; ++i)
        samples.push_back(once());
    return samples;
}

constexpr CellColors kHighlight{7, 4};
constexpr std::array kEntryColumns{8, 25, 37, 52, 63};
enum Entry { Worksheets, Files, Utilitys, Help, Register };

bool atMenuBar(const PtyScreen& pty) {
    return pty.text(25, 1, 37) == "   <Esc> - exit            Arrow keys" &&
           pty.text(13, 31, 20) != "Exit program: Y/N ? ";
}

// Leaves whatever screen is open and puts the bar's highlight on the entry.
bool toEntry(PtyScreen& pty, Entry entry) {
    for (int tries = 0; tries < 8 && !atMenuBar(pty); ++tries)
        go(pty, {kEsc});
    const int col = kEntryColumns[static_cast<std::size_t>(entry)];
    for (int tries = 0; tries < 5 && pty.cellColors(2, col) != kHighlight; ++tries)
        go(pty, {kRight});
    return atMenuBar(pty) && pty.cellColors(2, col) == kHighlight;
}

std::optional<std::vector<Interaction>> measureInteractions(PtyScreen& pty) {
    std::vector<Interaction> all;
    const auto open = [&](Entry entry, std::initializer_list<std::string_view> keys) {
        if (!toEntry(pty, entry))
            return false;
        go(pty, keys);
        return true;
    };
    if (!open(Worksheets, {}))
        return std::nullopt;
    all.push_back({"Right at the menu bar", repeat(9, [&] { return measureKeys(pty, kRight); })});
    if (!open(Worksheets, {}))
        return std::nullopt;
    all.push_back({"Enter opening a pull-down", repeat(5, [&] {
                       const Sample sample = measureKeys(pty, kEnter);
                       go(pty, {kEsc});
                       return sample;
                   })});
    // Create's list of the five types; six Downs go round it once.
    if (!open(Worksheets, {kEnter, kEnter}))
        return std::nullopt;
    all.push_back(
        {"Down in a pick list of five", repeat(6, [&] { return measureKeys(pty, kDown); })});

    // Create, Subtraction, 2 and 2 digits: the range editor.
    if (!open(Worksheets, {kEnter, kEnter, "S", "2", "2"}))
        return std::nullopt;
    std::vector<Sample> digits;
    for (std::string_view digit : {"1", "2", "9", "8"})
        digits.push_back(measureKeys(pty, digit));
    all.push_back({"a digit in the range editor", digits});

    if (!open(Worksheets, {kEnter, kDown, kEnter, kEnter}))  // Recall, View list
        return std::nullopt;
    all.push_back(
        {"PgDn in a formats list of 100", repeat(4, [&] { return measureKeys(pty, kPgDn); })});

    if (!open(Help, {kEnter, kEnter}))  // the help's first topic
        return std::nullopt;
    all.push_back({"PgDn in the help", repeat(4, [&] { return measureKeys(pty, kPgDn); })});

    if (!open(Utilitys, {kEnter, kDown, kEnter}))  // Calendar
        return std::nullopt;
    std::vector<Sample> months;
    for (std::string_view month : {"3", "4", "5", "6", "7"}) {
        go(pty, {"S"});
        type(pty, "2026\r");
        type(pty, month);
        months.push_back(measureKeys(pty, kEnter));
    }
    all.push_back({"a month in the calendar", months});
    if (!toEntry(pty, Worksheets))
        return std::nullopt;
    return all;
}

// Waits at the menu bar until the clock's minute changes; the sample of that update.
std::optional<Sample> clockUpdate(PtyScreen& pty) {
    const std::string shown = pty.text(1, 71, 10);
    const TerminalPicture before = pty.picture();
    const std::size_t start = pty.bytesWritten();
    const auto deadline = Clock::now() + 65s;
    while (pty.text(1, 71, 10) == shown) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        pty.pump(20ms);
    }
    pty.pump(50ms);
    return Sample{pty.bytesWritten() - start, boundBytes(before, pty.picture())};
}

const char* verdict(bool met) {
    return met ? "ok" : "MISSED";
}

// The formats file with 100 saved formats, "Format 1" to "Format 100".
void writeHundredFormats(const std::filesystem::path& folder) {
    std::ofstream out(folder / "SUMCRFT1.DAT", std::ios::binary);
    for (int i = 1; i <= 100; ++i)
        out << subtractionRecord("Format " + std::to_string(i));
}

// The terminal as it starts: blanks in its default colours, the cursor at the top left.
TerminalPicture blankTerminal(int rows, int cols) {
    TerminalPicture picture;
    picture.rows = rows;
    picture.cols = cols;
    picture.cells.assign(static_cast<std::size_t>(rows * cols), TerminalCell{});
    return picture;
}

// The bytes before the first frame that only set the terminal's modes (the alternate screen,
// the keypad, the cursor): everything up to the first cursor move to the top left.
std::size_t setUpBytes(const std::string& output) {
    const std::size_t home = output.find("\033[H");
    return home == std::string::npos ? 0 : home;
}

int measure(PtyScreen& pty) {
    if (!pty.waitForText(1, 30, " SUM-CRAFT 1 v2.51 ") ||
        !pty.waitForColors(2, kEntryColumns[0], kHighlight)) {
        std::fprintf(stderr, "the main menu did not come up\n");
        return 2;
    }
    pty.settle(500ms);
    bool met = true;
    // The first full frame, from the blank terminal to the main menu, without the set-up.
    const std::size_t setUp = setUpBytes(pty.output());
    const Sample firstFrame{pty.bytesWritten() - setUp,
                            boundBytes(blankTerminal(25, 80), pty.picture())};

    go(pty, {kEnter});  // a pull-down list only waits for a key
    pty.settle(500ms);
    const Idle keyOnly = idleFor(pty, kIdleTime);
    go(pty, {kEsc});

    const auto interactions = measureInteractions(pty);
    if (!interactions) {
        std::fprintf(stderr, "an interaction did not reach its screen\n");
        return 2;
    }
    std::printf("%-32s %6s %6s %6s   (goal: at most %.1f times the bound)\n", "interaction",
                "bytes", "bound", "ratio", kRatioGoal);
    const auto report = [&](const std::string& name, const std::vector<Sample>& samples) {
        const Sample middle = median(samples);
        double least = ratioOf(samples.front());
        double most = least;
        for (const Sample& sample : samples) {
            least = std::min(least, ratioOf(sample));
            most = std::max(most, ratioOf(sample));
        }
        const bool ok = most <= kRatioGoal;
        met = met && ok;
        std::printf("%-32s %6zu %6d %6.2f   (median of %zu, ratios %.2f to %.2f) %s\n",
                    name.c_str(), middle.bytes, middle.bound, ratioOf(middle), samples.size(),
                    least, most, verdict(ok));
    };
    report("the first full frame", {firstFrame});
    std::printf("%-32s %6zu bytes of terminal set-up before it, not counted\n", "", setUp);
    for (const Interaction& interaction : *interactions)
        report(interaction.name, interaction.samples);

    // Idle at the menu bar: from just after one minute change to just after the next.
    const auto firstClock = clockUpdate(pty);
    const Scheduled minuteStart = scheduled(pty.pid());
    const Idle menu = idleFor(pty, kIdleTime);
    const auto secondClock = clockUpdate(pty);
    const Scheduled minuteEnd = scheduled(pty.pid());
    if (!firstClock || !secondClock) {
        std::fprintf(stderr, "the clock did not move on\n");
        return 2;
    }
    report("the clock's minute change", {*firstClock, *secondClock});
    const long long minuteWakeups = minuteEnd.runs - minuteStart.runs;

    const bool keyOnlyMet = keyOnly.wakeups == 0 && keyOnly.cpuMs <= kIdleCpuGoalMs;
    const bool menuMet = menu.cpuMs <= kIdleCpuGoalMs && menu.wakeups == 0 && minuteWakeups <= 1;
    std::printf(
        "\nwaiting (wake-ups counted from /proc/PID/status: sleeps of the program's own)\n");
    std::printf(
        "pick list, %lld s:       %lld wake-ups, %.2f ms CPU   (goal: 0, at most %.0f ms) %s\n",
        static_cast<long long>(kIdleTime.count()), keyOnly.wakeups, keyOnly.cpuMs, kIdleCpuGoalMs,
        verdict(keyOnlyMet));
    std::printf(
        "main menu, %lld s:       %lld wake-ups, %.2f ms CPU   (goal: 0 between minute "
        "changes, at most %.0f ms)\n",
        static_cast<long long>(kIdleTime.count()), menu.wakeups, menu.cpuMs, kIdleCpuGoalMs);
    std::printf("main menu, one minute:  %lld wake-ups   (goal: at most 1 a minute) %s\n",
                minuteWakeups, verdict(menuMet));
    return met && keyOnlyMet && menuMet ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : SUMCRAFT_PROGRAM;
    const ScratchFolder folder("sumcraft-measure");
    writeHundredFormats(folder.path());
    PtyScreen pty(program, folder.path());
    return measure(pty);
}
