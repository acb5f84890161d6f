#include "base/cp437.h"

#include <array>

namespace sumcraft {

namespace cp437 {
namespace {

// Codes 0..31 and 127 are the glyphs the PC shows for them, not control characters.
constexpr std::array<char32_t, 256> kUnicode = [] {
    std::array<char32_t, 256> table{};
    constexpr std::array<char32_t, 32> low{
        0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
        0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
        0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    constexpr std::array<char32_t, 128> high{
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    // The four steps from here cover 0..31, 32..126, 127 and 128..255, so each code is set exactly
    // once.
    for (std::size_t code = 0; code < 32; ++code)
        table[code] = low[code];
    for (std::size_t code = 32; code < 127; ++code)
        table[code] = static_cast<char32_t>(code);
    table[127] = 0x2302;
    // `high` starts at code 128, hence the shift: code 130 takes high[2], which is U+00E9 (é).
    for (std::size_t code = 128; code < 256; ++code)
        table[code] = high[code - 128];
    return table;
}();

struct FallbackEntry {
    std::uint8_t code;
    Fallback fallback;
};

// The letters are those of the curses alternate character set (ACS_VLINE is 'x' and so on).
constexpr std::array kFallbacks{
    FallbackEntry{0, {0, ' '}},     FallbackEntry{7, {'~', '*'}},   FallbackEntry{4, {'`', '*'}},
    FallbackEntry{16, {'+', '>'}},  FallbackEntry{17, {',', '<'}},  FallbackEntry{24, {'-', '^'}},
    FallbackEntry{25, {'.', 'v'}},  FallbackEntry{26, {'+', '>'}},  FallbackEntry{27, {',', '<'}},
    FallbackEntry{30, {'-', '^'}},  FallbackEntry{31, {'.', 'v'}},  FallbackEntry{156, {'}', 'L'}},
    FallbackEntry{176, {'a', ':'}}, FallbackEntry{177, {'a', '#'}}, FallbackEntry{178, {'a', '#'}},
    FallbackEntry{179, {'x', '|'}}, FallbackEntry{180, {'u', '+'}}, FallbackEntry{181, {'u', '+'}},
    FallbackEntry{182, {'u', '+'}}, FallbackEntry{183, {'k', '+'}}, FallbackEntry{184, {'k', '+'}},
    FallbackEntry{185, {'u', '+'}}, FallbackEntry{186, {'x', '|'}}, FallbackEntry{187, {'k', '+'}},
    FallbackEntry{188, {'j', '+'}}, FallbackEntry{189, {'j', '+'}}, FallbackEntry{190, {'j', '+'}},
    FallbackEntry{191, {'k', '+'}}, FallbackEntry{192, {'m', '+'}}, FallbackEntry{193, {'v', '+'}},
    FallbackEntry{194, {'w', '+'}}, FallbackEntry{195, {'t', '+'}}, FallbackEntry{196, {'q', '-'}},
    FallbackEntry{197, {'n', '+'}}, FallbackEntry{198, {'t', '+'}}, FallbackEntry{199, {'t', '+'}},
    FallbackEntry{200, {'m', '+'}}, FallbackEntry{201, {'l', '+'}}, FallbackEntry{202, {'v', '+'}},
    FallbackEntry{203, {'w', '+'}}, FallbackEntry{204, {'t', '+'}}, FallbackEntry{205, {'q', '='}},
    FallbackEntry{206, {'n', '+'}}, FallbackEntry{207, {'v', '+'}}, FallbackEntry{208, {'v', '+'}},
    FallbackEntry{209, {'w', '+'}}, FallbackEntry{210, {'w', '+'}}, FallbackEntry{211, {'m', '+'}},
    FallbackEntry{212, {'m', '+'}}, FallbackEntry{213, {'l', '+'}}, FallbackEntry{214, {'l', '+'}},
    FallbackEntry{215, {'n', '+'}}, FallbackEntry{216, {'n', '+'}}, FallbackEntry{217, {'j', '+'}},
    FallbackEntry{218, {'l', '+'}}, FallbackEntry{219, {'0', '#'}}, FallbackEntry{220, {'0', '#'}},
    FallbackEntry{221, {'0', '#'}}, FallbackEntry{222, {'0', '#'}}, FallbackEntry{223, {'0', '#'}},
    FallbackEntry{227, {'{', 'p'}}, FallbackEntry{241, {'g', '+'}}, FallbackEntry{242, {'z', '>'}},
    FallbackEntry{243, {'y', '<'}}, FallbackEntry{246, {0, '/'}},   FallbackEntry{248, {'f', 'o'}},
    FallbackEntry{249, {'~', '.'}}, FallbackEntry{250, {'~', '.'}}, FallbackEntry{254, {'0', '#'}},
    FallbackEntry{255, {0, ' '}},
};

}  // namespace

char32_t toUnicode(std::uint8_t code) {
    return kUnicode[code];
}

// Differs from toUnicode only for code 0, which becomes a visible blank instead of U+0000, so
// converted text holds no NUL.
char32_t glyphOf(std::uint8_t code) {
    return code == 0 ? U' ' : kUnicode[code];
}

std::optional<std::uint8_t> fromUnicode(char32_t codePoint) {
    // The counter is wider than a byte on purpose: a std::uint8_t would wrap from 255 to 0 and the
    // loop would never end on an absent character.
    for (std::size_t code = 0; code < kUnicode.size(); ++code)
        if (kUnicode[code] == codePoint)
            return static_cast<std::uint8_t>(code);
    // Control characters such as newline (U+000A) end here too, because codes 1..31 stand for
    // pictures in the table; only U+0000 is found, as code 0.
    return std::nullopt;
}

namespace {

// One character of UTF-8 text: its code point and how many bytes it took.
struct Utf8Character {
    char32_t point;
    std::size_t length;
};

// The character that starts at byte `at`; nothing when the bytes there are no UTF-8.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t at) {
    // The caller keeps `at` below the text's size. The cast matters where char is signed: a byte
    // from 0x80 up would be negative and the shifts below would not match.
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // The length of the character from its lead byte; 0 for a byte that cannot lead one.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Checked before the following bytes are read, so a character cut off by the end of the text
    // never leads to a read past it.
    if (length == 0 || at + length > text.size())
        return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. Each
    // following byte then adds six bits: E2 96 88 goes 0x2, 0x96, 0x2588, the full block of code
    // 219.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<std::uint8_t>(text[at + next]);
        if ((byte >> 6) != 0x2)
            return std::nullopt;
        point = (point << 6) | (byte & 0x3F);
    }
    return Utf8Character{point, length};
}

}  // namespace

std::string fromUtf8Loosely(std::string_view text) {
    std::string codes;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
        if (!character) {
            codes += '?';
            ++at;
            continue;
        }
        at += character->length;
        // Control characters, newline and tab included, become blanks before the search, which
        // also keeps code 0 out of the result.
        if (character->point < 0x20) {
            codes += ' ';
            continue;
        }
        const std::optional<std::uint8_t> code = fromUnicode(character->point);
        codes += code ? static_cast<char>(*code) : '?';
    }
    return codes;
}

// Writes one to three bytes, enough up to U+FFFF; the table's glyphs all lie below that. U+00E9
// becomes C3 A9.
void appendUtf8(std::string& text, char32_t glyph) {
    if (glyph < 0x80) {
        text += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
        text += static_cast<char>(0xC0 | (glyph >> 6));
        text += static_cast<char>(0x80 | (glyph & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (glyph >> 12));
        text += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (glyph & 0x3F));
    }
}

// Code 0 comes out as a space, so converting back yields 32 for it, not 0.
std::string toUtf8(std::string_view codes) {
    std::string text;
    for (const char code : codes)
        appendUtf8(text, glyphOf(static_cast<std::uint8_t>(code)));
    return text;
}

std::optional<std::string> fromUtf8(std::string_view text) {
    std::string codes;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
        if (!character)
            return std::nullopt;
        const std::optional<std::uint8_t> code = fromUnicode(character->point);
        // U+0000 does have a code, 0, but is refused, so a returned string never contains a NUL. A
        // newline is refused as well, having no code; empty text gives an empty string, not a
        // failure.
        if (!code || *code == 0)
            return std::nullopt;
        codes += static_cast<char>(*code);
        at += character->length;
    }
    return codes;
}

// Answers only for the upper half: ASCII letters give false as well.
bool isLetter(std::uint8_t code) {
    if (code < 128)
        return false;
    const char32_t glyph = kUnicode[code];
    // The range takes in ƒ (U+0192) but leaves out the multiplication and division signs that sit
    // among the letters; ª, º and µ lie below it and are named singly. The last line of the
    // function adds ⁿ (U+207F).
    const bool latin = (glyph >= 0xC0 && glyph <= 0x24F && glyph != 0xD7 && glyph != 0xF7) ||
                       glyph == 0xAA || glyph == 0xBA || glyph == 0xB5;
    const bool greek = glyph >= 0x370 && glyph <= 0x3FF;
    return latin || greek || glyph == 0x207F;
}

// Printable ASCII stands for itself, with no alternate letter. The entries are not sorted by code
// (7 comes before 4), so they are scanned in turn; a code without an entry, such as 1 or 128, gets
// a default Fallback.
Fallback fallbackOf(std::uint8_t code) {
    if (code >= 32 && code < 127)
        return {0, static_cast<char>(code)};
    for (const FallbackEntry& entry : kFallbacks)
        if (entry.code == code)
            return entry.fallback;
    return {};
}

}  // namespace cp437

}  // namespace sumcraft
