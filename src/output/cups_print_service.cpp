/*
 * Passes print-service steps on to the CUPS module with the stored time limits, turning a failed
 * module load into a not-ready outcome that carries its reason.
 */
#include "output/cups_print_service.h"

#include "output/print_modules.h"

namespace sumcraft {

CupsPrintService::CupsPrintService(ServiceTimeouts timeouts) : timeouts_(timeouts) {}

DefaultQueueAnswer CupsPrintService::defaultQueue() {
    const ModuleAccess<CupsModule> module = cupsModule();
    // The queue name stays empty here, so the outcome tells this apart from a real answer.
    if (!module)
        return {ServiceOutcome::notReady(module.failure), ""};
    return module->defaultQueue(timeouts_);
}

QueueFormatAnswer CupsPrintService::queueFormat(std::string_view queue) {
    const ModuleAccess<CupsModule> module = cupsModule();
    if (!module)
        return {ServiceOutcome::notReady(module.failure)};
    return module->queueFormat(timeouts_, queue);
}

ServiceOutcome CupsPrintService::print(const PrintJob& job) {
    const ModuleAccess<CupsModule> module = cupsModule();
    // Returning here leaves the job unsent.
    if (!module)
        return ServiceOutcome::notReady(module.failure);
    return module->print(timeouts_, job);
}

}  // namespace sumcraft
