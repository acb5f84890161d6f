#pragma once

class Console;

// The answer to a Y/N question.
enum class Answer { Yes, No };

// Reads keys until Y or N in either case (every other key, extended ones too, is passed over).
Answer readYesOrNo(Console& console);
// Reads keys until Esc.
void waitForEsc(Console& console);
