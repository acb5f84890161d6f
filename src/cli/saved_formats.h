#pragma once

#include "cli/error_report.h"
#include "model/formats_table.h"

namespace sumcraft {

// What a command found of the saved formats in the current folder.
enum class FormatsFound {
    NoFile,  // there is no SUMCRFT1.DAT (a command makes none)
    Loaded,  // the table holds the file's formats
    Failed,  // reading the file failed; the report said why
};

// Reads SUMCRFT1.DAT of the current folder into the table, failures reported.
FormatsFound loadSavedFormats(ErrorReport& report, FormatsTable& table);

}  // namespace sumcraft
