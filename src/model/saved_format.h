#pragma once

#include <string_view>

#include "model/format_check.h"
#include "model/formats_table.h"

namespace sumcraft {

// Where a name was found among the saved formats.
struct FormatMatch {
    bool found = false;
    int index = 0;  // slot 1..formatCount, 0 when not found
};

// The first slot whose name equals the given name, both trimmed of blanks, compared exactly.
FormatMatch findFormatByName(const FormatsTable& table, std::string_view name);

// Adds the settings under the name (trimmed, blank-padded to 20) after the last format, as a
// new record with zero reserved bytes, and marks the table to be written now. The caller has
// checked that the table has room and holds no format of the name.
void addFormat(FormatsTable& table, std::string_view name, const WorksheetFormat& settings);
// Puts the settings into the format of the slot (1..formatCount), keeping its name and reserved
// bytes, and marks the table to be written now.
void replaceSettings(FormatsTable& table, int slot, const WorksheetFormat& settings);

// The check of a record's settings: its type field must name one of the five types, and the
// settings must pass validateFormat.
FormatCheck checkFormatRecord(const FormatRecord& record);

// The check of the saved settings in a slot; a slot outside 1..formatCount is never valid. Only
// a valid slot may be handed to the print run: a damaged record stays in the table and the file
// as it was, but is never used.
FormatCheck checkSavedFormat(const FormatsTable& table, int slot);

}  // namespace sumcraft
