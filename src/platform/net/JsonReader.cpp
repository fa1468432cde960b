/*
 * Scans the raw text for nesting depth first, and only then has nlohmann::json build a tree, which
 * is converted to a Value; writing takes the reverse path.
 */
#include "platform/net/JsonReader.h"

#include "platform/core/ValueJson.h"

namespace engine {
namespace {
int Depth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside a string are data and don't count, so ["[["] has depth 1; the escaped flag
    // stops \" from ending the string early.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[')
      deepest = std::max(deepest, ++depth);
    else if (c == '}' || c == ']')
      --depth;
  }
  return deepest;
}
}  // namespace

bool JsonReader::Parse(std::string_view text, Value& out, std::string& error) {
  if (Depth(text) > kMaxDepth) {
    error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, a syntax error arrives as a discarded value, and out is left
  // unchanged.
  if (j.is_discarded()) {
    error = "not JSON";
    return false;
  }
  out = FromJson(j);
  return true;
}

std::string JsonReader::Write(const Value& v) { return ToJson(v).dump(); }

}  // namespace engine
