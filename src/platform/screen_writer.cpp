/*
 * Turns a wanted screen of character cells into a short byte string that brings the terminal from
 * its present picture to that one. update compares the cells with shown_, its copy of the last
 * picture, and sends changed stretches through drawRow, putStretch and putCell, while moveTo and
 * applyLook supply cursor moves and attributes. These methods work on a State, the assumed cursor
 * position and attributes, so rival encodings can be tried on copies and the shorter one kept with
 * its state. The returned bytes must reach the terminal in order, since the records already assume
 * they did.
 */
#include "platform/screen_writer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <vector>

#include "base/cp437.h"
#include "base/monochrome.h"

namespace sumcraft {

namespace {

// PC colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red ...) as terminal ones (ANSI order:
// 1 red, 4 blue ...).
constexpr std::array<std::int16_t, 8> kTerminalColor{0, 4, 2, 6, 1, 5, 3, 7};

// Longer gaps of unchanged cells are always cheaper to move over than to write again.
constexpr int kLongestBridge = 8;

// Code 0 shows as a blank, as code 32 does.
std::uint8_t shownCode(std::uint8_t code) {
    return code == 0 ? ' ' : code;
}

// The character set switches that sgr0 strings carry besides their SGR.
std::string withoutCharsetResets(std::string text) {
    // A switch may occur more than once, so the inner loop searches again until none is left.
    for (const std::string_view reset : {std::string_view("\033(B"), std::string_view("\017")})
        for (auto at = text.find(reset); at != std::string::npos; at = text.find(reset))
            text.erase(at, reset.size());
    return text;
}

// Looks for the same two switches that withoutCharsetResets removes: a reset string sent whole
// with one of them also leaves line drawing, which applyLook must record.
bool endsLineDrawing(const std::string& text) {
    return text.find('\017') != std::string::npos || text.find("\033(B") != std::string::npos;
}

// The string that n repeats of a one-column move make, when that is all there is.
std::string repeated(const std::string& one, int n) {
    std::string result;
    for (int i = 0; i < n; ++i)
        result += one;
    return result;
}

// Pairs an attribute flag with the member of TerminalStrings that turns it on. The constructor and
// applyLook both walk this table, so the flags counted as available are the ones that can be sent.
struct AttributeString {
    std::uint8_t flag;
    const std::string TerminalStrings::*string;
};
constexpr std::array kAttributeStrings{
    AttributeString{attribute::kBold, &TerminalStrings::bold},
    AttributeString{attribute::kUnderline, &TerminalStrings::underline},
    AttributeString{attribute::kReverse, &TerminalStrings::reverse},
    AttributeString{attribute::kDim, &TerminalStrings::dim},
};

}  // namespace

// Works out once what depends only on the terminal's strings: the usable attributes, the reset's
// SGR parameters and the colour strings by number. An empty resetParameters_ means that the reset
// cannot be merged with other SGR sequences.
ScreenWriter::ScreenWriter(TerminalStrings strings, ColorDepth depth, bool utf8)
    : strings_(std::move(strings)), depth_(depth), utf8_(utf8) {
    for (const AttributeString& entry : kAttributeStrings)
        if (!(strings_.*entry.string).empty())
            attributesAvailable_ |= entry.flag;
    resetParameters_ =
        sgrParameters(withoutCharsetResets(strings_.resetAttributes)).value_or(std::string());
    for (std::size_t color = 0; color < foregrounds_.size(); ++color)
        foregrounds_[color] = withParameters(strings_.setForeground, static_cast<int>(color));
    for (std::size_t color = 0; color < backgrounds_.size(); ++color)
        backgrounds_[color] = withParameters(strings_.setBackground, static_cast<int>(color));
    // putStretch writes this sequence itself, the character and then the count less one, so only a
    // terminal whose string is exactly this one qualifies.
    canRepeat_ = strings_.repeatCharacter == "%p1%c\033[%p2%{1}%-%db";
}

// Only stores the size; the record of what is shown stays until forgetTerminal is called.
void ScreenWriter::setTerminalSize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
}

// Makes the next update count every cell as changed. A cursor mode of -1 equals none of the modes
// 0, 1 and 2, so the next setCursorMode is not skipped as already in force.
void ScreenWriter::forgetTerminal() {
    shownKnown_ = false;
    state_ = State{};
    cursorMode_ = -1;
}

// Reduces a cell to what this terminal can show. Bright red, 12, has the low bits 4, which map to
// terminal colour 1: with sixteen colours that becomes 9, with eight it stays 1 and bold is added.
// The background keeps only its low three bits.
ScreenWriter::Look ScreenWriter::lookOf(const Cell& cell) const {
    Look look;
    const std::int16_t fg = kTerminalColor[cell.fg & 7];
    const std::int16_t bg = kTerminalColor[cell.bg & 7];
    const bool bright = cell.fg >= 8;
    switch (depth_) {
        case ColorDepth::Sixteen:
            look.fg = static_cast<std::int16_t>(bright ? fg + 8 : fg);
            look.bg = bg;
            break;
        case ColorDepth::Eight:
            look.fg = fg;
            look.bg = bg;
            look.attributes = bright ? attribute::kBold : 0;
            break;
        case ColorDepth::None:
            look.attributes = monochromeAttributes(cell.fg, cell.bg);
            break;
    }
    // Attributes the terminal lacks are dropped here, so cells that differ only in one of them
    // compare as the same and applyLook never asks for it.
    look.attributes &= attributesAvailable_;
    return look;
}

// Compares what reaches the terminal, not the raw cells: codes 0 and 32 match, and so do
// backgrounds 1 and 9, because the high bit is not shown.
bool ScreenWriter::looksSame(const Cell& shown, const Cell& wanted) const {
    if (shownCode(shown.ch) != shownCode(wanted.ch))
        return false;
    const Look before = lookOf(shown);
    const Look after = lookOf(wanted);
    return before.fg == after.fg && before.bg == after.bg && before.attributes == after.attributes;
}

std::string ScreenWriter::update(const Screen& wanted) {
    std::string out;
    const CursorState& cursor = wanted.cursor;
    const int mode = !cursor.visible ? 0 : cursor.start == 0 ? 2 : 1;
    if (mode == 0)
        setCursorMode(out, 0);  // before drawing, so that it does not run along the rows
    if (!shownKnown_)
        clearForFullDraw(out, wanted);
    for (int row = 0; row < Screen::kRows && row < rows_; ++row)
        drawRow(state_, out, wanted, row);
    // Drawing moves the cursor, so it is put in its place last. Screen counts rows and columns
    // from 1, State from 0.
    if (mode != 0) {
        setCursorMode(out, mode);
        moveTo(state_, out, cursor.row - 1, cursor.col - 1);
    }
    shown_ = wanted;
    shownKnown_ = true;
    return out;
}

void ScreenWriter::clearForFullDraw(std::string& out, const Screen& wanted) {
    // A clear fills the whole terminal: only where the screen covers all of it, and only where
    // cleared cells take the current background, as erased ones do.
    if (strings_.clearScreen.empty() || !strings_.eraseKeepsBackground || rows_ > Screen::kRows ||
        cols_ > Screen::kCols)
        return;
    // The plain blank of the look most of the screen's blanks have (erased cells take the
    // background but not always the attributes).
    std::array<int, 256> counts{};
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = wanted.at(row, col);
            // Both colours are packed into one index: foreground 7 on background 1 counts at 7 *
            // 16 + 1 = 113, which is split again below.
            if ((cell.ch == ' ' || cell.ch == 0) && lookOf(cell).attributes == 0)
                ++counts[static_cast<std::size_t>((cell.fg & 15) << 4 | (cell.bg & 15))];
        }
    const auto commonest = std::max_element(counts.begin(), counts.end());
    if (*commonest == 0)
        return;
    const auto colours = static_cast<std::uint8_t>(commonest - counts.begin());
    const Cell blank{' ', static_cast<std::uint8_t>(colours >> 4),
                     static_cast<std::uint8_t>(colours & 15)};
    // The look must be set before the clear, which fills the terminal with the current background.
    applyLook(state_, out, lookOf(blank));
    out += strings_.clearScreen;
    state_.row = 0;
    state_.col = 0;
    // The position is not relied on after the clear, so the next moveTo cannot use a relative
    // move.
    state_.placed = false;
    state_.pendingWrap = false;
    // From here shown_ describes a screen full of this blank, so drawRow skips the cells that
    // already match it. On the early returns above, shownKnown_ stays false and every cell is
    // written.
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col)
            shown_.at(row, col) = blank;
    shownKnown_ = true;
}

// Walks the row from one changed run to the next. A short gap after a run is either jumped over or
// written again, whichever takes fewer bytes.
void ScreenWriter::drawRow(State& state, std::string& out, const Screen& wanted, int row) const {
    const int cols = std::min(Screen::kCols, cols_);
    const auto changed = [&](int col) {
        return !shownKnown_ || !looksSame(shown_.at(row + 1, col + 1), wanted.at(row + 1, col + 1));
    };
    // -1 until something has been written on this row; there is no gap to bridge before that.
    int previousEnd = -1;
    for (int col = 0; col < cols;) {
        if (!changed(col)) {
            ++col;
            continue;
        }
        int end = col;
        while (end < cols && changed(end))
            ++end;
        const Cell& first = wanted.at(row + 1, col + 1);
        const int gap = col - previousEnd;
        // Rewriting the gap works only if the cursor stands right at its start. After an erase it
        // does not, since erasing leaves the cursor behind, and the plain move is taken.
        const bool canBridge = previousEnd >= 0 && gap <= kLongestBridge && state.placed &&
                               !state.pendingWrap && state.row == row && state.col == previousEnd;
        if (canBridge) {
            // Both ways run on copies of the state and both include the look of the first changed
            // cell, as rewriting the gap may change attributes on the way. With a run ending at
            // column 10 and the next change at 12, cells 10 and 11 are written again if that is
            // shorter; a tie goes to the move.
            State viaMove = state;
            std::string moveBytes;
            moveTo(viaMove, moveBytes, row, col);
            applyLook(viaMove, moveBytes, lookOf(first));
            State viaCells = state;
            std::string cellBytes;
            for (int c = previousEnd; c < col; ++c)
                putCell(viaCells, cellBytes, wanted.at(row + 1, c + 1), row, c);
            applyLook(viaCells, cellBytes, lookOf(first));
            const bool cellsShorter = cellBytes.size() < moveBytes.size();
            out += cellsShorter ? cellBytes : moveBytes;
            state = cellsShorter ? viaCells : viaMove;
        } else {
            moveTo(state, out, row, col);
        }
        int written = col;
        // putStretch may cover unchanged cells beyond end, so the scan resumes from what was
        // really covered.
        while (written < end)
            written += putStretch(state, out, wanted, row, written, end);
        previousEnd = written;
        col = written;
    }
}

// Sends only the difference between the state and the look. Attributes are turned off solely by a
// full reset, so dropping one, from bold to plain for example, also sends the colours and
// remaining attributes again.
void ScreenWriter::applyLook(State& state, std::string& out, const Look& look) const {
    const bool reset = !state.attributesKnown || (state.attributes & ~look.attributes & 0xFF) != 0;
    std::vector<const std::string*> pieces;
    // A reset also brings back the default colours, so the ones recorded in the state no longer
    // count.
    std::int16_t fg = reset ? kDefault : state.fg;
    std::int16_t bg = reset ? kDefault : state.bg;
    if (reset)
        pieces.push_back(&strings_.resetAttributes);
    // Without a reset only the missing attributes go out: from bold to bold with underline, just
    // underline.
    const std::uint8_t added = reset ? look.attributes : look.attributes & ~state.attributes;
    for (const AttributeString& entry : kAttributeStrings)
        if ((added & entry.flag) != 0)
            pieces.push_back(&(strings_.*entry.string));
    if (look.fg != kDefault && fg != look.fg) {
        pieces.push_back(&foregrounds_[static_cast<std::size_t>(look.fg)]);
        fg = look.fg;
    }
    if (look.bg != kDefault && bg != look.bg) {
        pieces.push_back(&backgrounds_[static_cast<std::size_t>(look.bg)]);
        bg = look.bg;
    }
    if (pieces.empty())
        return;
    // One SGR sequence for all of it where every piece is a plain SGR.
    std::string parameters;
    // A reset whose string gave no SGR parameters rules out merging, and the pieces are then sent
    // one after another.
    bool plain = !reset || !resetParameters_.empty();
    for (const std::string* piece : pieces) {
        if (!plain)
            break;
        // The reset is recognised by its address and uses the parameters prepared without its
        // character set switches.
        const auto own = piece == &strings_.resetAttributes ? std::optional(resetParameters_)
                                                            : sgrParameters(*piece);
        if (!own) {
            plain = false;
            break;
        }
        parameters += (parameters.empty() ? "" : ";") + *own;
    }
    if (plain) {
        out += "\033[" + parameters + "m";
    } else {
        for (const std::string* piece : pieces)
            out += *piece;
        // Only the whole reset string carries those switches. The merged sequence leaves them out,
        // so line drawing then stays as it was.
        if (reset && endsLineDrawing(strings_.resetAttributes))
            state.lineDrawing = false;
    }
    state.fg = fg;
    state.bg = bg;
    state.attributes = reset ? look.attributes : state.attributes | added;
    state.attributesKnown = true;
}

// Builds the moves the terminal offers for this step and sends the one with the fewest bytes. The
// absolute address comes first and is replaced only by a strictly shorter candidate; an empty
// string means that a move is not available.
void ScreenWriter::moveTo(State& state, std::string& out, int row, int col) const {
    // A pending wrap counts as not being there, even in the right column: the next character would
    // land on the following row.
    if (state.placed && !state.pendingWrap && state.row == row && state.col == col)
        return;
    std::string best = withParameters(strings_.cursorAddress, row, col);
    const auto consider = [&best](std::string candidate) {
        if (!candidate.empty() && (best.empty() || candidate.size() < best.size()))
            best = std::move(candidate);
    };
    if (row == 0 && col == 0)
        consider(strings_.cursorHome);
    const std::string& cr = strings_.carriageReturn;
    // n columns right; empty when the terminal cannot say it.
    const auto rightBy = [&](int n) {
        return n == 1 && !strings_.rightOne.empty() ? strings_.rightOne
                                                    : withParameters(strings_.right, n);
    };
    // A move that starts with `lead` and then goes `n` columns right, when it can.
    const auto thenRight = [&](const std::string& lead, int n) {
        if (lead.empty())
            return std::string();
        // With nothing to move, the lead stands alone; a count of 0 would be taken as 1 by ANSI
        // cursor moves.
        if (n == 0)
            return lead;
        const std::string right = rightBy(n);
        return right.empty() ? std::string() : lead + right;
    };
    if (state.placed) {
        // Steps counted from the present column are left out while a wrap is pending; a column
        // address or a carriage return does not depend on that column.
        const bool relative = !state.pendingWrap;
        if (state.row == row) {
            consider(withParameters(strings_.columnAddress, col));
            consider(thenRight(cr, col));
            if (relative && col > state.col)
                consider(rightBy(col - state.col));
            if (relative && col < state.col) {
                const int n = state.col - col;
                consider(withParameters(strings_.left, n));
                // Several single steps can beat one move with a count: two backspaces take 2
                // bytes, while \033[2D takes 4.
                if (!strings_.leftOne.empty())
                    consider(repeated(strings_.leftOne, n));
            }
        } else {
            if (relative && state.col == col) {
                consider(withParameters(strings_.rowAddress, row));
                consider(row > state.row ? withParameters(strings_.down, row - state.row)
                                         : withParameters(strings_.up, state.row - row));
            }
            // CR then line feed: column 1 of the next row, whether or not the terminal adds a
            // CR to the line feed itself.
            if (row == state.row + 1 && !cr.empty() && !strings_.cursorDown.empty())
                consider(thenRight(cr + strings_.cursorDown, col));
        }
    }
    out += best;
    state.row = row;
    state.col = col;
    state.placed = true;
    state.pendingWrap = false;
}

// Writes the changed cells from col on (up to end) that are the same as the first, in the
// cheapest way: one by one, as one character repeated, or as blanks erased. A repeat or an
// erase may go on over equal cells that did not change; how many cells it covered.
int ScreenWriter::putStretch(State& state, std::string& out, const Screen& wanted, int row, int col,
                             int end) const {
    const int cols = std::min(Screen::kCols, cols_);
    const Cell& cell = wanted.at(row + 1, col + 1);
    int same = 1;
    // Counts equal cells to the end of the row, past the changed run. With col 10, end 14 and
    // equal cells up to column 19, same is 10 and needed is 4: writing singly covers 4 cells,
    // while an erase may cover all 10.
    while (col + same < cols && wanted.at(row + 1, col + same + 1) == cell)
        ++same;
    const int needed = std::min(same, end - col);
    if (!(state.placed && !state.pendingWrap && state.row == row && state.col == col))
        moveTo(state, out, row, col);
    // The bottom right cell needs the margin handling of putCell, so a stretch that reaches it is
    // written one cell at a time.
    const bool touchesCorner = row == rows_ - 1 && col + same >= cols_;
    if (same < 3 || touchesCorner) {
        putCell(state, out, cell, row, col);
        return 1;
    }
    // Sent once, before the state is copied, so that the candidates below start from the same look
    // and compare only their own bytes.
    applyLook(state, out, lookOf(cell));
    State chosen = state;
    std::string best;
    for (int c = col; c < col + needed; ++c)
        putCell(chosen, best, cell, row, c);
    int covered = needed;
    // Rounded up: 13 bytes for 4 cells count as 4 bytes each.
    const std::size_t perCell = (best.size() + needed - 1) / static_cast<std::size_t>(needed);
    // A repeat that ends next to the last column leaves some emulators (libvterm) about to
    // wrap at the next character: repeats stop short of it.
    const int repeatable = std::min(same, cols_ - 2 - col);
    // Outside UTF-8 only codes below 128 are repeated; the others may need line drawing or a
    // fallback character.
    if (canRepeat_ && repeatable >= 3 && (utf8_ || cell.ch < 128)) {
        State repeated = state;
        std::string bytes;
        putCell(repeated, bytes, cell, row, col);
        // putCell has already written the first character, so the count is one less: 20 equal
        // ASCII characters take 6 bytes, the character and \033[19b.
        bytes += "\033[" + std::to_string(repeatable - 1) + "b";
        // Set by hand, since putCell moved the recorded column by only one.
        repeated.col = col + repeatable;
        // Changed cells that the repeat cannot reach still have to be paid for. With 80 equal
        // changed cells in 80 columns the repeat stops at 78, and the last 2 are added at the cost
        // per cell.
        const std::size_t rest = needed > repeatable ? (needed - repeatable) * perCell : 0;
        if (bytes.size() + rest < best.size()) {
            best = std::move(bytes);
            chosen = repeated;
            covered = repeatable;
        }
    }
    // Erased cells take the background but not always the attributes: plain blanks only.
    const bool blank = (cell.ch == ' ' || cell.ch == 0) && lookOf(cell).attributes == 0;
    if (blank && strings_.eraseKeepsBackground && !strings_.eraseCharacters.empty()) {
        // The cursor stays where the erasing starts; what follows moves on from there.
        std::string bytes = withParameters(strings_.eraseCharacters, same);
        // An erase leaves the cursor at its start, so the move past the erased cells is charged to
        // it when more of the changed run follows.
        std::size_t moveOn = 0;
        if (col + same < end) {
            State moved = state;
            std::string move;
            moveTo(moved, move, row, col + same);
            moveOn = move.size();
        }
        if (!bytes.empty() && bytes.size() + moveOn < best.size()) {
            best = std::move(bytes);
            // The state before the erase still holds, as the cursor has not moved; a later moveTo
            // closes the distance.
            chosen = state;
            covered = same;
        }
    }
    out += best;
    state = chosen;
    return covered;
}

// Writes one cell and records where the cursor ends up. Except in the corner case, which moves by
// itself, the cursor must already be at row and col: the row is not set here.
void ScreenWriter::putCell(State& state, std::string& out, const Cell& cell, int row,
                           int col) const {
    const bool lastColumn = col == cols_ - 1;
    const bool corner = lastColumn && row == rows_ - 1;
    // A terminal that defers its wrap can take the last cell like any other, since it does not
    // scroll until a further character arrives.
    if (corner && strings_.autoMargins && !strings_.wrapIsDeferred) {
        // Writing the last cell would scroll the whole terminal: only with margins off.
        if (strings_.autoMarginsOff.empty() || strings_.autoMarginsOn.empty())
            return;
        moveTo(state, out, row, col);
        applyLook(state, out, lookOf(cell));
        out += strings_.autoMarginsOff;
        appendGlyph(state, out, cell.ch);
        out += strings_.autoMarginsOn;
        // Where the cursor stands after the margin switches is not assumed, so the next move is
        // absolute.
        state.placed = false;
        return;
    }
    applyLook(state, out, lookOf(cell));
    appendGlyph(state, out, cell.ch);
    if (!lastColumn) {
        // At the right edge there are three outcomes: a deferred wrap leaves the cursor waiting in
        // the last column, an immediate one puts it at the start of the next row, and without
        // automatic margins it stays where it is.
        state.col = col + 1;
    } else if (strings_.wrapIsDeferred) {
        state.pendingWrap = true;
    } else if (strings_.autoMargins) {
        state.row = row + 1;
        state.col = 0;
    }
}

// Appends the bytes for one PC character. Outside UTF-8 the state records whether line drawing is
// on, so that neighbouring line glyphs share one switch.
void ScreenWriter::appendGlyph(State& state, std::string& out, std::uint8_t code) const {
    const char32_t glyph = cp437::glyphOf(code);
    if (utf8_) {
        cp437::appendUtf8(out, glyph);
        return;
    }
    // Outside UTF-8: line glyphs where the terminal has them, then the locale's own
    // character, then ASCII.
    const bool special = glyph >= 128 || code < 32;
    const cp437::Fallback fallback = cp437::fallbackOf(code);
    const std::string& pairs = strings_.lineDrawingPairs;
    std::size_t at = std::string::npos;
    if (special && fallback.acs != 0 && !strings_.startLineDrawing.empty())
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == fallback.acs) {
                // The pairs hold a line drawing name followed by the byte this terminal uses for
                // it, hence at + 1 below. A lone last byte is never read as a pair.
                at = i;
                break;
            }
    if (at != std::string::npos) {
        if (!state.lineDrawing)
            out += strings_.startLineDrawing;
        state.lineDrawing = true;
        out += pairs[at + 1];
        return;
    }
    // Ordinary characters sent while line drawing is on would come out as line glyphs, so it is
    // switched off first.
    if (state.lineDrawing)
        out += strings_.endLineDrawing;
    state.lineDrawing = false;
    if (!special) {
        out += static_cast<char>(glyph);
        return;
    }
    std::array<char, MB_LEN_MAX> bytes{};
    std::mbstate_t shift{};
    const std::size_t length = std::wcrtomb(bytes.data(), static_cast<wchar_t>(glyph), &shift);
    if (length != static_cast<std::size_t>(-1))
        out.append(bytes.data(), length);
    else
        out += fallback.ascii;
}

// Sends nothing when the mode is already in force. Mode 2 falls back to the normal cursor on
// terminals without a block one, but is still recorded as 2.
void ScreenWriter::setCursorMode(std::string& out, int mode) {
    if (mode == cursorMode_)
        return;
    if (mode == 0) {
        out += strings_.hideCursor;
    } else if (mode == 1 || strings_.blockCursor.empty()) {
        out += strings_.showCursor;
    } else {
        // Some terminals' block cursor (tmux, screen) does not show a hidden cursor again.
        if (cursorMode_ != 1 && strings_.blockCursor.find("25h") == std::string::npos)
            out += strings_.showCursor;
        out += strings_.blockCursor;
    }
    cursorMode_ = mode;
}

// Updates only the line drawing flag, not the recorded attributes or colours; its callers end with
// forgetTerminal, which discards those.
std::string ScreenWriter::normalAttributes(State& state) const {
    std::string out;
    if (state.lineDrawing)
        out += strings_.endLineDrawing;
    out += strings_.resetAttributes;
    state.lineDrawing = false;
    return out;
}

std::string ScreenWriter::message(std::string_view text) {
    std::string out = normalAttributes(state_);
    out += strings_.clearScreen;
    // Cut to the terminal's width so that it stays on one row; a negative width would turn into a
    // huge length without the max.
    out += text.substr(0, static_cast<std::size_t>(std::max(cols_, 0)));
    setCursorMode(out, 0);
    // The cursor is known to be hidden although the picture is not known, so its mode is kept
    // across forgetTerminal and the next update does not hide it again needlessly.
    const int mode = cursorMode_;
    forgetTerminal();
    cursorMode_ = mode;
    return out;
}

// Leaves the terminal with plain attributes and a visible cursor at the top left, then forgets it,
// so that a later update draws the whole screen again.
std::string ScreenWriter::finish() {
    std::string out = normalAttributes(state_);
    setCursorMode(out, 1);
    moveTo(state_, out, 0, 0);
    forgetTerminal();
    return out;
}

}  // namespace sumcraft
