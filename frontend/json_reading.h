#pragma once
// The little JSON the score server answers, read into values: bounded in depth, and any
// damage gives nothing rather than a part.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarblaze::frontend {

struct JsonValue {
    enum class Kind { null, boolean, number, text, array, object };
    Kind kind = Kind::null;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;                            // an array's
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's

    // An object's member, or nullptr.
    const JsonValue* member(std::string_view name) const;
    // A whole number in [low, high], else nothing.
    std::optional<int64_t> wholeNumber(int64_t low, int64_t high) const;
};

std::optional<JsonValue> readJson(std::string_view text);

}  // namespace tarblaze::frontend
