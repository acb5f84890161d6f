/*
 * Checks a request body in two stages. The whole text is first measured for nesting, then parsed
 * and accepted only as an object; after that its fields are read one at a time, each against its
 * type and range. A reader keeps the first error it meets, and every later read then gives none,
 * so a caller can read several fields in a row and ask ok() once before using them.
 */
#include "web/json_fields.h"

#include <algorithm>

namespace sumcraft {

namespace {

// How deep the body nests its objects and lists, strings aside; counted before it is parsed,
// so that no body of many brackets ever reaches the parser.
int nestingOf(std::string_view body) {
    // Brackets inside strings do not count: {"a":["[["]} reaches depth 2, not 4.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            // The character after a backslash is passed over whatever it is, so \" does not end
            // the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            // Unbalanced closing brackets may take this below zero; the parser refuses such a body
            // afterwards.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

JsonBody parseJsonBody(std::string_view body) {
    if (nestingOf(body) > kMostJsonDepth)
        return {{}, "The request nests its fields too deeply"};
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    Json value = Json::parse(body.begin(), body.end(), nullptr, false);
    if (value.is_discarded())
        return {{}, "The request is not JSON"};
    if (!value.is_object())
        return {{}, "The request must be a JSON object"};
    return {std::move(value), {}};
}

// Only a reference to the object is kept, so the object must outlive this reader.
JsonFields::JsonFields(const Json& object, std::string prefix)
    : object_(object), prefix_(std::move(prefix)) {}

void JsonFields::fail(std::string message) {
    if (error_.empty())
        error_ = std::move(message);
}

const Json* JsonFields::field(std::string_view name, bool required) {
    if (!ok())
        return nullptr;
    const Json* found = nullptr;
    if (object_.is_object()) {
        const auto at = object_.find(std::string(name));
        // A null counts as absent, so a required field that is null is reported as missing.
        if (at != object_.end() && !at->is_null())
            found = &*at;
    }
    if (!found && required)
        fail(prefix_ + std::string(name) + " is missing");
    return found;
}

std::optional<int> JsonFields::integer(std::string_view name, bool required, int low, int high) {
    const Json* value = field(name, required);
    if (!value)
        return std::nullopt;
    const std::string shown = prefix_ + std::string(name);
    // A number written with a fraction or exponent, such as 3.0, is parsed as floating point and
    // refused here.
    if (!value->is_number_integer()) {
        fail(shown + " must be a whole number");
        return std::nullopt;
    }
    // Compared as the widest integers JSON gives, so that no value wraps on its way in.
    const bool inRange = value->is_number_unsigned()
                             ? value->get<unsigned long long>() <=
                                       static_cast<unsigned long long>(std::max(high, 0)) &&
                                   low <= static_cast<long long>(value->get<unsigned long long>())
                             : value->get<long long>() >= low && value->get<long long>() <= high;
    if (!inRange) {
        fail(shown + " must be " + std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    // Narrowing is safe only after the range check: with 32-bit ints, 4294967297 would otherwise
    // become 1 and pass for a valid 1 to 5.
    return value->is_number_unsigned() ? static_cast<int>(value->get<unsigned long long>())
                                       : static_cast<int>(value->get<long long>());
}

std::optional<std::string> JsonFields::text(std::string_view name, bool required) {
    const Json* value = field(name, required);
    if (!value)
        return std::nullopt;
    if (!value->is_string()) {
        fail(prefix_ + std::string(name) + " must be text");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> JsonFields::flag(std::string_view name, bool required) {
    const Json* value = field(name, required);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean()) {
        fail(prefix_ + std::string(name) + " must be true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

// The pointer leads into the request's own JSON and is good only as long as that lives.
const Json* JsonFields::object(std::string_view name, bool required) {
    const Json* value = field(name, required);
    if (value && !value->is_object()) {
        fail(prefix_ + std::string(name) + " must be an object");
        return nullptr;
    }
    return value;
}

}  // namespace sumcraft
