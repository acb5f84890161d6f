#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace sumcraft {

// The JSON of the browser's requests, read strictly: every field of the type it must be, and the
// first one that is not named in words, as a 400 answer says it.

using Json = nlohmann::json;

// How deep a request's objects and lists may nest: the deepest request nests three levels.
inline constexpr int kMostJsonDepth = 8;

// A request body as a JSON object, or why it is none.
struct JsonBody {
    Json value;
    std::string error;
};
JsonBody parseJsonBody(std::string_view body);

// The fields of one object of a request; after the first wrong one every read gives none and
// error() says what was wrong.
class JsonFields {
  public:
    // The fields of `object` (a field that is no object has none), named in errors after
    // `prefix` ("source." before "slot").
    explicit JsonFields(const Json& object, std::string prefix = {});

    // A whole number field from `low` to `high`; none when absent (or null) and not required.
    std::optional<int> integer(std::string_view name, bool required, int low, int high);
    // A text field (UTF-8); none when absent and not required.
    std::optional<std::string> text(std::string_view name, bool required);
    // A true or false field; none when absent and not required.
    std::optional<bool> flag(std::string_view name, bool required);
    // An object field; none when absent and not required.
    const Json* object(std::string_view name, bool required);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Notes a wrong field in words, unless one was noted before.
    void fail(std::string message);

  private:
    const Json* field(std::string_view name, bool required);

    const Json& object_;
    std::string prefix_;
    std::string error_;
};

}  // namespace sumcraft
