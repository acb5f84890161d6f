#pragma once

#include "screens/formats/list_result.h"
#include "ui/line_editor.h"

namespace sumcraft {

struct Program;

// The fields of a format's new name and of the text a format is located by.
inline constexpr LineField kRenameField{
    FieldBehaviour::Short, 20, 29, 20, {useEditKeysCaption(20, 29, 20)}};
inline constexpr LineField kSearchField{
    FieldBehaviour::Search, 20, 29, 20, {FieldCaption{22, 29, "Input search string"}}};

// The format menu's edits of the table: finding a format, renaming and deleting one.

// Asks for a search text: the first format whose name begins with it, else the first whose
// name contains it (case-sensitive), becomes currentFormat (Found); NotFound or Cancel on Esc.
ListResult locateFormat(Program& program);

// Edits the name of slot currentFormat and, after a Y, writes it into the table; a name that
// another format has is refused with the offer to choose again. Done marks the file for a
// rewrite on leaving the list; Cancel changes nothing.
ListResult renameFormat(Program& program);

// Removes slot currentFormat after two Y answers, moving the later formats down one slot. Done
// marks the file for a rewrite on leaving the list; Cancel changes nothing.
ListResult deleteFormat(Program& program);

}  // namespace sumcraft
