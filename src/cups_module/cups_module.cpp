// The CUPS module's entry point: its table (output/print_modules.h).

#include "cups_module/cups_client.h"
#include "output/print_modules.h"

namespace sumcraft {

namespace {

constexpr CupsModule kTable{kThisBuildsHead, &cupsDefaultQueue, &cupsQueueFormat, &cupsPrint};

}  // namespace

}  // namespace sumcraft

SUMCRAFT_MODULE_ENTRY const sumcraft::ModuleHead* sumcraft1_cups_module() {
    return &sumcraft::kTable.head;
}
