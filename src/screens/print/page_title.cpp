#include "screens/print/page_title.h"

#include <string>

#include "model/header_record.h"
#include "output/page_title.h"
#include "output/printer_output.h"
#include "platform/file_io.h"
#include "screens/headers/header_file.h"
#include "screens/program.h"
#include "ui/console.h"
#include "ui/windows.h"

std::string readActiveHeader(Program& program) {
    std::string record;
    DataFile file;
    if (file.open(std::string(kHeaderFileName), OpenMode::ReadWrite) != errors::kNone ||
        file.readAt(0, HeaderFile::kRecordSize, record) != errors::kNone ||
        record.size() < HeaderFile::kRecordSize) {
        record.clear();
    }
    file.close();
    Console& console = program.console;
    console.writeAt(25, 1, blankRun(80), colors::kHintBar);
    return record.empty() ? record : replaceDatePlaceholder(record, console.currentDate());
}

StepOutcome printSampleHeader(Program& program, std::string_view headerText) {
    PrinterOutput printer(program.printer);
    ErrorTrap trap = trapOf(program, TrapArea::Printing);
    return writeSampleHeader(printer, trap, headerText, program.console.currentDate());
}
