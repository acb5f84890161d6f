#pragma once

#include <string>
#include <vector>

#include "model/formats_table.h"

// The lines of `sumcraft1 list`, one per saved format in file order, in aligned columns: the
// name, the type, across x down and the unique count as the program shows it ("> 1000"), then
// the regrouping choice where it is not "Any" ("regrouping: None"); a format that fails its
// check shows "damaged" and its bad field instead of the count. Names and
// types are UTF-8, each stored byte as its glyph, so no control byte reaches the terminal.
std::vector<std::string> formatsListing(const FormatsTable& table);
