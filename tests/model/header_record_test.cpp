/*
 * Checks how the bytes of a header file are cut into records of 70 and how edited text becomes one
 * such record, using prefixes of a generated file that end inside a record as well as between two.
 */
#include "model/header_record.h"
#include "support/line_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumcraft {

namespace {

// `count` records "Header 1", "Header 2" ..., each ending in a character of its own.
std::string headerFileOf(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
        std::string record = recordOf("Header " + std::to_string(n));
        // A last byte that differs from record to record makes a cut at the wrong place show up,
        // where equal padding could hide it.
        record.back() = static_cast<char>('A' + n);
        file += record;
    }
    return file;
}

TEST(HeaderRecords, WholeRecordsOnlyAtMostTwenty) {
    const struct {
        std::size_t bytes;
        std::size_t records;
    } cases[] = {{0, 0}, {69, 0}, {70, 1}, {139, 1}, {140, 2}, {20 * 70, 20}, {25 * 70 + 3, 20}};
    // A record that is cut short is dropped, so 139 bytes give one record, and 25 whole records
    // with 3 bytes over give twenty.
    for (const auto& c : cases) {
        const std::string bytes = headerFileOf(30).substr(0, c.bytes);
        const std::vector<HeaderRecord> records = splitHeaderRecords(bytes);
        ASSERT_EQ(records.size(), c.records) << c.bytes << " bytes";
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i], bytes.substr(i * 70, 70));
    }
}

TEST(HeaderRecords, EditedTextBecomesSeventyBytesAndBlankBecomesBlankHeader) {
    // Leading blanks are kept, while text of 71 characters loses its last one.
    const struct {
        std::string text;
        std::string record;
    } cases[] = {
        {"", recordOf(" Blank header")},
        {std::string(70, ' '), recordOf(" Blank header")},
        {"Class 4B", recordOf("Class 4B")},
        {"  Class 4B  ", recordOf("  Class 4B")},
        {"@DATE----|", recordOf("@DATE----|")},
        {std::string(69, 'a') + "bc", std::string(69, 'a') + "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headerRecordOf(c.text), c.record) << '"' << c.text << '"';
}

}  // namespace

}  // namespace sumcraft
