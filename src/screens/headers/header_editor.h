#pragma once

#include "ui/line_editor.h"

namespace sumcraft {

struct Program;

// The field a header is edited in; the header editor draws its own captions.
inline constexpr LineField kHeaderField{FieldBehaviour::Header, 18, 6, 70};

// The header editor: shows the headers of SUMCRFT1.HDR one at a time and creates, changes,
// erases, activates and sample-prints them until Esc or an abandoned file step; leaves row 22
// blank from column 25 and the rest of its screen for the menu to clear.
void editHeaders(Program& program);

}  // namespace sumcraft
