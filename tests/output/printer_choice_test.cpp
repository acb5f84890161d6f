/*
 * Checks where a printout goes for a given printer setting: to the printer device or to a queue of
 * the print service. Each test builds a choice from a setting, prints one line through it and then
 * looks at which of the two fakes received something. The setting also decides whether printer
 * codes are accepted, which is asked of the same choice. The last test takes a setting apart
 * without printing.
 */
#include "output/printer_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "output/output_channel.h"
#include "support/fake_print_service.h"
#include "support/fake_printer.h"
#include "support/scripted_faults.h"

namespace sumcraft {

namespace {

constexpr std::string_view kLine = "      437-1";

class PrinterChoiceTest : public ::testing::Test {
  protected:
    // Both queues exist but neither is the default. A test that needs a default has to name one
    // before it prints.
    PrinterChoiceTest() {
        service.addQueue("office", QueueFormat::RawBytes);
        service.addQueue("lab", QueueFormat::Pdf);
    }

    // Prints one line through the choice; what the user was asked goes to `faults`.
    StepOutcome printLine(PrinterChoice& choice) {
        // Each call asks the choice for a new output, so one choice can send successive printouts
        // to different places.
        const auto out = choice.printout([] { return "SUM-CRAFT 1 formats list"; });
        OutputChannel channel(*out, faults);
        if (channel.start() == StepOutcome::Abandoned ||
            channel.line(kLine) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        return channel.close();
    }

    // Where the printout went: "device", or the queue of its job.
    std::string whereItWent() const {
        // The device is looked at first, so a test that prints twice has to clear its bytes in
        // between, or the second printout would seem to have gone there too.
        if (!printer.printed.empty())
            return "device";
        return service.jobs.empty() ? "nowhere" : service.jobs.back().queue;
    }

    FakePrinter printer;
    FakePrintService service;
    ScriptedFaults faults;
};

struct Setting {
    std::string_view setting;
    std::string_view defaultQueue;  // empty: no print service answers
    std::string_view goesTo;
    CodeAcceptance codes;
};

class PrinterSettingTest : public PrinterChoiceTest,
                           public ::testing::WithParamInterface<Setting> {};

TEST_P(PrinterSettingTest, ThePrintoutGoesWhereTheSettingSays) {
    const Setting& one = GetParam();
    if (!one.defaultQueue.empty())
        service.makeDefault(std::string(one.defaultQueue));
    PrinterChoice choice(one.setting, printer, service, PaperSetting::A4);
    EXPECT_EQ(choice.codeAcceptance(), one.codes);
    ASSERT_EQ(printLine(choice), StepOutcome::Done);
    EXPECT_EQ(whereItWent(), one.goesTo);
    // The device gets the bare line with its line end and no title. A queue's job carries the
    // title that was given with the printout.
    if (one.goesTo == "device")
        EXPECT_EQ(printer.printed, std::string(kLine) + "\r\n");
    else
        EXPECT_EQ(service.jobs.back().title, "SUM-CRAFT 1 formats list");
}

// A named queue wins over the default and needs none to be set. An empty setting follows the
// default queue, or goes to the device when there is none. A path or a command goes to the device
// even though the lab is the default. Codes are refused only where the printout ends up in the PDF
// queue.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterSettingTest,
    ::testing::Values(Setting{"queue:office", "lab", "office", CodeAcceptance::Takes},
                      Setting{"queue:lab", "", "lab", CodeAcceptance::PdfOnly},
                      Setting{"", "lab", "lab", CodeAcceptance::PdfOnly},
                      Setting{"", "office", "office", CodeAcceptance::Takes},
                      Setting{"", "", "device", CodeAcceptance::Takes},
                      Setting{"/dev/usb/lp0", "lab", "device", CodeAcceptance::Takes},
                      Setting{"|lp -d lab", "lab", "device", CodeAcceptance::Takes}));

TEST_F(PrinterChoiceTest, APathOrCommandNeverAsksTheService) {
    PrinterChoice choice("|lp -d office -o raw", printer, service, PaperSetting::A4);
    // The answer does not matter here, only that finding it puts no question to the service.
    choice.codeAcceptance();
    ASSERT_EQ(printLine(choice), StepOutcome::Done);
    EXPECT_EQ(service.questions, 0);
}

// The same choice is used for both printouts, so the default queue must be looked up for each one
// and not remembered from the first.
TEST_F(PrinterChoiceTest, ADefaultQueueSetUpWhileTheProgramRunsTakesTheNextPrintout) {
    PrinterChoice choice("", printer, service, PaperSetting::A4);
    ASSERT_EQ(printLine(choice), StepOutcome::Done);
    EXPECT_EQ(whereItWent(), "device");
    // Without this the first printout's bytes would still count as the place of the second.
    printer.printed.clear();
    service.makeDefault("office");
    ASSERT_EQ(printLine(choice), StepOutcome::Done);
    EXPECT_EQ(whereItWent(), "office");
}

// With an empty setting the device is only the second resort. When it fails as well, the reason
// therefore joins both parts: why no queue was found, then that no device could be used.
TEST_F(PrinterChoiceTest, ADeviceThatFailsInsteadOfTheDefaultQueueSaysWhyNoQueueWasTaken) {
    PrinterChoice choice("", printer, service, PaperSetting::A4);
    printer.failNextWrites(1, errors::kPrinterFault);
    EXPECT_EQ(printLine(choice), StepOutcome::Abandoned);
    EXPECT_EQ(faults.asked, std::vector<ErrorNumber>{errors::kPrinterFault});
    EXPECT_EQ(faults.reasons,
              std::vector<std::string>{"no print service at localhost:631: Connection refused; "
                                       "no printer device either"});
}

TEST_F(PrinterChoiceTest, AQueueTheServiceCannotTellAboutIsTriedWithCodes) {
    // Sending then reports the service's reason, and a retry can follow.
    PrinterChoice choice("queue:attic", printer, service, PaperSetting::A4);
    EXPECT_EQ(choice.codeAcceptance(), CodeAcceptance::Takes);
}

// A queue setting and an empty one have no device part and give an empty text. A path or a command
// comes back unchanged, with the bar in front of a command kept.
TEST(PrinterSettingParts, TheDevicePartOfASetting) {
    EXPECT_EQ(deviceSettingOf("queue:office"), "");
    EXPECT_EQ(deviceSettingOf(""), "");
    EXPECT_EQ(deviceSettingOf("/dev/usb/lp0"), "/dev/usb/lp0");
    EXPECT_EQ(deviceSettingOf("|lp -d office"), "|lp -d office");
}

}  // namespace

}  // namespace sumcraft
