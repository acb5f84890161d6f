// The CUPS module's entry point: its table (output/print_modules.h).

#include "cups_module/cups_client.h"
#include "output/print_modules.h"

namespace sumcraft {

namespace {

DefaultQueueAnswer defaultQueue(const ServiceTimeouts& timeouts) {
    return CupsClient(timeouts).defaultQueue();
}

QueueFormatAnswer queueFormat(const ServiceTimeouts& timeouts, std::string_view queue) {
    return CupsClient(timeouts).queueFormat(queue);
}

ServiceOutcome print(const ServiceTimeouts& timeouts, const PrintJob& job) {
    return CupsClient(timeouts).print(job);
}

constexpr CupsModule kTable{kThisBuildsHead, &defaultQueue, &queueFormat, &print};

}  // namespace

}  // namespace sumcraft

SUMCRAFT_MODULE_ENTRY const sumcraft::ModuleHead* sumcraft1_cups_module() {
    return &sumcraft::kTable.head;
}
