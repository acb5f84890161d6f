/*
 * Checks that a change to the formats file goes through only when it was made on what the file
 * still holds, and that the folder's lock makes a second writer wait. The update tests take a
 * version, may let another writer replace the file, then call updateFormatsFile with that version
 * and a callback that edits the table. They compare the result with the bytes on disk. The last
 * two tests use the lock without an update: its timed wait, and the folder it belongs to.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "platform/file_lock.h"
#include "storage/data_files_lock.h"
#include "storage/formats_file.h"
#include "support/sample_formats.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

// Records are joined with nothing before, between or after them, so the result can be compared
// byte for byte with the file on disk.
std::string fileOf(std::initializer_list<std::string_view> names) {
    std::string file;
    for (std::string_view name : names)
        file += recordBytes(sampleFormat(name));
    return file;
}

// Adds a format of the name at the end of the table.
bool addNamed(FormatsTable& table, std::string_view name) {
    // Slots are counted from 1 and the count is raised first: with one format held, the new one
    // goes to slots[2].
    table.slots[static_cast<std::size_t>(++table.formatCount)] = encodeFormat(sampleFormat(name));
    return true;
}

class FormatsUpdateTest : public ::testing::Test {
  protected:
    // The version of the formats the file holds now, as a front end shows them.
    std::uint64_t seenNow() {
        // A table of its own keeps the fixture's table untouched, so that a test sees there only
        // what updateFormatsFile put in it.
        FormatsTable seen;
        EXPECT_EQ(readFormatsFile(faults, seen), StepOutcome::Done);
        return seen.fileVersion;
    }
    std::string file() const { return folder.readFile("SUMCRFT1.DAT"); }

    TempFolder folder;
    ScriptedFaults faults;
    FormatsTable table;
};

TEST_F(FormatsUpdateTest, AChangeOnTheFileAsItIsIsWrittenAndGivesTheNewVersion) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({"First"}));
    const std::uint64_t seen = seenNow();
    EXPECT_EQ(updateFormatsFile(faults, seen, table,
                                [](FormatsTable& t) { return addNamed(t, "Second"); }),
              FormatsUpdate::Written);
    EXPECT_EQ(file(), fileOf({"First", "Second"}));
    EXPECT_NE(table.fileVersion, seen);
    // The version handed back is that of the bytes just written, so it can serve as the seen
    // version of a next change.
    EXPECT_EQ(table.fileVersion, seenNow());
}

TEST_F(FormatsUpdateTest, AChangeOnAViewTheFileNoLongerHoldsIsRefusedAndNothingWritten) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({"First"}));
    const std::uint64_t seen = seenNow();
    folder.writeFile("SUMCRFT1.DAT", fileOf({"First", "Theirs"}));  // another program's save
    // Shows that the versions are compared before the callback runs: a stale view must not reach
    // the change at all.
    bool changed = false;
    EXPECT_EQ(updateFormatsFile(faults, seen, table,
                                [&](FormatsTable& t) {
                                    changed = true;
                                    return addNamed(t, "Mine");
                                }),
              FormatsUpdate::ChangedElsewhere);
    EXPECT_FALSE(changed);
    EXPECT_EQ(file(), fileOf({"First", "Theirs"}));
    EXPECT_EQ(table.formatCount, 2);  // the table holds what the file holds now
    EXPECT_EQ(formatNameOf(table.slots[2]), "Theirs");
}

// A rename back and forth leaves the same formats: a view of them is still the file's.
TEST_F(FormatsUpdateTest, AFileWrittenAgainWithTheSameFormatsKeepsTheViewCurrent) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({"First"}));
    const std::uint64_t seen = seenNow();
    // The version follows from the formats and not from the act of writing, so a second write of
    // the same bytes keeps it.
    folder.writeFile("SUMCRFT1.DAT", fileOf({"First"}));
    EXPECT_EQ(updateFormatsFile(faults, seen, table,
                                [](FormatsTable& t) { return addNamed(t, "Second"); }),
              FormatsUpdate::Written);
}

TEST_F(FormatsUpdateTest, ARefusedChangeWritesNothingAndMakesNoFile) {
    FormatsTable none;
    // A missing file counts as an empty table, so the version of an empty table is the right view
    // for making the first change.
    const std::uint64_t empty = formatsVersion(none);
    EXPECT_EQ(updateFormatsFile(faults, empty, table, [](FormatsTable&) { return false; }),
              FormatsUpdate::Refused);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "SUMCRFT1.DAT"));

    // The refusal left no file behind, so the same empty view is still current and the first
    // format can go in.
    EXPECT_EQ(updateFormatsFile(faults, empty, table,
                                [](FormatsTable& t) { return addNamed(t, "First"); }),
              FormatsUpdate::Written);
    EXPECT_EQ(file(), fileOf({"First"}));
}

// Two changes at once: the second waits for the first to let the lock go, then finds the file
// changed under the view it was made on.
TEST_F(FormatsUpdateTest, AChangeWaitsWhileAnotherHoldsTheLock) {
    folder.writeFile("SUMCRFT1.DAT", fileOf({"First"}));
    const std::uint64_t seen = seenNow();
    FileLock other;
    // Taken before the thread starts, so the update below is certain to find the lock held. A wait
    // of zero fails at once if it is not free.
    ASSERT_EQ(other.acquire(folder.path(), std::chrono::milliseconds(0)), errors::kNone);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The write comes before the release; the waiting update must find both formats once it
        // gets the lock.
        folder.writeFile("SUMCRFT1.DAT", fileOf({"First", "Theirs"}));
        other.release();
    });
    const auto start = std::chrono::steady_clock::now();
    const FormatsUpdate update =
        updateFormatsFile(faults, seen, table, [](FormatsTable& t) { return addNamed(t, "Mine"); });
    // Joined before the checks, since the thread uses this test's locals by reference and an
    // ending test must not leave it running.
    writer.join();
    EXPECT_EQ(update, FormatsUpdate::ChangedElsewhere);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(file(), fileOf({"First", "Theirs"}));
    // Waiting for the lock is no error: nothing was reported through the faults.
    EXPECT_TRUE(faults.asked.empty());
}

TEST_F(FormatsUpdateTest, ALockHeldPastTheWaitIsNotTaken) {
    FileLock other;
    ASSERT_EQ(other.acquire(folder.path(), std::chrono::milliseconds(0)), errors::kNone);
    FileLock mine;
    EXPECT_EQ(mine.acquire(folder.path(), std::chrono::milliseconds(20)), errors::kDiskNotReady);
    EXPECT_FALSE(mine.held());
    other.release();
    EXPECT_EQ(mine.acquire(folder.path(), std::chrono::milliseconds(20)), errors::kNone);
}

// A data file that is a link to a shared folder is guarded by that folder's lock.
TEST_F(FormatsUpdateTest, TheLockOfALinkedFileIsTheLinkedFolders) {
    std::filesystem::create_directory(folder.path() / "shared");
    // The target is relative to the link's own folder and does not exist yet, so the lock's folder
    // has to be found without the data file being there.
    std::filesystem::create_symlink("shared/SUMCRFT1.DAT", folder.path() / "SUMCRFT1.DAT");
    EXPECT_EQ(std::filesystem::canonical(dataFilesLockOf("SUMCRFT1.DAT")),
              std::filesystem::canonical(folder.path() / "shared"));
    // The header file is no link, so its lock stays with the folder it is named in, even though
    // the formats file beside it leads elsewhere.
    EXPECT_EQ(std::filesystem::canonical(dataFilesLockOf("SUMCRFT1.HDR")),
              std::filesystem::canonical(folder.path()));
}

}  // namespace

}  // namespace sumcraft
