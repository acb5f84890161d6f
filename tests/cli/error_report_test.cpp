/*
 * Checks the line that an ErrorReport writes to the stream it is built on, here a string stream,
 * and the answer it gives back for a failure. A call of doing() comes first and sets the activity;
 * answer() or answerWithReason() then puts the message, that activity and the reason together in
 * one line. A plain say() leaves the activity out.
 */
#include "cli/error_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sumcraft {

namespace {

TEST(ErrorReport, EveryFailureIsOneLineInTheProgramsWordsAndIsNeverRetried) {
    struct Case {
        ErrorNumber number;
        std::string doing;
        std::string line;
    };
    // An empty activity leaves no blank behind the message, and a number without a message of its
    // own gets the general text with the number, as #67 does here.
    const Case cases[] = {
        {errors::kDiskFull, "writing week1.txt", "sumcraft1: DISK IS FULL writing week1.txt\n"},
        {errors::kPrinterFault, "printing to /dev/lp0",
         "sumcraft1: PRINTER NOT READY printing to /dev/lp0\n"},
        {errors::kDiskProtected, "", "sumcraft1: DISK PROTECTED\n"},
        {errors::kTooManyFiles, "reading SUMCRFT1.DAT",
         "sumcraft1: AN UNANTICIPATED ERROR HAS OCCURRED #67 reading SUMCRFT1.DAT\n"},
    };
    for (const Case& c : cases) {
        // A new stream for each case, so that the comparison sees one line alone.
        std::ostringstream out;
        ErrorReport report(out);
        report.doing(c.doing);
        EXPECT_EQ(report.answer(c.number), FaultAnswer::Abandon);
        EXPECT_EQ(out.str(), c.line);
    }
}

TEST(ErrorReport, AFailureWithAReasonHasTheReasonAtTheEndOfItsLine) {
    std::ostringstream out;
    ErrorReport report(out);
    report.doing("printing to queue:office");
    EXPECT_EQ(report.answerWithReason(errors::kPrinterFault, "queue office stopped: Out of paper"),
              FaultAnswer::Abandon);
    EXPECT_EQ(out.str(),
              "sumcraft1: PRINTER NOT READY printing to queue:office: queue office stopped: Out of "
              "paper\n");
}

// A name, a reason or a path may hold any byte: on standard error each control byte stands
// escaped, so the line stays one line and nothing in it acts on the terminal.
TEST(ErrorReport, ControlBytesFromAnArgumentOrAReasonAreEscaped) {
    std::ostringstream out;
    ErrorReport report(out);
    // The newline must come out as the four characters \x0a, or the report would break into two
    // lines.
    report.doing("writing a\nb\x1b[2J.txt");
    report.answerWithReason(errors::kDiskFull, "queue \a\x7f stopped");
    report.say("no saved format is named \"\x1b]0;x\x07\"");
    EXPECT_EQ(out.str(),
              "sumcraft1: DISK IS FULL writing a\\x0ab\\x1b[2J.txt: queue \\x07\\x7f stopped\n"
              "sumcraft1: no saved format is named \"\\x1b]0;x\\x07\"\n");
}

}  // namespace

}  // namespace sumcraft
