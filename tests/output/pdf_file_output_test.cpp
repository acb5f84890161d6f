/*
 * Writes a printout of 70 lines through a channel into a PDF file and reads the result back with
 * the Poppler helpers. The same printout serves for the page breaks, for keeping printer codes off
 * the page and for a disk that fills up half way. Scripted faults stand in for the user's answers
 * and record each error asked about, so a test can check both the file and the questions.
 */
#include "output/pdf_file_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "output/output_channel.h"
#include "support/file_size_limit.h"
#include "support/poppler.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

class PdfFileOutputTest : public ::testing::Test {
  protected:
    // Writes 70 numbered lines with a printer code before each tenth, the way a printout does.
    StepOutcome writePrintout(OutputChannel& channel) {
        if (channel.start() == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        for (int line = 1; line <= 70; ++line) {
            if (line % 10 == 1 && channel.codes("\x1b"
                                                "C"
                                                "\x42") == StepOutcome::Abandoned)
                return StepOutcome::Abandoned;
            channel.text("Line");
            channel.writeNumber(line);
            if (channel.endLine() == StepOutcome::Abandoned)
                return StepOutcome::Abandoned;
        }
        return channel.close();
    }

    TempFolder folder;
    // Initialised from the folder, so it has to be declared after it.
    std::filesystem::path pdf = folder.path() / "WEEK1.PDF";
};

TEST_F(PdfFileOutputTest, LinesBecomePagesOfSixtySixAndCodesNeverShow) {
    PdfFileOutput out(pdf, a4Paper(), "SUM-CRAFT 1 test");
    ScriptedFaults faults;
    OutputChannel channel(out, faults);
    ASSERT_EQ(writePrintout(channel), StepOutcome::Done);
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.title, "SUM-CRAFT 1 test");
    const std::string first = pdfLayoutText(pdf, 1);
    EXPECT_NE(first.find("Line 1"), std::string::npos);
    EXPECT_NE(first.find("Line 66"), std::string::npos);
    EXPECT_EQ(first.find("Line 67"), std::string::npos);
    EXPECT_NE(pdfLayoutText(pdf, 2).find("Line 70"), std::string::npos);
    // The codes' printable byte ("C" and "B") would stand before the lines that follow them.
    EXPECT_EQ(first.find('B'), std::string::npos);
    EXPECT_EQ(first.find("CL"), std::string::npos);
    EXPECT_TRUE(faults.asked.empty());
}

// The parent folder does not exist, so the error must come from the start, before any line is
// written. With no answer scripted, the fault ends in abandoning.
TEST_F(PdfFileOutputTest, AFileThatCannotBeCreatedFailsAtTheStart) {
    PdfFileOutput out(folder.path() / "missing" / "WEEK1.PDF", a4Paper(), "x");
    ScriptedFaults faults;
    OutputChannel channel(out, faults);
    EXPECT_EQ(channel.start(), StepOutcome::Abandoned);
    EXPECT_EQ(faults.asked, std::vector<ErrorNumber>{errors::kPathNotFound});
}

TEST_F(PdfFileOutputTest, ARetryAfterAFullDiskWritesTheRestOfTheDocumentOnce) {
    // Same paper, title and lines as the file under test, so that the two sizes can be compared.
    PdfFileOutput reference(folder.path() / "REF.PDF", a4Paper(), "x");
    ScriptedFaults none;
    OutputChannel referenceChannel(reference, none);
    ASSERT_EQ(writePrintout(referenceChannel), StepOutcome::Done);
    const auto whole = std::filesystem::file_size(folder.path() / "REF.PDF");

    // Set only after the reference is complete, so that the reference is not cut short as well.
    FileSizeLimit limit(2000);
    PdfFileOutput out(pdf, a4Paper(), "x");
    // The limit is lifted when the question is asked, so the one scripted retry can succeed.
    ScriptedFaults faults({FaultAnswer::Retry}, [&] { limit.lift(); });
    OutputChannel channel(out, faults);
    ASSERT_EQ(writePrintout(channel), StepOutcome::Done);
    EXPECT_EQ(faults.asked, std::vector<ErrorNumber>{errors::kDiskFull});
    // A size equal to the reference shows that the retry went on from where the write stopped:
    // bytes written twice would make the file longer, lost ones shorter.
    EXPECT_EQ(std::filesystem::file_size(pdf), whole);
    EXPECT_EQ(pdfInfo(pdf).pages, 2);
}

}  // namespace

}  // namespace sumcraft
