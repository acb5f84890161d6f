// A module that is not of this build, for the tests of the modules' loader: a PDF module whose
// head carries the interface and build its definitions give (STRAY_INTERFACE, STRAY_BUILD), or,
// with STRAY_WITHOUT_ENTRY, a shared object with no PDF module's entry point at all.

#include "output/print_modules.h"

#ifndef STRAY_WITHOUT_ENTRY

namespace {

constexpr sumcraft::ModuleHead kHead{STRAY_INTERFACE, sumcraft::moduleLayout(), STRAY_BUILD};

}  // namespace

SUMCRAFT_MODULE_ENTRY const sumcraft::ModuleHead* sumcraft1_pdf_module() {
    return &kHead;
}

#else

SUMCRAFT_MODULE_ENTRY int sumcraft1_something_else() {
    return 1;
}

#endif
