#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/worksheet_file.h"

namespace sumcraft {

namespace {

CommandLine parse(const std::vector<std::string_view>& arguments) {
    return parseCommandLine(arguments);
}

// The choices of `print` that a saved format's printout takes.
struct PrintChoices {
    std::string formatName;
    int pageCount = 1;
    bool allTheSame = false;
    bool answers = false;
    std::string outputFile;
    std::optional<PageMark> mark;
    std::optional<PageDesign> design;
};

struct PrintCase {
    std::vector<std::string_view> arguments;
    PrintChoices expected;
};

TEST(CommandLine, PrintTakesItsOptionsInAnyOrderAndEitherForm) {
    const PrintCase cases[] = {
        {{"print", "Week"}, {"Week", 1, false, false, "", std::nullopt, std::nullopt}},
        {{"print", "--pages", "5", "Week", "--same"},
         {"Week", 5, true, false, "", std::nullopt, std::nullopt}},
        {{"print", "Week", "--pages=3", "--answers", "--output=w.pdf", "--design", "classroom"},
         {"Week", 3, false, true, "w.pdf", std::nullopt, PageDesign::Classroom}},
        {{"print", "Week", "--output", "w.txt", "--mark", "437-2", "--design=Printer"},
         {"Week", 1, false, false, "w.txt", PageMark{437, 2}, PageDesign::Printer}},
        {{"print", "--mark=999-5", "--same", "Week 1"},
         {"Week 1", 1, true, false, "", PageMark{999, 5}, std::nullopt}},
        {{"print", "--answers", "--", "--same"},
         {"--same", 1, false, true, "", std::nullopt, std::nullopt}},
        {{"print", "Week", "--output=./-w.txt"},
         {"Week", 1, false, false, "./-w.txt", std::nullopt, std::nullopt}},
        {{"print", "Week", "--output=-"},
         {"Week", 1, false, false, "-", std::nullopt, std::nullopt}},
    };
    for (const PrintCase& c : cases) {
        const CommandLine line = parse(c.arguments);
        ASSERT_TRUE(line.accepted()) << line.refusal;
        EXPECT_EQ(line.kind, CommandKind::Print);
        EXPECT_EQ(line.print.formatName, c.expected.formatName);
        EXPECT_EQ(line.print.pageCount, c.expected.pageCount);
        EXPECT_EQ(line.print.allTheSame, c.expected.allTheSame);
        EXPECT_EQ(line.print.answers, c.expected.answers);
        EXPECT_EQ(line.print.outputFile, c.expected.outputFile);
        EXPECT_EQ(line.print.mark, c.expected.mark);
        EXPECT_EQ(line.print.design, c.expected.design);
    }
}

TEST(CommandLine, DesignTakesPrinterOrClassroomOnly) {
    for (const std::string_view value : {"--design=pdf", "--design=", "--design=class"}) {
        const CommandLine line = parse({"print", "Week", value});
        EXPECT_FALSE(line.accepted()) << value;
        EXPECT_EQ(line.refusal.rfind("--design takes printer or classroom, not \"", 0), 0u)
            << line.refusal;
    }
    EXPECT_FALSE(parse({"print", "Week", "--design"}).accepted());
}

TEST(CommandLine, TheOtherFormsOfTheProgram) {
    struct Case {
        std::vector<std::string_view> arguments;
        CommandKind kind;
        bool accepted;
    };
    const Case cases[] = {
        {{}, CommandKind::FullScreen, true},
        {{"--help"}, CommandKind::Help, true},
        {{"-h"}, CommandKind::Help, true},
        {{"print", "--help"}, CommandKind::Help, true},
        {{"--version"}, CommandKind::Version, true},
        {{"list"}, CommandKind::List, true},
        {{"list", "all"}, CommandKind::List, false},
        {{"--colour"}, CommandKind::FullScreen, false},
        {{"print", "  "}, CommandKind::Print, false},
        {{"print", "Week", "--output="}, CommandKind::Print, false},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.kind, c.kind) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.accepted(), c.accepted) << testing::PrintToString(c.arguments);
    }
}

// A value that starts with "-" after the option's name is taken for a forgotten value, not a
// file named "--pages=5"; with "=" it is the value the user meant.
TEST(CommandLine, AValueThatStartsWithADashIsRefusedUnlessJoinedWithEquals) {
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view refusal;
    } cases[] = {
        {{"print", "Week", "--output", "--pages=5"},
         "--output needs a file name, not \"--pages=5\" (write --output=./--pages=5 for a file "
         "of that name)"},
        {{"print", "Week", "--output", "-"},
         "--output needs a file name, not \"-\" (write --output=./- for a file of that name)"},
        {{"print", "Week", "--pages", "-2"}, "--pages needs a value, not \"-2\""},
        {{"print", "Week", "--mark", "--same"}, "--mark needs a value, not \"--same\""},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.kind, CommandKind::Print);
        EXPECT_EQ(line.refusal, c.refusal);
    }
}

TEST(CommandLine, HelpNamesEveryCommandOptionAndTheNeedOfSameForAMark) {
    const std::string help = helpText();
    for (std::string_view word :
         {"sumcraft1 list", "sumcraft1 print NAME", "--pages N", "--same", "--answers",
          "--output FILE", "--mark CODE-P", ".pdf", "\"All the same\"", "today's",
          "SUMCRAFT_PRINTER", "--design printer|classroom", "SUMCRAFT_DESIGN"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(WorksheetFile, ANameEndingInPdfInAnyCaseMakesAPdf) {
    EXPECT_EQ(fileKindOf("week1.pdf"), FileKind::Pdf);
    EXPECT_EQ(fileKindOf("sheets/Week1.PdF"), FileKind::Pdf);
    EXPECT_EQ(fileKindOf("week1.txt"), FileKind::Text);
    EXPECT_EQ(fileKindOf("pdf"), FileKind::Text);
    EXPECT_EQ(fileKindOf("week1.pdf.txt"), FileKind::Text);
}

}  // namespace

}  // namespace sumcraft
