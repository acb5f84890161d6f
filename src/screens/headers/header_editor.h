#pragma once

struct Program;

// The header editor: shows the headers of SUMCRFT1.HDR one at a time and creates, changes,
// erases, activates and sample-prints them until Esc or an abandoned file step; leaves row 22
// blank from column 25 and the rest of its screen for the menu to clear.
void editHeaders(Program& program);
