#pragma once

namespace sumcraft {

// Where the menu bar goes after a screen opened from it: stay, one entry right, one left.
enum class MenuMove { Stay, Right, Left };

}  // namespace sumcraft
