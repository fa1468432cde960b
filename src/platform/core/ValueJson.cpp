/*
 * Translates between Value trees and the JSON library's documents, recursing through lists and
 * objects in both directions. ToJson picks a branch by the variant's alternative and FromJson by
 * the JSON type; whatever has no counterpart becomes null.
 */
#include "core/ValueJson.h"

#include <cmath>
#include <limits>

namespace engine {

nlohmann::json ToJson(const Value& v) {
  const auto& s = v.storage();
  if (std::holds_alternative<bool>(s)) return std::get<bool>(s);
  if (std::holds_alternative<int64_t>(s)) return std::get<int64_t>(s);
  if (std::holds_alternative<double>(s)) {
    double d = std::get<double>(s);
    // JSON has no notation for NaN or infinity. They become null, so they come back as a null
    // Value, not as a number.
    if (!std::isfinite(d)) return nullptr;
    return d;
  }
  if (std::holds_alternative<std::string>(s)) return std::get<std::string>(s);
  if (std::holds_alternative<Value::List>(s)) {
    // Starting from an explicit array keeps an empty list as []; a default-constructed document
    // would stay null. The object branch does the same for {}.
    auto a = nlohmann::json::array();
    for (auto& x : std::get<Value::List>(s)) a.push_back(ToJson(x));
    return a;
  }
  if (std::holds_alternative<Value::Object>(s)) {
    auto o = nlohmann::json::object();
    for (auto& [k, x] : std::get<Value::Object>(s)) o[k] = ToJson(x);
    return o;
  }
  return nullptr;
}

Value FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      const uint64_t u = j.get<uint64_t>();  // beyond int64 it would wrap to a negative number
      // The library's parser stores non-negative integers as unsigned, so a plain 5 also comes
      // this way and ends as an int64. 9223372036854775808, one past the int64 maximum, becomes a
      // double and may lose low digits when larger still.
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Value(static_cast<double>(u));
      return Value(static_cast<int64_t>(u));
    }
    case nlohmann::json::value_t::number_float:
      return Value(j.get<double>());
    case nlohmann::json::value_t::string:
      return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Value::List l;
      for (auto& x : j) l.push_back(FromJson(x));
      return Value(std::move(l));
    }
    case nlohmann::json::value_t::object: {
      Value::Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = FromJson(it.value());
      return Value(std::move(o));
    }
    // Null lands here, as do the library's binary and discarded types.
    default:
      return Value();
  }
}

}  // namespace engine
