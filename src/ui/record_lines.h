#pragma once

#include <functional>

#include "ui/line_editor.h"

namespace sumcraft {

// The loop of an editor of a file's records, one line at a time in one field: Up and Down step
// through the lines, every other ending is the editor's to act on.

// Where the editor goes on after an ending other than Up and Down.
enum class LineStep {
    SameLine,   // the shown line is edited again
    FirstLine,  // line 1 is shown (after the file was written and read again)
    Leave,      // the editor ends
};

// The lines the editor steps through, numbered from 1, and what it does with them.
struct RecordLines {
    // The line shown after Up (previous) and after Down (next) on a line.
    std::function<int(int line)> previous;
    std::function<int(int line)> next;
    // Edits the line in the editor's field and hands back how the edit ended.
    std::function<LineEdit(int line)> edit;
    // Acts on an edit of the line that ended other than with Up or Down.
    std::function<LineStep(int line, const LineEdit& edit)> act;
};

// Edits the lines from line 1 until `act` says Leave.
void editRecordLines(const RecordLines& lines);

}  // namespace sumcraft
