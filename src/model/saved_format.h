#pragma once

#include "model/format_check.h"
#include "model/formats_table.h"

// The check of the saved settings in a slot; a slot outside 1..formatCount is never valid.
FormatCheck checkSavedFormat(const FormatsTable& table, int slot);

// True when the slot holds settings that may be handed to the print run. A damaged record stays
// in the table and the file as it was, but is never used.
bool isUsableFormat(const FormatsTable& table, int slot);
