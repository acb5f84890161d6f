#pragma once

#include "model/formats_table.h"

namespace sumcraft {

// The order of the saved formats.

// What the formats are sorted by: the name field or the type field, each as stored.
enum class FormatSortKey { Name, Type };

// Sorts the table's formats by the key, trimmed of blanks and with letters in upper case,
// character by character by code; formats with equal keys may change places (a Shell sort of
// whole records). True when any records changed places.
bool sortFormatsTable(FormatsTable& table, FormatSortKey by);

}  // namespace sumcraft
