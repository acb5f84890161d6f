/*
 * Checks the byte layout of a stored worksheet format and the functions that write and read it. A
 * record starts with two blank-padded texts, followed by 16-bit little-endian integers with
 * reserved bytes between them. The tests encode a sample, inspect it through textAt and integerAt,
 * and decode it again. Settings and name are written into an existing record by separate calls, so
 * a full update needs both, and neither may disturb the reserved bytes.
 */
#include "model/worksheet_format.h"
#include "support/sample_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace sumcraft {

namespace {

// A two-digit division: divisor 1 to 9, dividend 1 to 99, remainders allowed.
WorksheetFormat divisionExample() {
    return named(editedSettings(ProblemType::Division, 1, {1, 9}, {1, 99}, 7, 12), "Long division");
}

// Returns the field with its padding, so the tests can see the blanks that decoding trims.
std::string textAt(const FormatRecord& record, std::size_t offset, std::size_t width) {
    return std::string(record.begin() + static_cast<std::ptrdiff_t>(offset),
                       record.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

int integerAt(const FormatRecord& record, std::size_t offset) {
    // Puts the value together from single bytes, low byte first, so neither the host's byte order
    // nor the odd offsets matter. The cast restores the sign: 0xFE, 0xFF becomes 0xFFFE, which is
    // -2.
    return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

// Bytes 45 and 46 were reserved too; they hold the regrouping choice now.
constexpr std::array<std::size_t, 10> kReservedBytes = {47, 48, 49, 50, 63, 64, 65, 66, 69, 70};

}  // namespace

TEST(DigitCount, CountsDecimalDigitsWithZeroAsOne) {
    struct Case {
        int value;
        int digits;
    };
    // The values sit on both sides of each power of ten up to 1000. A minus sign is not a digit,
    // so -250 counts as 3.
    for (const Case c : {Case{0, 1},
                         {9, 1},
                         {10, 2},
                         {99, 2},
                         {100, 3},
                         {999, 3},
                         {1000, 4},
                         {9999, 4},
                         {-5, 1},
                         {-250, 3}})
        EXPECT_EQ(digitCount(c.value), c.digits) << c.value;
}

TEST(ProblemTypeNames, MatchExactlyAfterTrimming) {
    EXPECT_EQ(problemTypeFromName("Multiplication"), ProblemType::Multiplication);
    EXPECT_EQ(problemTypeFromName("  Variety    "), ProblemType::Variety);
    EXPECT_FALSE(isProblemType("addition"));
    EXPECT_FALSE(isProblemType("Divisions"));
    EXPECT_FALSE(isProblemType(""));
    // Ties the order of the names to the enumerator values: moving an entry in one without the
    // other fails here.
    for (std::size_t i = 0; i < kProblemTypeNames.size(); ++i)
        EXPECT_EQ(problemTypeName(static_cast<ProblemType>(i)), kProblemTypeNames[i]);
}

TEST(FormatRecord, DivisionExampleLaysOutEveryFieldByteByByte) {
    const FormatRecord record = encodeFormat(divisionExample());
    EXPECT_EQ(textAt(record, 0, 20), "Long division       ");
    EXPECT_EQ(textAt(record, 20, 15), "Division       ");
    struct Field {
        std::size_t offset;
        int value;
    };
    // The three slots follow each other as min and max pairs from offset 51, the last repeating
    // the dividend's 1 to 99. The count at 67 leaves out dividends below their divisor: 99 + 98 +
    // ... + 91 = 855 for divisors 1 to 9.
    for (const Field f : {Field{35, 7},
                          {37, 12},
                          {39, 1},
                          {41, 1},
                          {43, 2},
                          {51, 1},
                          {53, 9},
                          {55, 1},
                          {57, 99},
                          {59, 1},
                          {61, 99},
                          {67, 855}})
        EXPECT_EQ(integerAt(record, f.offset), f.value) << "offset " << f.offset;
    // Little-endian: 855 is 0x0357.
    EXPECT_EQ(record[67], 0x57);
    EXPECT_EQ(record[68], 0x03);
    for (std::size_t offset : kReservedBytes)
        EXPECT_EQ(record[offset], 0) << "reserved byte " << offset;
}

TEST(FormatRecord, RegroupingTakesTheFirstReservedFieldAndLeavesTheOthers) {
    FormatRecord record = encodeFormat(divisionExample());
    EXPECT_EQ(integerAt(record, 45), 0);  // as in every record written before the choice
    EXPECT_EQ(decodeFormat(record).settings.regrouping, Regrouping::Any);
    // Fills the reserved bytes with nonzero values that differ between neighbours, such as 0xAF at
    // 47 and 0xA0 at 48, so that clearing or shifting them would show.
    for (std::size_t offset : kReservedBytes)
        record[offset] = static_cast<std::uint8_t>(0xA0 + offset % 16);
    const FormatRecord before = record;

    WorksheetFormat settings = decodeFormat(record).settings;
    settings.problemType = ProblemType::Subtraction;
    settings.regrouping = Regrouping::EveryProblem;
    writeSettingsInto(record, settings);
    EXPECT_EQ(integerAt(record, 45), 2);
    for (std::size_t offset : kReservedBytes)
        EXPECT_EQ(record[offset], before[offset]) << "reserved byte " << offset;
    EXPECT_EQ(decodeFormat(record).settings, settings);

    // Any value a file holds there comes back as it is, for the check to name.
    record[45] = 0x07;
    // The low byte 0x07 and the high byte 0x01 read as 0x0107, which is no named choice. Decoding
    // does not replace it with a default.
    record[46] = 0x01;
    EXPECT_EQ(static_cast<int>(decodeFormat(record).settings.regrouping), 0x0107);
}

TEST(FormatRecord, TextFieldsAreBlankPaddedOrCut) {
    WorksheetFormat format = divisionExample();
    // Fills all 20 bytes, leaving no room for a blank or a terminator.
    format.formatName = "ExactlyTwentyChars!!";
    format.problemType = ProblemType::Multiplication;
    FormatRecord record = encodeFormat(format);
    EXPECT_EQ(textAt(record, 0, 20), "ExactlyTwentyChars!!");
    EXPECT_EQ(textAt(record, 20, 15), "Multiplication ");
    EXPECT_EQ(record[35], 7);  // the name did not run into the type or beyond

    format.formatName = "A name much longer than twenty";
    record = encodeFormat(format);
    EXPECT_EQ(textAt(record, 0, 20), "A name much longer t");
    EXPECT_EQ(textAt(record, 20, 15), "Multiplication ");
}

TEST(FormatRecord, TwoNumberAdditionStoresOptionZeroAndEqualBottomSlots) {
    WorksheetFormat format;
    format.formatName = "Sums";
    format.problemType = ProblemType::Addition;
    format.acrossCount = 10;
    format.downCount = 11;
    format.topDigits = 2;
    format.bottomDigits = 2;
    // Slot 2 repeats the bottom's range from slot 3. The decoded settings are compared whole, so
    // leaving them unequal would also have to survive the round trip.
    format.rangeMin = {0, 0, 5, 5};
    format.rangeMax = {0, 99, 50, 50};
    format.uniqueCount = 1001;
    const FormatRecord record = encodeFormat(format);
    EXPECT_EQ(integerAt(record, 41), 0);
    EXPECT_EQ(integerAt(record, 55), integerAt(record, 59));
    EXPECT_EQ(integerAt(record, 57), integerAt(record, 61));
    EXPECT_EQ(decodeFormat(record).settings, format);
}

TEST(FormatRecord, DecodingTrimsTextsAndReadsSignedIntegers) {
    FormatRecord record = encodeFormat(divisionExample());
    const std::string paddedName = "  Spaced name       ";
    // The text is exactly 20 characters long, so the copy replaces the whole name and stops before
    // the type.
    std::copy(paddedName.begin(), paddedName.end(), record.begin());
    record[35] = 0xFE;  // -2
    record[36] = 0xFF;
    const WorksheetFormat decoded = decodeFormat(record).settings;
    EXPECT_EQ(decoded.formatName, "Spaced name");
    EXPECT_EQ(decoded.problemType, ProblemType::Division);
    EXPECT_EQ(decoded.acrossCount, -2);
}

TEST(FormatRecord, RecordFromAFileGoesBackUnchangedAndKeepsReservedBytes) {
    FormatRecord fromFile = encodeFormat(divisionExample());
    for (std::size_t offset : kReservedBytes)
        fromFile[offset] = static_cast<std::uint8_t>(0xA0 + offset % 16);

    FormatRecord rewritten = fromFile;
    // Writing back what was just decoded must change no byte, reserved ones included. The name
    // needs its own call, as the settings do not carry it into the record.
    writeSettingsInto(rewritten, decodeFormat(rewritten).settings);
    writeNameInto(rewritten, decodeFormat(rewritten).settings.formatName);
    EXPECT_EQ(rewritten, fromFile);

    WorksheetFormat changed = decodeFormat(fromFile).settings;
    changed.downCount = 3;
    changed.formatName = "Renamed";
    writeSettingsInto(rewritten, changed);
    EXPECT_EQ(textAt(rewritten, 0, 20), textAt(fromFile, 0, 20));  // settings leave the name
    EXPECT_EQ(integerAt(rewritten, 37), 3);
    writeNameInto(rewritten, "Renamed");
    EXPECT_EQ(textAt(rewritten, 0, 20), "Renamed             ");
    for (std::size_t offset : kReservedBytes)
        EXPECT_EQ(rewritten[offset], fromFile[offset]) << "reserved byte " << offset;
    // Equal only now that both calls have been made, since the new name was still missing after
    // the settings were written.
    EXPECT_EQ(decodeFormat(rewritten).settings, changed);
}

}  // namespace sumcraft
