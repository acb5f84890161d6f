/*
 * Checks how the formats table is read from SUMCRFT1.DAT and written back, together with the
 * messages shown on row 25 meanwhile. The tests put a file of encoded records into the folder,
 * load it into the shared formats state, change that state by hand where needed and call the
 * rewrite. The table has to be loaded before it is rewritten, because the rewrite writes what the
 * state holds.
 */
#include "screens/formats/formats_table_io.h"

#include <filesystem>
#include <string>

#include "model/worksheet_format.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// 34 + 11 + 35 = 80 characters, so a comparison also proves that the rest of row 25 was blanked.
const std::string kPleaseWait = std::string(34, ' ') + "PLEASE WAIT" + std::string(35, ' ');

// A file of `count` records of the same shape, under the names F1, F2 ...
std::string formatsFileOf(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
        WorksheetFormat format;
        format.formatName = "F" + std::to_string(n);
        format.problemType = ProblemType::Addition;
        const FormatRecord record = encodeFormat(format);
        file.append(record.begin(), record.end());
    }
    return file;
}

class FormatsTableIoTest : public ScreenTest {
  protected:
    TempFolder folder;
};

// No file is written first: a missing formats file still counts as a finished load, and the table
// is marked as loaded.
TEST_F(FormatsTableIoTest, LoadShowsPleaseWait) {
    EXPECT_EQ(loadFormatsTable(program), StepOutcome::Done);
    EXPECT_TRUE(formats.formatsLoaded);
    expectText(25, 1, kPleaseWait);
    EXPECT_EQ(colorsAt(25, 40), (ColorPair{1, 3}));
}

// Records past the hundredth are left out of the table, and the user is told so, as the
// formats' other short messages tell: on row 25, until two seconds pass or a key comes.
TEST_F(FormatsTableIoTest, AFileOfMoreThanAHundredFormatsIsSaidSo) {
    folder.writeFile("SUMCRFT1.DAT", formatsFileOf(150));
    // The script holds no key but a wait up to 9:05:02 on the virtual clock. The check of
    // keysLeft() at the end shows that the note stayed until that wait was used up.
    terminal.idleUntil({2026, 12, 21, 9, 5, 2, 0.0});
    EXPECT_EQ(loadFormatsTable(program), StepOutcome::Done);
    EXPECT_EQ(formats.formatCount, 100);
    const std::string note =
        " SUMCRFT1.DAT holds 150 formats: 100 are used, the rest left as "
        "they are ";
    // The note has 73 characters, and 3 + 73 + 4 = 80. The margins keep the bar's colours and the
    // note has its own, hence the two colour checks at columns 1 and 4.
    EXPECT_EQ(textAt(25, 1, 80), std::string(3, ' ') + note + std::string(4, ' '));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
    EXPECT_EQ(colorsAt(25, 4), (ColorPair{7, 4}));
    EXPECT_EQ(terminal.keysLeft(), 0u) << "the two seconds were waited";
}

TEST_F(FormatsTableIoTest, RewriteShowsPleaseWaitAndClearsThePendingRewrite) {
    const std::string file = formatsFileOf(3);
    folder.writeFile("SUMCRFT1.DAT", file);
    loadFormatsTable(program);
    formats.pendingRewrite = PendingRewrite::OnLeavingList;
    // Overwrites the message left by the load; otherwise the checks below would pass even if the
    // rewrite showed nothing.
    console.writeAt(25, 1, std::string(80, '#'), ColorPair{4, 0});
    EXPECT_EQ(rewriteFormatsTable(program), FileChange::Made);
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::None);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
    expectText(25, 1, kPleaseWait);
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{1, 3}));
    EXPECT_EQ(colorsAt(25, 40), (ColorPair{1, 3}));
}

TEST_F(FormatsTableIoTest, AbandonedRewriteKeepsThePendingRewrite) {
    const std::string file = formatsFileOf(3);
    folder.writeFile("SUMCRFT1.DAT", file);
    loadFormatsTable(program);
    // Slots count from 1, so this makes a fourth format out of the first. The table now differs
    // from the three-record file, and a rewrite that got through would show in the file.
    formats.slots[4] = formats.slots[1];
    formats.formatCount = 4;
    formats.pendingRewrite = PendingRewrite::Now;
    // A directory named TEMP.DAT keeps the scratch file from being created, so the rewrite fails
    // before it touches SUMCRFT1.DAT.
    std::filesystem::create_directory(folder.path() / "TEMP.DAT");
    press(keys::kEsc);
    EXPECT_EQ(rewriteFormatsTable(program), FileChange::NotMade);
    // The request has to outlive the failure, and so does the changed table: together they are
    // what a later rewrite needs.
    EXPECT_EQ(formats.pendingRewrite, PendingRewrite::Now);
    EXPECT_EQ(formats.formatCount, 4);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), file);
}

}  // namespace

}  // namespace sumcraft
