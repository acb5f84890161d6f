#pragma once

#include <ostream>

#include "model/format_check.h"
#include "model/problem_type.h"

namespace sumcraft {

// The model's enums in test messages and GoogleTest's failure output: by their names.
inline std::ostream& operator<<(std::ostream& out, ProblemType type) {
    return out << problemTypeName(type);
}
inline std::ostream& operator<<(std::ostream& out, FormatField field) {
    return out << (field == FormatField::None ? "none" : formatFieldName(field));
}

}  // namespace sumcraft
