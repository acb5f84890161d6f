/*
 * Checks the header list through slots numbered from 1, which cover the records and one more slot
 * for adding, until twenty records leave no room for it. listOf builds lists of H1, H2 and so on
 * for the tests. Saving and making active are judged by the record vectors they return, as the
 * lists here are const.
 */
#include "model/header_list.h"
#include "support/line_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumcraft {

namespace {

HeaderList listOf(int count) {
    HeaderList list;
    for (int n = 1; n <= count; ++n)
        list.records.push_back(recordOf("H" + std::to_string(n)));
    return list;
}

TEST(HeaderListTest, SlotsAreTheRecordsAndAnAddNewSlotUpToTwenty) {
    const struct {
        int records;
        int slots;
        bool full;
    } cases[] = {{0, 1, false}, {1, 2, false}, {19, 20, false}, {20, 20, true}};
    for (const auto& c : cases) {
        const HeaderList list = listOf(c.records);
        EXPECT_EQ(list.slotCount(), c.slots) << c.records << " records";
        EXPECT_EQ(list.full(), c.full) << c.records << " records";
        // The last slot reads as the blank header while there is room, as slot 20 does with 19
        // records, but as H20 once the list is full.
        EXPECT_EQ(list.slotText(c.slots), c.full ? recordOf("H20") : recordOf(" Blank header"));
    }
}

TEST(HeaderListTest, MovingWrapsAtBothEnds) {
    const struct {
        int records;
        int slot;
        int previous;
        int next;
    } cases[] = {{0, 1, 1, 1}, {3, 1, 4, 2}, {3, 4, 3, 1}, {20, 1, 20, 2}, {20, 20, 19, 1}};
    // With three records, slot 1 goes back to the add-new slot 4; with twenty there is no such
    // slot, so it goes back to record 20.
    for (const auto& c : cases) {
        const HeaderList list = listOf(c.records);
        EXPECT_EQ(list.previous(c.slot), c.previous) << c.records << "/" << c.slot;
        EXPECT_EQ(list.next(c.slot), c.next) << c.records << "/" << c.slot;
    }
}

TEST(HeaderListTest, SavingChangesOneRecordOrAddsTheNewSlotLast) {
    const HeaderList list = listOf(3);
    EXPECT_EQ(list.withSaved(2, "New"),
              (std::vector<HeaderRecord>{recordOf("H1"), recordOf("New"), recordOf("H3")}));
    EXPECT_EQ(list.withSaved(4, "New"),
              (std::vector<HeaderRecord>{recordOf("H1"), recordOf("H2"), recordOf("H3"),
                                         recordOf("New")}));
    EXPECT_EQ(listOf(0).withSaved(1, "   "), std::vector<HeaderRecord>{recordOf(" Blank header")});
}

TEST(HeaderListTest, MakingActiveExchangesWithRecordOne) {
    const HeaderList list = listOf(4);
    EXPECT_EQ(list.withActive(4), (std::vector<HeaderRecord>{recordOf("H4"), recordOf("H2"),
                                                             recordOf("H3"), recordOf("H1")}));
    // Slot 5 is the add-new slot of four records, so the blank header comes first, H1 moves to the
    // end and the list grows to five.
    EXPECT_EQ(list.withActive(5),
              (std::vector<HeaderRecord>{recordOf(" Blank header"), recordOf("H2"), recordOf("H3"),
                                         recordOf("H4"), recordOf("H1")}));
}

}  // namespace

}  // namespace sumcraft
