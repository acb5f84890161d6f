#pragma once

#include <string>
#include <string_view>

namespace sumcraft {

// A 70-byte record of the headers or the custom printer file: the text blank-padded to the
// record's width, as the editors store it.
inline std::string recordOf(std::string_view text) {
    std::string record(text);
    record.resize(70, ' ');
    return record;
}

}  // namespace sumcraft
