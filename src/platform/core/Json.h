#pragma once
// JSON text to and from values, for the layers above the engine (the JSON library stays inside).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace engine {

// Deeper nesting than this is refused: values are freed and written recursively.
inline constexpr int kMaxJsonDepth = 100;

// One JSON text, or nothing when it is malformed or nested too deep (`error`, if given, says
// which). Whole numbers that int64 cannot hold read as doubles.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact JSON, object keys in order; a non-finite number is written as null, invalid UTF-8 in a
// string as U+FFFD.
std::string DumpJson(const Value& v);

}  // namespace engine
