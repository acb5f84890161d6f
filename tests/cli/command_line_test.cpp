/*
 * Runs argument lists, given without the program's own name, through parseCommandLine and compares
 * the outcome with what is expected. An accepted line fills the part for its command (print, save
 * or history), and a refused one carries the words shown to the user. The tests go from the
 * options of a saved format through the other commands and the settings options to the refusals,
 * whose wording is compared in full in two tables. The last two cover the help text and the choice
 * between PDF and text by file name.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/worksheet_file.h"

namespace sumcraft {

namespace {

// Lets a test write its arguments as a braced list right in the call.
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
    // Empty when the option was not given, so that a missing choice can be told from a chosen
    // value.
    std::optional<PageMark> mark;
    std::optional<PageDesign> design;
};

struct PrintCase {
    std::vector<std::string_view> arguments;
    PrintChoices expected;
};

TEST(CommandLine, PrintTakesItsOptionsInAnyOrderAndEitherForm) {
    // The rows mix "--pages 5" with "--pages=3" and put the name before, between and after the
    // options. After a bare "--" nothing is an option any more: "--same" there is the format's
    // name, and allTheSame stays false. With "=", a value may start with a dash or be just "-",
    // and it arrives unchanged.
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
        // Ends the test with the refusal's words, since the fields compared below mean little for
        // a refused line.
        ASSERT_TRUE(line.accepted()) << line.refusal;
        EXPECT_EQ(line.kind, CommandKind::Print);
        EXPECT_EQ(line.print.formatName, c.expected.formatName);
        EXPECT_EQ(line.print.pageCount, c.expected.pageCount);
        EXPECT_EQ(line.print.allTheSame, c.expected.allTheSame);
        EXPECT_EQ(line.print.answers, c.expected.answers);
        EXPECT_EQ(line.print.outputFile, c.expected.outputFile);
        // Comparing optionals checks presence and value at once: "437-2" must give {437, 2}, and a
        // row without --mark must leave it empty.
        EXPECT_EQ(line.print.mark, c.expected.mark);
        EXPECT_EQ(line.print.design, c.expected.design);
    }
}

TEST(CommandLine, DesignTakesPrinterOrClassroomOnly) {
    // A value must be one of the two words in full: the beginning "class" is refused like an
    // unknown or an empty one.
    for (const std::string_view value : {"--design=pdf", "--design=", "--design=class"}) {
        const CommandLine line = parse({"print", "Week", value});
        EXPECT_FALSE(line.accepted()) << value;
        // rfind with position 0 looks only at the very start, so this asks whether the refusal
        // begins with these words; the value quoted after them differs from round to round.
        EXPECT_EQ(line.refusal.rfind("--design takes printer or classroom, not \"", 0), 0u)
            << line.refusal;
    }
    // The option stands last, with no argument left to be its value.
    EXPECT_FALSE(parse({"print", "Week", "--design"}).accepted());
}

TEST(CommandLine, TheOtherFormsOfTheProgram) {
    struct Case {
        std::vector<std::string_view> arguments;
        CommandKind kind;
        bool accepted;
    };
    // The kind is checked for refused lines too: "list all" is still List, and an unknown option
    // without a command stays with FullScreen, the kind of an empty line. --help wins over the
    // command before it. A name of blanks alone and an empty file name are refused.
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
    // Only --output suggests a way to write such a value, with "./" in front so that the result is
    // plainly a file. The other options just ask for a value; "-2" after --pages counts as a
    // forgotten one, although it is a number.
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

TEST(CommandLine, SettingsOptionsAreTakenForPrintAndSaveInAnyCase) {
    // "Division" and "INTEGER" are written in mixed and upper case on purpose: the words of a
    // value match in any case.
    const CommandLine print = parse({"print", "--type", "Division", "--digits=1,3", "--range",
                                     "2-9,10-999", "--division-answers", "INTEGER", "--across", "8",
                                     "--down=12", "--division-format", "6", "--dry-run"});
    ASSERT_TRUE(print.accepted()) << print.refusal;
    const SettingsOptions& s = print.print.settings;
    EXPECT_EQ(s.type, ProblemType::Division);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(s.digits, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.ranges, (std::vector<NumberRange>{{2, 9}, {10, 999}}));
    EXPECT_EQ(s.divisionAnswers, DivisionAnswers::IntegerOnly);
    EXPECT_EQ(s.across, 8);
    EXPECT_EQ(s.down, 12);
    // The division format and the dry run belong to the print command itself, not to the settings
    // it shares with save.
    EXPECT_EQ(print.print.divisionFormat, 6);
    EXPECT_TRUE(print.print.dryRun);
    // Settings options take the place of a saved format, so the line is accepted without a name.
    EXPECT_TRUE(print.print.formatName.empty());

    const CommandLine save =
        parse({"save", "Week 1", "--type", "multiplication", "--digits", "2,2", "--top-digits",
               "lt", "--replace", "--across", "5", "--down", "5"});
    ASSERT_TRUE(save.accepted()) << save.refusal;
    EXPECT_EQ(save.kind, CommandKind::Save);
    EXPECT_EQ(save.save.formatName, "Week 1");
    // "lt" is the rule that lets the top number have fewer digits.
    EXPECT_EQ(save.save.settings.topDigitRule, TopDigitRule::AllowFewerDigits);
    EXPECT_TRUE(save.save.replace);

    const CommandLine words = parse({"print", "--type=variety", "--digits", "2,2", "--mix",
                                     "sub-mult", "--line", "overline", "--across=5", "--down=5"});
    ASSERT_TRUE(words.accepted()) << words.refusal;
    EXPECT_EQ(words.print.settings.mix, VarietyMix::SubtractMultiply);
    // The line's style is kept as a single char. Without the cast the comparison would fail where
    // char is signed, because the stored byte is then negative and 176 is not.
    EXPECT_EQ(words.print.answerLine, static_cast<char>(176));
    const CommandLine regrouping = parse({"print", "--type", "addition", "--digits", "2,1,2",
                                          "--regrouping", "every", "--across=5", "--down=5"});
    EXPECT_EQ(regrouping.print.settings.regrouping, Regrouping::EveryProblem);
    // Three counts are taken here because the problem type is addition; the order is top number
    // first.
    EXPECT_EQ(regrouping.print.settings.digits, (std::vector<int>{2, 1, 2}));

    // History picks its format with --format, whereas print and save take the name as a bare
    // argument.
    const CommandLine history = parse({"history", "--last", "3", "--format", "Week 1"});
    ASSERT_TRUE(history.accepted()) << history.refusal;
    EXPECT_EQ(history.kind, CommandKind::History);
    EXPECT_EQ(history.history.last, 3);
    EXPECT_EQ(history.history.formatName, "Week 1");
}

TEST(CommandLine, AValueOfASettingsOptionOrAnOptionOfAnotherCommandIsRefused) {
    // The texts are compared whole, so a change of wording in the parser must be made here as
    // well. The rows go from bad values (one or four digit counts, a range without its maximum)
    // through a flag given a value to clashes within a command. "--range=-5-9" gets past the rule
    // on leading dashes because of its "=", and is then refused for its form. An option used with
    // the wrong command is answered with the commands it does belong to: --type names both print
    // and save.
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view refusal;
    } cases[] = {
        {{"print", "--type", "fractions"},
         "--type takes addition, subtraction, multiplication, division or variety, not "
         "\"fractions\""},
        {{"print", "--digits", "2"},
         "--digits takes the digits of each number, top first: two counts (such as 2,2) or, for "
         "an addition of three numbers, three (2,1,2), not \"2\""},
        {{"print", "--digits", "2,1,2,1"},
         "--digits takes the digits of each number, top first: two counts (such as 2,2) or, for "
         "an addition of three numbers, three (2,1,2), not \"2,1,2,1\""},
        {{"print", "--range", "10-99,5"},
         "--range takes each number's MIN-MAX, top first (such as 10-99,0-9), not \"10-99,5\""},
        {{"print", "--range=-5-9"},
         "--range takes each number's MIN-MAX, top first (such as 10-99,0-9), not \"-5-9\""},
        {{"print", "--division-answers", "some"},
         "--division-answers takes remainders, integer or tables, not \"some\""},
        {{"print", "--top-digits", "gt"}, "--top-digits takes ge or lt, not \"gt\""},
        {{"print", "--mix", "all-three"},
         "--mix takes add-sub, add-mult, sub-mult or all, not \"all-three\""},
        {{"print", "--regrouping", "some"}, "--regrouping takes any, none or every, not \"some\""},
        {{"print", "--across", "five"}, "--across takes a number of problems, not \"five\""},
        {{"print", "Week", "--line", "wavy"},
         "--line takes dash, underline, solid or overline, not \"wavy\""},
        {{"print", "Week", "--division-format", "7"}, "--division-format takes 1 to 6, not \"7\""},
        {{"print", "Week", "--dry-run=yes"}, "--dry-run takes no value"},
        {{"print", "Week", "--type", "addition"},
         "print takes a saved format's name or settings options (--type ...), not both"},
        {{"print", "Week", "--replace"},
         "--replace is an option of save, not of print (try --help)"},
        {{"save", "Week", "--pages", "2"},
         "--pages is an option of print, not of save (try --help)"},
        {{"save", "--type", "addition"},
         "save needs the name to save the settings under (try --help)"},
        {{"save", "Week"},
         "save needs the settings: --type, --digits, --across and --down at least (try --help)"},
        {{"save", "Week", "1", "--type", "addition"},
         "save takes one format name; quote a name with blanks in it"},
        {{"history", "Week"}, "history takes no name: --format NAME shows the runs of one format"},
        {{"history", "--last", "0"}, "--last takes a number of runs, 1 or more, not \"0\""},
        {{"history", "--type", "addition"},
         "--type is an option of print and save, not of history (try --help)"},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        // Prints the expected refusal, which tells the rows apart if a line is accepted by
        // mistake.
        EXPECT_FALSE(line.accepted()) << c.refusal;
        EXPECT_EQ(line.refusal, c.refusal);
    }
}

TEST(CommandLine, HelpNamesEveryCommandOptionAndTheNeedOfSameForAMark) {
    const std::string help = helpText();
    // Only the presence of each piece is checked, not its place or the text around it, so the help
    // can be rearranged freely. A new option is not noticed by this test until its words are added
    // to the list.
    for (std::string_view word : {"sumcraft1 list",
                                  "sumcraft1 print NAME",
                                  "sumcraft1 save NAME SETTINGS",
                                  "sumcraft1 history",
                                  "--last N",
                                  "--format NAME",
                                  "--pages N",
                                  "--same",
                                  "--answers",
                                  "--output FILE",
                                  "--mark CODE-P",
                                  ".pdf",
                                  "\"All the same\"",
                                  "today's",
                                  "SUMCRAFT_PRINTER",
                                  "--design printer|classroom",
                                  "SUMCRAFT_DESIGN",
                                  "--type TYPE",
                                  "--digits D,D[,D]",
                                  "--range MIN-MAX",
                                  "--division-answers remainders|integer|tables",
                                  "--top-digits ge|lt",
                                  "--mix add-sub|add-mult|sub-mult|all",
                                  "--regrouping any|none|every",
                                  "--across N --down N",
                                  "--dry-run",
                                  "--replace",
                                  "--line dash|underline|solid|overline",
                                  "--division-format 1-6",
                                  "SUMCRFT1.RUN"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(WorksheetFile, ANameEndingInPdfInAnyCaseMakesAPdf) {
    // Only the ending counts, with its dot: "pdf" alone is a text file, and so is "week1.pdf.txt",
    // where ".pdf" stands in the middle. Folders in front of the name make no difference.
    EXPECT_EQ(fileKindOf("week1.pdf"), FileKind::Pdf);
    EXPECT_EQ(fileKindOf("sheets/Week1.PdF"), FileKind::Pdf);
    EXPECT_EQ(fileKindOf("week1.txt"), FileKind::Text);
    EXPECT_EQ(fileKindOf("pdf"), FileKind::Text);
    EXPECT_EQ(fileKindOf("week1.pdf.txt"), FileKind::Text);
}

}  // namespace

}  // namespace sumcraft
