#pragma once

class Console;

// Reads keys until Y or N in either case (every other key, extended ones too, is passed
// over); true for Y.
bool readYesOrNo(Console& console);
// Reads keys until Esc.
void waitForEsc(Console& console);
