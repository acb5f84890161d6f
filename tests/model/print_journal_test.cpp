/*
 * Checks the journal of printed runs, in which a run is one line of key=value words ended by CR
 * LF. journalLine writes a line, parseJournalLine reads one back or gives nothing, and
 * readJournalText splits a whole text into runs and a count of damaged lines. Most tests start
 * from one sample run and alter, cut or join its line. The last test goes the other way, from a
 * page's mark to the runs that could have printed it.
 */
#include "model/print_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/sample_formats.h"

namespace sumcraft {

namespace {

// Fills the run with fixed values, so that a test can predict the line; the name and the run code
// vary to tell runs apart.
PrintedRun sampleRun(std::string_view name, int runCode = 437) {
    PrintedRun run;
    run.time = {2025, 3, 14, 9, 30, 5};
    run.runCode = runCode;
    run.settings = editedSettings(ProblemType::Subtraction, 0, {10, 99}, {0, 99}, 5, 6);
    run.settings.formatName = std::string(name);
    run.pageCount = 3;
    run.answers = true;
    run.output = RunOutput::Pdf;
    run.design = PageDesign::Classroom;
    return run;
}

// The line without its CR LF.
std::string lineOf(const PrintedRun& run) {
    std::string line = journalLine(run);
    EXPECT_TRUE(line.ends_with("\r\n"));
    line.resize(line.size() - 2);
    return line;
}

TEST(PrintJournal, ALineSaysEveryFieldInWords) {
    // The name holds a space, so it stands last and runs to the end of the line. The count of 1001
    // is the cap, which stands for more than 1000 problems.
    EXPECT_EQ(journalLine(sampleRun("Week 1")),
              "2025-03-14 09:30:05 run=437 pages=3 mode=each answers=yes to=pdf "
              "design=classroom line=dash division=5 type=Subtraction across=5 down=6 "
              "top-digits=2 option=0 bottom-digits=2 min=10,0,0 max=99,99,99 unique=1001 "
              "regrouping=any name=Week 1\r\n");
}

TEST(PrintJournal, EveryRunReadsBackAsItWasWritten) {
    std::vector<PrintedRun> runs;
    // Every type, output, design, page mode and answer line; names in the code page, with the
    // bytes a line must not hold as they are.
    const std::vector<WorksheetFormat> settings = {
        editedSettings(ProblemType::Addition, 2, {10, 99}, {0, 9999}, 10, 10, {5, 60}),
        editedSettings(ProblemType::Multiplication, 2, {1, 99}, {1, 99}, 8, 11),
        editedSettings(ProblemType::Division, 3, {2, 9}, {2, 99}, 5, 12),
        editedSettings(ProblemType::Division, 2, {2, 30}, {40, 999}, 6, 12),
        editedSettings(ProblemType::Variety, 4, {0, 9}, {0, 9}, 3, 3),
    };
    // The names try an empty one, bytes above 0x7f, the backslash, control characters and the full
    // length of 20 characters; one of 21 is refused in the next test.
    const std::vector<std::string> names = {"", "Caf\x82 4\xF6", "a\\b", "\x1b[31m\x7f tab\t",
                                            "Twenty characters!!!"};
    // The index picks each field, so the runs differ in many fields at once: run codes go 100,
    // 300, 500, 700, 900 and page counts 1 to 5. There must be a name for each of the settings.
    for (std::size_t i = 0; i < settings.size(); ++i) {
        PrintedRun run = sampleRun(names[i], 100 + static_cast<int>(i) * 200);
        run.settings = settings[i];
        run.settings.formatName = names[i];
        run.time = {2026, 12, 31, 23, 59, static_cast<int>(i) * 15};
        run.pageCount = 1 + static_cast<int>(i);
        run.pageMode = i % 2 == 0 ? kEachPageDifferent : kAllPagesSame;
        run.answers = i % 2 == 1;
        run.output = static_cast<RunOutput>(i % 3);
        run.design = i % 2 == 0 ? PageDesign::Printer : PageDesign::Classroom;
        run.answerLine = kAnswerLineStyles[i % kAnswerLineStyles.size()].lineChar;
        run.divisionFormat = 1 + static_cast<int>(i);
        runs.push_back(run);
    }
    runs.back().settings.regrouping = Regrouping::Any;
    runs.front().settings.regrouping = Regrouping::EveryProblem;
    std::string bytes;
    for (const PrintedRun& run : runs) {
        const std::string line = lineOf(run);
        EXPECT_EQ(parseJournalLine(line), run) << line;
        // The cast matters where char is signed: 0x82 would be negative there and count as a
        // control character, though a line may hold it as it is.
        for (const char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line;
        EXPECT_LE(line.size(), kLongestJournalLine);
        bytes += journalLine(run);
    }
    const JournalText text = readJournalText(bytes, true);
    EXPECT_EQ(text.runs, runs);
    EXPECT_EQ(text.damagedLines, 0);
}

TEST(PrintJournal, ADamagedLineIsPassedOverAndAKeyOfALaterProgramIsNot) {
    const std::string good = lineOf(sampleRun("Week 1"));
    const auto with = [&good](std::string_view from, std::string_view to) {
        std::string line = good;
        const std::size_t at = line.find(from);
        // A text that is not found fails here by name; the replace below would then throw for its
        // position.
        EXPECT_NE(at, std::string::npos) << from;
        return line.replace(at, from.size(), to);
    };
    // Each line breaks one rule: a value outside its range or with the wrong number of parts, a
    // key missing or given twice, a word that is not known, an escape with one hex digit. The last
    // line is too long by its name alone.
    const std::vector<std::string> damaged = {
        "",
        "2025-03-14 09:30:05",
        with("2025-03-14", "2025-13-14"),
        with("09:30:05", "9:30:05"),
        with("run=437", "run=99"),
        with("run=437", "run=437 run=438"),
        with("pages=3", "pages=6"),
        with("mode=each", "mode=some"),
        with("answers=yes ", ""),
        with("to=pdf", "to=fax"),
        with("design=classroom", "design=large"),
        with("line=dash", "line=wavy"),
        with("division=5", "division=7"),
        with("type=Subtraction", "type=subtraction"),
        with("across=5", "across=x5"),
        with("down=6", "down=70000"),
        with("min=10,0,0", "min=10,0"),
        with("max=99,99,99", "max=99,99,99,99"),
        with("regrouping=any", "regrouping=some"),
        // Settings that fail the format check never reach the generator.
        with("across=5", "across=11"),
        with("min=10,0,0", "min=100,0,0"),
        with("name=Week 1", "name=Week\\x4"),
        with("name=Week 1", "name=Week 1 "),
        with("name=Week 1", "name=Twenty-one characters"),
        with("name=Week 1", "name=Week\t1"),
        with("Week 1", std::string(kLongestJournalLine, 'x')),
    };
    for (const std::string& line : damaged)
        EXPECT_EQ(parseJournalLine(line), std::nullopt) << line;
    // An unknown key between the known ones is skipped, and the run still equals the one without
    // it.
    const std::optional<PrintedRun> later = parseJournalLine(with("unique=", "paper=a4 unique="));
    EXPECT_EQ(later, sampleRun("Week 1"));

    // The text holds a good line, the run=99 line, an empty line and a good line with a bare LF.
    // The empty line is not counted as damaged, although parseJournalLine gives nothing for one.
    std::string bytes = good + "\r\n" + damaged[4] + "\r\n\r\n" + good + "\n";
    const JournalText text = readJournalText(bytes, true);
    EXPECT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.damagedLines, 1);
}

TEST(PrintJournal, AJournalCutAtAnyByteOfItsLastLineReadsTheLinesBefore) {
    const std::string first = journalLine(sampleRun("Week 1", 101));
    const std::string last = journalLine(sampleRun("Week 2", 102));
    // The cut stops one byte short of the whole line, so the LF is missing in each round. An
    // unfinished last line is dropped without being counted as damaged.
    for (std::size_t cut = 0; cut < last.size(); ++cut) {
        const JournalText text = readJournalText(first + last.substr(0, cut), true);
        ASSERT_EQ(text.runs.size(), 1u) << cut;
        EXPECT_EQ(text.runs[0].runCode, 101) << cut;
        // "...name=Week 2\r" lacks only its LF: still the line cut short, never a run.
        EXPECT_EQ(text.damagedLines, 0) << cut;
    }
    EXPECT_EQ(readJournalText(first + last, true).runs.size(), 2u);
}

TEST(PrintJournal, AJournalReadFromInsideStartsAtItsFirstWholeLine) {
    const std::string first = journalLine(sampleRun("Week 1", 101));
    const std::string second = journalLine(sampleRun("Week 2", 102));
    // With false the text counts as starting inside a line, so what comes before the first line
    // end is dropped, even at 0 where that is a whole line. The last start leaves just the LF of
    // the first line.
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}, first.size() - 1}) {
        const JournalText text = readJournalText((first + second).substr(from), false);
        ASSERT_EQ(text.runs.size(), 1u) << from;
        EXPECT_EQ(text.runs[0].runCode, 102);
        EXPECT_EQ(text.damagedLines, 0);
    }
}

TEST(PrintJournal, AMarkFindsTheNewestRunOfItsCodeAndTheOthersBeside) {
    const std::vector<PrintedRun> runs = {sampleRun("A", 437), sampleRun("B", 500),
                                          sampleRun("C", 437), sampleRun("D", 437)};
    const std::vector<PageMark> marks = marksOfRun(runs[0]);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0], (PageMark{437, 1}));
    for (const PageMark& mark : marks) {
        // Runs are named by their index, with later ones newer: code 437 stands at 0, 2 and 3, so
        // 3 is the newest and the older ones follow from new to old. Run B at 1 is left out.
        const MarkedRun found = findMarkedRun(runs, mark);
        EXPECT_EQ(found.newest, 3u);
        EXPECT_EQ(found.older, (std::vector<std::size_t>{2, 0}));
    }
    // The mark is given page 2's code, which leads back to run 500.
    EXPECT_EQ(findMarkedRun(runs, {pageCodeOf(500, 2), 2}).newest, 1u);
    EXPECT_FALSE(findMarkedRun(runs, {437, 2}).newest);  // 437 is page 1's code
}

}  // namespace

}  // namespace sumcraft
