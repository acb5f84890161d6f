#include "output/formats_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/worksheet_format.h"
#include "output/printer_output.h"
#include "platform/system_printer.h"
#include "support/file_size_limit.h"
#include "support/sample_formats.h"
#include "support/scripted_faults.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

FormatsTable tableOf(std::initializer_list<WorksheetFormat> formats) {
    FormatsTable table;
    for (const WorksheetFormat& format : formats)
        table.slots[static_cast<std::size_t>(++table.formatCount)] = encodeFormat(format);
    table.formatsLoaded = true;
    return table;
}

// The printer is a file on a disk that fills up in the middle of a format's line; the user
// frees it and retries: the report is on paper once, whole.
TEST(FormatsReport, AFullDiskFreedBeforeTheRetryLeavesTheReportWhole) {
    TempFolder folder;
    const FormatsTable table = tableOf({sampleFormat("First", ProblemType::Subtraction, 0),
                                        sampleFormat("Second drill", ProblemType::Addition, 0)});
    SystemPrinter device("lp0");
    PrinterOutput printer(device);
    folder.writeFile("lp0", "");
    ScriptedFaults noFaults;
    ASSERT_EQ(writeFormatsReport(printer, noFaults, table, "12-21-2026"), StepOutcome::Done);
    const std::string whole = folder.readFile("lp0");

    folder.writeFile("lp0", "");
    std::optional<FileSizeLimit> limit;
    limit.emplace(whole.size() - 60);
    ScriptedFaults freeing({FaultAnswer::Retry}, [&limit] { limit->lift(); });
    EXPECT_EQ(writeFormatsReport(printer, freeing, table, "12-21-2026"), StepOutcome::Done);
    limit.reset();
    EXPECT_EQ(folder.readFile("lp0"), whole);
    EXPECT_EQ(freeing.asked, std::vector<ErrorNumber>{errors::kDiskFull});
}

}  // namespace

}  // namespace sumcraft
