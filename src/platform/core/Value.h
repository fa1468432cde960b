/*
 * Holds a null, boolean, integer, double, string, list or string-keyed object in one variant, and
 * converts typed fields to and from it. ToValue overloads wrap a typed value; FromValue overloads
 * check what is held, fill an output argument and report whether it fitted. The vector templates
 * call the overload for their element type, so a vector of vectors becomes a list of lists. Code
 * that must branch on the exact alternative, such as ToJson, reads the variant through storage().
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace engine {

// A loosely typed value: what the driver and button bindings pass through reflection.
class Value {
 public:
  using List = std::vector<Value>;
  using Object = std::map<std::string, Value>;
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, List, Object>;

  // Leaves std::monostate in the variant, its first alternative, so a default value is null.
  Value() = default;
  Value(bool b) : v_(b) {}                       // NOLINT
  Value(int i) : v_(static_cast<int64_t>(i)) {}  // NOLINT
  Value(int64_t i) : v_(i) {}                    // NOLINT
  Value(float f);             // NOLINT: kept at float precision, so 0.59f reads back as 0.59
  Value(double d) : v_(d) {}  // NOLINT
  // Without this overload a string literal would pick the bool constructor, because pointer to
  // bool is a standard conversion and beats one through std::string. The pointer must not be null.
  Value(const char* s) : v_(std::string(s)) {}  // NOLINT
  Value(std::string s) : v_(std::move(s)) {}    // NOLINT
  Value(List l) : v_(std::move(l)) {}           // NOLINT
  Value(Object o) : v_(std::move(o)) {}         // NOLINT

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isInt() const { return std::holds_alternative<int64_t>(v_); }
  // Value(2) passes both isInt and isNumber; Value(2.0) passes isNumber but not isInt.
  bool isNumber() const { return isInt() || std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isList() const { return std::holds_alternative<List>(v_); }
  bool isObject() const { return std::holds_alternative<Object>(v_); }

  bool asBool() const;
  int64_t asInt() const;
  double asDouble() const;
  const std::string& asString() const;
  const List& asList() const;
  const Object& asObject() const;
  const Storage& storage() const { return v_; }

  bool operator==(const Value& o) const;

 private:
  Storage v_;
};

// Conversions between game field types and values. Return false when the value does not fit.
inline Value ToValue(bool v) { return Value(v); }
inline Value ToValue(int v) { return Value(v); }
inline Value ToValue(int64_t v) { return Value(v); }
inline Value ToValue(float v) { return Value(v); }
inline Value ToValue(double v) { return Value(v); }
inline Value ToValue(const std::string& v) { return Value(v); }
// Components are stored by position, each through the float constructor, so (1, 2) becomes a
// two-element list.
inline Value ToValue(Vector2 v) { return Value(Value::List{v.x, v.y}); }
inline Value ToValue(Vector3 v) { return Value(Value::List{v.x, v.y, v.z}); }
inline Value ToValue(Color32 c) { return Value(Value::List{int(c.r), int(c.g), int(c.b), int(c.a)}); }
inline Value ToValue(const Value& v) { return v; }
// Stores the enumerator's number, not its name, so renumbering an enum changes what stored values
// mean.
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
Value ToValue(E e) {
  return Value(static_cast<int64_t>(e));
}
template <typename T>
Value ToValue(const std::vector<T>& v) {
  Value::List l;
  l.reserve(v.size());
  for (const auto& x : v) l.push_back(ToValue(x));
  return Value(std::move(l));
}

bool FromValue(const Value& v, bool& out);
bool FromValue(const Value& v, int& out);
bool FromValue(const Value& v, int64_t& out);
bool FromValue(const Value& v, float& out);
bool FromValue(const Value& v, double& out);
bool FromValue(const Value& v, std::string& out);
bool FromValue(const Value& v, Vector2& out);
bool FromValue(const Value& v, Vector3& out);
bool FromValue(const Value& v, Color32& out);
inline bool FromValue(const Value& v, Value& out) {
  out = v;
  return true;
}
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool FromValue(const Value& v, E& out) {
  // A double is refused even when it is whole: 2.0 returns false and leaves `out` as it was.
  if (!v.isInt()) return false;
  out = static_cast<E>(v.asInt());
  return true;
}
template <typename T>
bool FromValue(const Value& v, std::vector<T>& out) {
  if (!v.isList()) return false;
  // Elements are converted into a temporary, so a failure halfway leaves `out` untouched. If the
  // second of three elements does not fit, the first converted one is discarded with the
  // temporary.
  std::vector<T> tmp(v.asList().size());
  for (size_t i = 0; i < tmp.size(); ++i)
    if (!FromValue(v.asList()[i], tmp[i])) return false;
  out = std::move(tmp);
  return true;
}

}  // namespace engine
