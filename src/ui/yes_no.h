#pragma once

#include <string_view>

namespace sumcraft {

class Console;

// The answer to a Y/N question.
enum class Answer { Yes, No };

// Reads keys until Y or N in either case (every other key, extended ones too, is passed over).
Answer readYesOrNo(Console& console);
// Discards the keys typed ahead, then reads Y or N; true for Y.
bool answeredYes(Console& console);
// Writes the question at (row, col) in the body colours with the cursor after it, discards the
// keys typed ahead and reads Y or N; true for Y.
bool confirmAt(Console& console, int row, int col, std::string_view question);
// Reads keys until Enter (true) or Esc (false); every other key is passed over.
bool readEnterOrEsc(Console& console);
// Reads keys until Esc.
void waitForEsc(Console& console);

}  // namespace sumcraft
