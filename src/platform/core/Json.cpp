/*
 * Turns JSON text into engine values and back by way of the nlohmann library, reporting bad input
 * through return values instead of exceptions.
 */
#include "platform/core/Json.h"

#include "core/ValueJson.h"

namespace engine {

std::optional<Value> ParseJson(std::string_view text, std::string* error) {
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limitDepth = [&](int depth, nlohmann::json::parse_event_t,
                                                           nlohmann::json&) {
    // The flag stays set once raised, so the parser drops everything that follows instead of
    // building it.
    if (depth >= kMaxJsonDepth) tooDeep = true;  // depth counts from 0
    return !tooDeep;
  };
  nlohmann::json j = nlohmann::json::parse(text, limitDepth, false);
  // Tested first because a result with dropped parts says nothing about whether the text was well
  // formed.
  if (tooDeep) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  if (j.is_discarded()) {
    if (error) *error = "malformed JSON";
    return std::nullopt;
  }
  return FromJson(j);
}

std::string DumpJson(const Value& v) {
  // -1 means no line breaks or indentation, and false leaves non-ASCII text unescaped.
  return ToJson(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
