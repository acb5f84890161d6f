#include "base/cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sumcraft {

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
    // insert().second is false for a character already seen, so two codes sharing one character
    // fail here, before the way back could become ambiguous.
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        const char32_t codePoint = cp437::toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(codePoint).second) << "code " << code << " shares its glyph";
        const auto back = cp437::fromUnicode(codePoint);
        // An assertion that ends the test, because reading an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(back.has_value()) << "code " << code;
        EXPECT_EQ(*back, code);
    }
}

TEST(Cp437, GlyphsTheProgramDrawsAreThePcOnes) {
    struct Case {
        std::uint8_t code;
        char32_t glyph;
    };
    // Codes below 32 and 127 must draw their pictures, not act as controls. Code 0 draws a plain
    // blank, and 255 the no-break space.
    constexpr std::array cases{
        Case{0, U' '},   Case{1, U'☺'},        Case{17, U'◄'},  Case{24, U'↑'},  Case{25, U'↓'},
        Case{26, U'→'},  Case{27, U'←'},       Case{31, U'▼'},  Case{65, U'A'},  Case{127, U'⌂'},
        Case{176, U'░'}, Case{179, U'│'},      Case{180, U'┤'}, Case{185, U'╣'}, Case{186, U'║'},
        Case{187, U'╗'}, Case{188, U'╝'},      Case{191, U'┐'}, Case{192, U'└'}, Case{195, U'├'},
        Case{196, U'─'}, Case{200, U'╚'},      Case{201, U'╔'}, Case{204, U'╠'}, Case{205, U'═'},
        Case{217, U'┘'}, Case{218, U'┌'},      Case{219, U'█'}, Case{246, U'÷'}, Case{249, U'∙'},
        Case{250, U'·'}, Case{255, U'\u00A0'},
    };
    // int{...} makes the message show the code as a number; a std::uint8_t would print as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(cp437::glyphOf(c.code), c.glyph) << "code " << int{c.code};
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
    EXPECT_FALSE(cp437::fromUnicode(U'€').has_value());
    // U+0085 is a control character in Unicode. Its number would fit in a byte, but that does not
    // make it code 0x85: numbers from 128 up must go through the table.
    EXPECT_FALSE(cp437::fromUnicode(0x0085).has_value());
    EXPECT_FALSE(cp437::fromUnicode(U'╭').has_value());
}

TEST(Cp437, AnotherProgramsUtf8MessageIsShownInTheCodePage) {
    struct Case {
        std::string_view utf8;
        std::string_view codes;
    };
    const Case cases[] = {
        {"queue office stopped: Out of paper", "queue office stopped: Out of paper"},
        {"Imprimante arr\u00eat\u00e9e \u00ab bac 2 \u00bb",
         "Imprimante arr\x88t\x82"
         "e \xae bac 2 \xaf"},
        {"\u65e5\u672c \u20ac5", "?? ?5"},   // characters the code page lacks
        {"line\tend\n", "line end "},        // control characters
        {"bad \xff\xc3 end", "bad ?? end"},  // bytes that are no UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437::fromUtf8Loosely(c.utf8), c.codes) << c.utf8;
}

TEST(Cp437, TextGoesToUtf8AndBackWithoutControlBytes) {
    std::string codes;
    // Starts at 1: code 0 turns into a blank and would come back as 32, so it cannot make the
    // round trip.
    for (int code = 1; code < 256; ++code)
        codes += static_cast<char>(code);
    const std::string text = cp437::toUtf8(codes);
    // Where char is signed, the bytes of multi-byte characters are negative; c >= 0 keeps them
    // from counting as controls.
    EXPECT_EQ(std::count_if(text.begin(), text.end(),
                            [](char c) { return c >= 0 && (c < 32 || c == 127); }),
              0);
    EXPECT_EQ(cp437::fromUtf8(text), codes);
    // The length 7 carries the zero byte into the string; it comes out as the second of the two
    // blanks.
    EXPECT_EQ(cp437::toUtf8(std::string("Caf\x82 \0x", 7)), "Caf\u00E9  x");
    EXPECT_EQ(cp437::fromUtf8("Caf\u00E9 4\u00F7"), std::optional<std::string>("Caf\x82 4\xF6"));
}

TEST(Cp437, TextThatIsNoUtf8OrOutsideTheCodePageHasNoCodes) {
    // One bad spot rejects the whole text: Latin-1 bytes, a cut-off sequence, a stray continuation
    // byte, a character the page lacks, a zero byte and a control. The byte 1 is refused although
    // code 1 has a glyph, since that glyph has a Unicode character of its own.
    for (const std::string_view text :
         {std::string_view("\xE9t\xE9"), std::string_view("\xC3"), std::string_view("a\x80"),
          std::string_view("\u20AC5"), std::string_view("a\0b", 3), std::string_view("\x01")})
        EXPECT_EQ(cp437::fromUtf8(text), std::nullopt) << text;
}

TEST(Cp437, FallbacksDrawFramesWithLineGlyphsOrPlainAscii) {
    struct Case {
        std::uint8_t code;
        char acs;
        char ascii;
    };
    // The letters are those terminfo uses for the alternate character set, such as 'l' for the
    // upper left corner; 0 means there is none. Double lines share the letters of single ones (205
    // and 196 are both 'q') and differ only in ASCII, '=' against '-'.
    constexpr std::array cases{
        Case{218, 'l', '+'}, Case{191, 'k', '+'}, Case{192, 'm', '+'}, Case{217, 'j', '+'},
        Case{196, 'q', '-'}, Case{179, 'x', '|'}, Case{195, 't', '+'}, Case{180, 'u', '+'},
        Case{205, 'q', '='}, Case{186, 'x', '|'}, Case{219, '0', '#'}, Case{176, 'a', ':'},
        Case{27, ',', '<'},  Case{26, '+', '>'},  Case{24, '-', '^'},  Case{25, '.', 'v'},
        Case{246, 0, '/'},   Case{0, 0, ' '},     Case{'A', 0, 'A'},   Case{'~', 0, '~'},
    };
    for (const Case& c : cases) {
        const cp437::Fallback fallback = cp437::fallbackOf(c.code);
        EXPECT_EQ(fallback.acs, c.acs) << "code " << int{c.code};
        EXPECT_EQ(fallback.ascii, c.ascii) << "code " << int{c.code};
    }
}

TEST(Cp437, EveryCodeHasAPrintableAsciiStandIn) {
    for (int code = 0; code < 256; ++code) {
        const char ascii = cp437::fallbackOf(static_cast<std::uint8_t>(code)).ascii;
        EXPECT_TRUE(ascii >= 32 && ascii < 127) << "code " << code;
    }
}

TEST(Cp437, LettersAboveAsciiAreTheAccentedAndGreekOnes) {
    for (const int code : {128, 129, 130, 154, 160, 164, 165, 225, 224, 234})
        EXPECT_TRUE(cp437::isLetter(static_cast<std::uint8_t>(code))) << code;
    // 65 is an ASCII letter and still refused, because only the letters above ASCII count. 155 and
    // 156 are currency signs lying between accented letters, so a simple range test would fail.
    for (const int code : {65, 155, 156, 171, 176, 179, 196, 219, 246, 248, 255})
        EXPECT_FALSE(cp437::isLetter(static_cast<std::uint8_t>(code))) << code;
}

}  // namespace sumcraft
