/*
 * Checks how pairs of foreground and background colours turn into attributes for a screen without
 * colours. What matters is contrast: a highlighted or framed part must not get the same attributes
 * as what lies around it. The later tests fix exact values, first for the plain pairs and then for
 * pairs without a role of their own.
 */
#include "base/monochrome.h"

#include <gtest/gtest.h>

#include <array>

namespace sumcraft {

namespace {

struct Pair {
    std::uint8_t fg;
    std::uint8_t bg;
};

// Each role the colours pick out, beside what it stands on.
struct Distinct {
    const char* what;
    Pair shown;
    Pair surroundings;
};

TEST(Monochrome, WhatTheColoursPickOutStaysDistinctFromItsSurroundings) {
    // Only inequality is asked. A pair in several rows must differ from each of its neighbours:
    // {7, 4} stands on {0, 3} and also on {7, 1}.
    constexpr std::array cases{
        Distinct{"highlighted menu entry on the bar", {7, 4}, {0, 3}},
        Distinct{"highlighted pick-list item among the items", {7, 4}, {0, 3}},
        Distinct{"hot letter among the items", {4, 3}, {0, 3}},
        Distinct{"hot letter of the highlighted item", {0, 4}, {7, 4}},
        Distinct{"error message on the hint bar", {7, 4}, {7, 1}},
        Distinct{"window text on the body", {0, 3}, {0, 7}},
        Distinct{"window frame on the body", {1, 3}, {0, 7}},
        Distinct{"hint bar under the body", {7, 1}, {0, 7}},
        Distinct{"title row above the menu bar", {3, 1}, {0, 3}},
        Distinct{"page indicator on the body", {4, 7}, {0, 7}},
        Distinct{"the calendar's today among its days", {3, 1}, {1, 3}},
        Distinct{"PLEASE WAIT on the hint bar", {1, 3}, {7, 1}},
    };
    for (const Distinct& c : cases)
        EXPECT_NE(monochromeAttributes(c.shown.fg, c.shown.bg),
                  monochromeAttributes(c.surroundings.fg, c.surroundings.bg))
            << c.what;
}

TEST(Monochrome, TheBodyAndTheEndScreenArePlain) {
    // Since {0, 7} gives 0, whatever stands on the body above needs at least one attribute.
    EXPECT_EQ(monochromeAttributes(0, 7), 0);
    EXPECT_EQ(monochromeAttributes(7, 0), 0);
}

TEST(Monochrome, PairsWithoutARoleFollowTheirBackground) {
    EXPECT_EQ(monochromeAttributes(2, 3), attribute::kReverse);
    // Attributes are flags that combine: background 3 gives the reverse, and foreground 14 adds
    // bold.
    EXPECT_EQ(monochromeAttributes(14, 3), attribute::kReverse | attribute::kBold);
    EXPECT_EQ(monochromeAttributes(8, 7), attribute::kDim);
    EXPECT_EQ(monochromeAttributes(5, 4), attribute::kBold);
}

}  // namespace

}  // namespace sumcraft
