#pragma once
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace engine {

// Text to nested objects, lists and scalars, for documents from the network. Nesting deeper
// than kMaxDepth is refused before anything is built, so a hostile document cannot exhaust
// the stack.
class JsonReader {
 public:
  static constexpr int kMaxDepth = 64;
  // False with the reason when the text is not one JSON value.
  static bool Parse(std::string_view text, Value& out, std::string& error);
  static std::string Write(const Value& v);
};

}  // namespace engine
