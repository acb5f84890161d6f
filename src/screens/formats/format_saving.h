#pragma once

#include <string_view>

#include "model/formats_table.h"
#include "model/worksheet_format.h"

struct Program;

// Where a name was found among the saved formats.
struct FormatMatch {
    bool found = false;
    int index = 0;  // slot 1..formatCount, 0 when not found
};

// What replaceFormat changes in slot currentFormat.
inline constexpr int kReplaceSettings = 1;  // asks first; keeps the name and the reserved bytes
inline constexpr int kReplaceName = 2;      // asks nothing; keeps everything but the name

// Asks for a name and saves the settings under it: a new name is added at the end of the table,
// an existing one may be replaced after a second question; a save writes the file at once.
// Leaves rows 22 and 23 blank; the caller redraws its hint bar.
void saveFormat(Program& program, const WorksheetFormat& settings);

// The first slot whose name equals the given name, both trimmed of blanks, compared exactly.
FormatMatch findFormatByName(const FormatsTable& table, std::string_view name);

// Changes slot currentFormat by the mode: kReplaceSettings copies the settings in after a Y to
// "It will be replaced Y/N ", kReplaceName writes newName. pendingRewrite becomes Now when the
// slot changed; a No changes nothing. Leaves rows 22 and 23 blank.
void replaceFormat(Program& program, int mode, std::string_view newName,
                   const WorksheetFormat& settings);
