#pragma once

#include <string_view>

#include "model/format_check.h"
#include "model/formats_table.h"

struct Program;

// SUMCRFT1.DAT, the saved formats on disk, and TEMP.DAT, the scratch file of its rewrite.
inline constexpr std::string_view kFormatsFileName = "SUMCRFT1.DAT";
inline constexpr std::string_view kScratchFileName = "TEMP.DAT";

// Fills the table from SUMCRFT1.DAT (a missing file is created empty), at most 100 records,
// every step under the formats trap. formatsLoaded becomes 1 only when every record was read;
// after an abandon abandonFlag is 1 for the caller to back out.
void loadFormats(Program& program);

// Writes slots 1..formatCount over SUMCRFT1.DAT through TEMP.DAT without a moment in which the
// file is missing; clears pendingRewrite on success and keeps it when a step is abandoned.
void rewriteFormats(Program& program);

// The check of the saved settings in a slot; a slot outside 1..formatCount is never valid.
FormatCheck checkSavedFormat(const FormatsTable& table, int slot);

// True when the slot holds settings that may be handed to the print run. A damaged record stays
// in the table and the file as it was, but is never used.
bool isUsableFormat(const FormatsTable& table, int slot);
