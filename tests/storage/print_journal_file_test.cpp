// The journal of print runs on disk: whole lines appended under the lock, a torn line kept apart,
// the oldest runs dropped crash-safe, reads bounded and never waiting, and appenders killed at
// any moment losing no other line.

#include "storage/print_journal_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "storage/fault_steps.h"
#include "support/child_process.h"
#include "support/device_node.h"
#include "support/sample_formats.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

PrintedRun runNamed(const std::string& name, int runCode = 437) {
    PrintedRun run;
    run.time = {2025, 3, 14, 9, 30, 5};
    run.runCode = runCode;
    run.settings = editedSettings(ProblemType::Addition, 0, {0, 99}, {0, 99}, 5, 6);
    run.settings.formatName = name;
    run.pageCount = 2;
    return run;
}

std::vector<std::string> namesOf(const JournalRead& read) {
    std::vector<std::string> names;
    for (const PrintedRun& run : read.text.runs)
        names.push_back(run.settings.formatName);
    return names;
}

JournalRead readBack(const JournalLimits& limits = {}) {
    ScriptedFaults faults;
    JournalRead read;
    EXPECT_EQ(readPrintJournal(faults, read, limits), StepOutcome::Done);
    EXPECT_TRUE(faults.asked.empty());
    return read;
}

void append(const PrintedRun& run, const JournalLimits& limits = {}) {
    ScriptedFaults faults;
    ASSERT_EQ(appendPrintRun(faults, run, limits), StepOutcome::Done);
    ASSERT_TRUE(faults.asked.empty());
}

class PrintJournalFile : public ::testing::Test {
  protected:
    TempFolder folder;
};

TEST_F(PrintJournalFile, RunsAreReadBackInTheirOrderAndOnlyAnAppendMakesTheFile) {
    EXPECT_FALSE(readBack().exists);
    EXPECT_FALSE(fs::exists("SUMCRFT1.RUN"));
    for (const char* name : {"one", "two", "three"})
        append(runNamed(name));
    const JournalRead read = readBack();
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(folder.readFile("SUMCRFT1.RUN"), journalLine(runNamed("one")) +
                                                   journalLine(runNamed("two")) +
                                                   journalLine(runNamed("three")));
}

TEST_F(PrintJournalFile, ALineCutShortIsEndedBeforeTheNextOneSoThatBothStayApart) {
    const std::string torn = journalLine(runNamed("torn"));
    folder.writeFile("SUMCRFT1.RUN", journalLine(runNamed("one")) + torn.substr(0, 40));
    EXPECT_EQ(namesOf(readBack()), std::vector<std::string>{"one"});
    append(runNamed("two"));
    const JournalRead read = readBack();
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(read.text.damagedLines, 1);
}

TEST_F(PrintJournalFile, TheOldestRunsGoOnceTheJournalHasGrownPastItsLimits) {
    const JournalLimits limits{4, 2};
    for (int run = 1; run <= 5; ++run)
        append(runNamed("run " + std::to_string(run)), limits);
    EXPECT_EQ(readBack(limits).text.runs.size(), 5u);
    append(runNamed("run 6"), limits);
    EXPECT_EQ(namesOf(readBack(limits)),
              (std::vector<std::string>{"run 3", "run 4", "run 5", "run 6"}));
    EXPECT_FALSE(fs::exists("TEMP.RUN"));
    append(runNamed("run 7"), limits);
    EXPECT_EQ(readBack(limits).text.runs.size(), 5u);
}

TEST_F(PrintJournalFile, AJournalPastItsReadLimitIsReadFromItsEndAndCutDownByTheNextRun) {
    const JournalLimits limits{2, 1};
    const std::string junk(journalReadLimit(limits) + 1000, 'x');
    folder.writeFile("SUMCRFT1.RUN",
                     junk + "\r\n" + journalLine(runNamed("one")) + journalLine(runNamed("two")));
    JournalRead read = readBack(limits);
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"one", "two"}));
    append(runNamed("three"), limits);
    EXPECT_EQ(folder.readFile("SUMCRFT1.RUN"),
              journalLine(runNamed("two")) + journalLine(runNamed("three")));
}

TEST_F(PrintJournalFile, WhatIsNoFileAtTheNameIsRefusedAtOnceAndNothingGoesThroughALink) {
    struct Case {
        std::string what;
        std::function<bool()> place;  // false: the case cannot be made here
        ErrorNumber number;
    };
    const std::vector<Case> cases = {
        {"a folder", [] { return fs::create_directory("SUMCRFT1.RUN"); }, errors::kBadFileName},
        {"a pipe", [] { return ::mkfifo("SUMCRFT1.RUN", 0600) == 0; }, errors::kBadFileName},
        {"a link to a device",
         [] {
             return makeDeviceNode("zero", {1, 5}).empty() &&
                    (fs::create_symlink("zero", "SUMCRFT1.RUN"), true);
         },
         errors::kBadFileName},
        {"a link that leads nowhere",
         [] { return (fs::create_symlink("elsewhere/SUMCRFT1.RUN", "SUMCRFT1.RUN"), true); },
         errors::kFileNotFound},
    };
    for (const Case& c : cases) {
        fs::remove_all("SUMCRFT1.RUN");
        fs::remove_all("zero");
        if (!c.place())
            continue;  // no device node where nodes cannot be made; the other cases stand
        // A child, so that an open that waited for a pipe's other end would fail the test.
        const ChildEnd end = runInChildWithin(5, [&] {
            ScriptedFaults appending;
            EXPECT_EQ(appendPrintRun(appending, runNamed("one")), StepOutcome::Abandoned);
            EXPECT_EQ(appending.asked, std::vector<ErrorNumber>{c.number}) << c.what;
            ScriptedFaults reading;
            JournalRead read;
            if (c.number == errors::kBadFileName) {
                EXPECT_EQ(readPrintJournal(reading, read), StepOutcome::Abandoned) << c.what;
                ASSERT_EQ(reading.reasons.size(), 1u) << c.what;
                EXPECT_TRUE(reading.reasons[0].ends_with(", not a file")) << reading.reasons[0];
            }
        });
        EXPECT_TRUE(end.exited && end.status == 0) << c.what << " signal " << end.signal;
        EXPECT_FALSE(fs::exists("elsewhere")) << c.what;
    }
}

TEST_F(PrintJournalFile, AProgramThatHoldsTheLockTooLongHoldsNoAppendUpForEver) {
    append(runNamed("one"));
    DataFile holder;
    ASSERT_EQ(holder.open("SUMCRFT1.RUN", OpenMode::Append), errors::kNone);
    ASSERT_EQ(holder.lockExclusive(std::chrono::milliseconds(0)), errors::kNone);
    JournalLimits limits;
    limits.lockWait = std::chrono::milliseconds(50);
    ScriptedFaults faults;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(appendPrintRun(faults, runNamed("two"), limits), StepOutcome::Abandoned);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(faults.asked, std::vector<ErrorNumber>{errors::kFileAlreadyOpen});
    holder.close();
    append(runNamed("three"));
    EXPECT_EQ(namesOf(readBack()), (std::vector<std::string>{"one", "three"}));
}

// A child that appends runs named "<who><round> <n>" for n = 1, 2, ... and tells the parent,
// through the pipe, every n whose append came back done.
pid_t startAppender(char who, int round, int toParent, const JournalLimits& limits) {
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const std::string prefix = std::string(1, who) + std::to_string(round) + " ";
    for (int n = 1;; ++n) {
        ScriptedFaults faults;
        if (appendPrintRun(faults, runNamed(prefix + std::to_string(n)), limits) !=
            StepOutcome::Done)
            ::_exit(3);
        const std::string done = std::string(1, who) + std::to_string(n) + "\n";
        if (::write(toParent, done.data(), done.size()) < 0)
            ::_exit(4);
    }
}

// The numbers the appenders saw done, the last of each.
std::map<char, int> lastDoneOf(int fromChildren) {
    std::string told;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fromChildren, buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(got));
    std::map<char, int> last;
    for (std::size_t at = 0; at < told.size();) {
        const std::size_t end = told.find('\n', at);
        last[told[at]] = std::stoi(told.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return last;
}

TEST_F(PrintJournalFile, TwoAppendersKilledAtAnyMomentLoseNoOtherLine) {
    // Small limits, so that the oldest runs are dropped (the rewrite under the lock) again and
    // again while the other appender waits.
    const JournalLimits limits{30, 10};
    int appended = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t first = startAppender('A', round, pipeEnds[1], limits);
        const pid_t second = startAppender('B', round, pipeEnds[1], limits);
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
        ::kill(first, SIGKILL);
        ::kill(second, SIGKILL);
        for (const pid_t child : {first, second}) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        }
        std::map<char, int> lastDone = lastDoneOf(pipeEnds[0]);
        ::close(pipeEnds[0]);

        const JournalRead read = readBack(limits);
        EXPECT_EQ(read.text.damagedLines, 0);
        EXPECT_LE(read.text.runs.size(), limits.keep + limits.growth);
        // The journal is the newest runs in the order they went in: each appender's runs of a
        // round one after another, and the runs of this round after those of the rounds before.
        std::map<std::string, std::vector<int>> runsOf;  // by appender and round: "A3"
        int latestRound = 0;
        for (const PrintedRun& run : read.text.runs) {
            const std::string& name = run.settings.formatName;
            const std::size_t blank = name.find(' ');
            const int ofRound = std::stoi(name.substr(1, blank - 1));
            EXPECT_GE(ofRound, latestRound) << name;
            latestRound = ofRound;
            runsOf[name.substr(0, blank)].push_back(std::stoi(name.substr(blank + 1)));
        }
        for (const auto& [whose, numbers] : runsOf) {
            for (std::size_t i = 1; i < numbers.size(); ++i)
                EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << whose;
        }
        for (const char who : {'A', 'B'}) {
            const std::string whose = std::string(1, who) + std::to_string(round);
            const int last = lastDone[who];
            appended += last;
            if (last == 0)
                continue;
            const auto kept = runsOf.find(whose);
            if (kept == runsOf.end()) {
                // Only as many runs of the other appender after its last as the journal keeps
                // can have pushed all of its runs out.
                const std::string other =
                    std::string(1, who == 'A' ? 'B' : 'A') + std::to_string(round);
                EXPECT_EQ(runsOf[other].size(), read.text.runs.size()) << whose;
                continue;
            }
            // Every run it saw done is there, and at most one more that it did not see.
            EXPECT_TRUE(kept->second.back() == last || kept->second.back() == last + 1)
                << whose << " ends at " << kept->second.back() << ", saw " << last;
        }
    }
    // The appenders did get runs in (and so the kills fell among appends and rewrites).
    EXPECT_GT(appended, static_cast<int>(limits.keep + limits.growth));
}

TEST_F(PrintJournalFile, AKillAtAnyStepOfAnAppendLeavesEveryLineWhole) {
    const JournalLimits limits{4, 2};
    for (const std::string_view step :
         {fault_step::kJournalLocked, fault_step::kJournalAppended, fault_step::kScratchCreated,
          fault_step::kScratchWritten, fault_step::kScratchSynced, fault_step::kScratchClosed,
          fault_step::kRenamed, fault_step::kFolderSynced}) {
        fs::remove("SUMCRFT1.RUN");
        for (int run = 1; run <= 5; ++run)
            append(runNamed("run " + std::to_string(run)), limits);
        const ChildEnd end = runInChild([&] {
            setFaultHook([step](std::string_view reached) {
                if (reached == step)
                    ::kill(::getpid(), SIGKILL);
            });
            ScriptedFaults faults;
            appendPrintRun(faults, runNamed("run 6"), limits);
        });
        EXPECT_EQ(end.signal, SIGKILL) << step;
        const JournalRead read = readBack(limits);
        EXPECT_EQ(read.text.damagedLines, 0) << step;
        const std::vector<std::string> names = namesOf(read);
        const std::vector<std::string> before = {"run 1", "run 2", "run 3", "run 4", "run 5"};
        std::vector<std::string> appended = before;
        appended.emplace_back("run 6");
        const std::vector<std::string> dropped = {"run 3", "run 4", "run 5", "run 6"};
        EXPECT_TRUE(names == before || names == appended || names == dropped) << step;
        // The next run goes in, and a rewrite clears what the kill left.
        append(runNamed("run 7"), limits);
        EXPECT_EQ(namesOf(readBack(limits)).back(), "run 7") << step;
    }
}

}  // namespace

}  // namespace sumcraft
