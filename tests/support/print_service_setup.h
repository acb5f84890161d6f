#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/private_print_service.h"
#include "support/scoped_environment.h"

// The set-up of a test that prints through a print service of its own.

// Skips the test when the service could not start without root, which its scheduler needs;
// fails it when the service could not start otherwise. A fixture's SetUp goes on only when
// neither happened (IsSkipped, HasFatalFailure).
inline void requireStarted(const PrivatePrintService& service) {
    if (service.ready())
        return;
    if (::geteuid() != 0)
        GTEST_SKIP() << "a private CUPS scheduler could not start without root: "
                     << service.failure();
    FAIL() << service.failure();
}

// Points this process, and every program it starts, at the service: CUPS_SERVER at its
// address, HOME at an empty folder (no lpoptions of the user's), and no LPDEST or PRINTER,
// whose queue would win over the scheduler's default.
inline void pointAtService(ScopedEnvironment& environment, const PrivatePrintService& service,
                           const std::filesystem::path& home) {
    environment.set("CUPS_SERVER", service.address());
    environment.set("HOME", home.string());
    environment.unset("LPDEST");
    environment.unset("PRINTER");
}
