/*
 * Checks the page numbers that paging forward, paging back and jumping to a topic lead to in the
 * help pages.
 */
#include "model/help_pages.h"

#include <gtest/gtest.h>

namespace sumcraft {

TEST(HelpPages, PagingForwardGoesOnAndWrapsAfterTheLastPage) {
    struct Case {
        int shown, pageCount, next;
    };
    // A page at or past the stated count goes on to page 1, so 45 of 40 wraps like 40 of 40. A
    // count of 0 switches the wrapping off, and 7 goes on to 8.
    for (const Case c : {Case{1, 3, 2},
                         {2, 3, 3},
                         {3, 3, 1},
                         {19, 40, 20},
                         {20, 40, 21},
                         {39, 40, 40},
                         {40, 40, 1},
                         {45, 40, 1},  // a topic beyond the stated count
                         {1, 1, 1},
                         {7, 0, 8}}) {  // no stated count
        EXPECT_EQ(helpPageAfter(c.shown, c.pageCount), c.next) << c.shown << " of " << c.pageCount;
    }
}

TEST(HelpPages, PagingBackGoesOnePageBackAndLeavesFromPageOne) {
    EXPECT_EQ(helpPageBefore(40), 39);
    EXPECT_EQ(helpPageBefore(21), 20);
    EXPECT_EQ(helpPageBefore(2), 1);
    // The result 0 is no page number but the sign to leave the help.
    EXPECT_EQ(helpPageBefore(1), 0);
}

TEST(HelpPages, ATopicBelowPageOneShowsPageOne) {
    EXPECT_EQ(helpPageSought(0), 1);
    EXPECT_EQ(helpPageSought(-3), 1);
    EXPECT_EQ(helpPageSought(99), 99);
}

}  // namespace sumcraft
