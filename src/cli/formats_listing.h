#pragma once

#include <string>
#include <vector>

#include "model/format_check.h"
#include "model/formats_table.h"

namespace sumcraft {

// The lines of `sumcraft1 list`, one per saved format in file order, in aligned columns: the
// name, the type, across x down and the unique count as the program shows it ("> 1000"), then
// the regrouping choice where it is not "Any" ("regrouping: None"); a format that fails its
// check shows "damaged" and its bad field instead of the count. Names and types are UTF-8, a
// control byte escaped ("\x1b") and every other stored byte as its glyph, so a record stays one
// line and nothing in it acts on the terminal.
std::vector<std::string> formatsListing(const FormatsTable& table);
// Why a saved format fails its check, as a command shows it: UTF-8, control bytes escaped.
std::string shownRefusal(const FormatCheck& check);

}  // namespace sumcraft
