/*
 * Checks a page's memory of problems, each three numbers: the constructor's flag decides whether
 * the middle one counts in a match, and clear makes the page reusable after add has filled it.
 */
#include "model/problems_on_page.h"

#include <gtest/gtest.h>

namespace sumcraft {

namespace {

TEST(ProblemsOnPage, FindsWhatWasAddedComparingTheMiddleOnlyWhenItShows) {
    ProblemsOnPage twoNumbers(false);
    ProblemsOnPage threeNumbers(true);
    for (ProblemsOnPage* page : {&twoNumbers, &threeNumbers})
        page->add(12, 5, 34);
    EXPECT_TRUE(twoNumbers.contains(12, 5, 34));
    EXPECT_TRUE(twoNumbers.contains(12, 9, 34)) << "a two-number problem's middle never shows";
    EXPECT_TRUE(threeNumbers.contains(12, 5, 34));
    EXPECT_FALSE(threeNumbers.contains(12, 9, 34));
    for (const ProblemsOnPage* page : {&twoNumbers, &threeNumbers}) {
        EXPECT_FALSE(page->contains(34, 5, 12)) << "top and bottom are not interchangeable";
        EXPECT_FALSE(page->contains(0, 0, 0)) << "an empty cell is no problem";
    }
}

TEST(ProblemsOnPage, HoldsMorePagesFullThanItStartsWithAndForgetsThemForANewPage) {
    ProblemsOnPage page(true);
    // Problems that differ in one number only, by steps that share their low bits.
    for (int i = 0; i < 1000; ++i)
        page.add(i % 10 * 1000, i / 10 % 10 * 1000, i / 100 * 1000);
    // Lookups start only after all thousand adds, so early problems must survive later ones; i =
    // 257, for example, is looked up as 7000, 5000, 2000.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(page.contains(i % 10 * 1000, i / 10 % 10 * 1000, i / 100 * 1000)) << i;
    EXPECT_FALSE(page.contains(1, 0, 0));
    EXPECT_FALSE(page.contains(9999, 9999, 9999));
    page.clear();
    // Unlike in the test above, 0, 0, 0 was really added here (i = 0), so this shows that clear
    // forgets it.
    EXPECT_FALSE(page.contains(0, 0, 0));
    EXPECT_FALSE(page.contains(9000, 9000, 9000));
    page.add(9000, 9000, 9000);
    EXPECT_TRUE(page.contains(9000, 9000, 9000));
}

}  // namespace

}  // namespace sumcraft
