/*
 * Reads a variant value in two ways. The as... accessors are lenient and fall back to zero, false
 * or an empty container when the kind is wrong. The FromValue overloads are strict: they return
 * false when the value does not fit the target type, which is how reflected fields and arguments
 * reject bad input. Equality lets integers and doubles compare with each other.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {
// The accessors return references, so their fallbacks must outlive the call.
const std::string kEmpty;
const Value::List kEmptyList;
const Value::Object kEmptyObject;
}  // namespace

// Goes through the shortest decimal text that identifies the float, so 0.1f is stored as the
// double 0.1 and not as 0.10000000149.
Value::Value(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  v_ = r.ec == std::errc() ? std::strtod(std::string(buf, r.ptr).c_str(), nullptr) : static_cast<double>(f);
}

bool Value::asBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* i = std::get_if<int64_t>(&v_)) return *i != 0;
  return false;
}
int64_t Value::asInt() const {
  if (auto* i = std::get_if<int64_t>(&v_)) return *i;
  // Drops the fraction, so 2.9 gives 2. The double must lie within the int64 range; Whole does its
  // own check before casting.
  if (auto* d = std::get_if<double>(&v_)) return static_cast<int64_t>(*d);
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return 0;
}
double Value::asDouble() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  return 0;
}
const std::string& Value::asString() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return kEmpty;
}
const Value::List& Value::asList() const {
  if (auto* l = std::get_if<List>(&v_)) return *l;
  return kEmptyList;
}
const Value::Object& Value::asObject() const {
  if (auto* o = std::get_if<Object>(&v_)) return *o;
  return kEmptyObject;
}

bool Value::operator==(const Value& o) const {
  if (isNumber() && o.isNumber()) {
    // Two integers compare exactly, since the tolerance below would make large neighbours equal:
    // at 2000000 it is about 2.
    if (isInt() && o.isInt()) return asInt() == o.asInt();
    double a = asDouble(), b = o.asDouble();
    // The tolerance is 1e-6 for numbers up to 1 and grows with the larger one beyond that.
    return a == b || std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
  }
  return v_ == o.v_;
}

namespace {
// A number a float holds: finite, and not beyond the float range (it would become infinite).
bool FitsFloat(const Value& v) {
  if (!v.isNumber()) return false;
  const double d = v.asDouble();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}
// A whole number from `lo` to `hi`: 1.5 is not an int, and a double beyond int64 never fits.
bool Whole(const Value& v, int64_t lo, int64_t hi, int64_t& out) {
  if (v.isInt()) {
    out = v.asInt();
  } else {
    if (!v.isNumber()) return false;
    const double d = v.asDouble();
    // The upper bound is exclusive because 2^63 is one past the largest int64, while -2^63 itself
    // fits. 3.0 passes as 3.
    if (!std::isfinite(d) || d != std::floor(d) || d < -0x1p63 || d >= 0x1p63) return false;
    out = static_cast<int64_t>(d);
  }
  // By now out is written even if the range test fails, so the int overload reads into a local
  // first and leaves its own target untouched on failure.
  return out >= lo && out <= hi;
}
}  // namespace

// Stricter than asBool: the integer 1 is refused.
bool FromValue(const Value& v, bool& out) {
  if (!v.isBool()) return false;
  out = v.asBool();
  return true;
}
bool FromValue(const Value& v, int64_t& out) {
  return Whole(v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
}
bool FromValue(const Value& v, int& out) {
  int64_t whole = 0;
  if (!Whole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole)) return false;
  out = static_cast<int>(whole);
  return true;
}
bool FromValue(const Value& v, float& out) {
  if (!FitsFloat(v)) return false;
  out = static_cast<float>(v.asDouble());
  return true;
}
bool FromValue(const Value& v, double& out) {
  if (!v.isNumber() || !std::isfinite(v.asDouble())) return false;
  out = v.asDouble();
  return true;
}
bool FromValue(const Value& v, std::string& out) {
  if (!v.isString()) return false;
  out = v.asString();
  return true;
}
bool FromValue(const Value& v, Vector2& out) {
  const auto& l = v.asList();
  // A value that is not a list arrives as the empty list, so the size test rejects it too.
  if (l.size() != 2 || !FitsFloat(l[0]) || !FitsFloat(l[1])) return false;
  out = {static_cast<float>(l[0].asDouble()), static_cast<float>(l[1].asDouble())};
  return true;
}
// The third number is optional: [1, 2] gives z 0.
bool FromValue(const Value& v, Vector3& out) {
  const auto& l = v.asList();
  if (l.size() < 2 || l.size() > 3) return false;
  for (auto& x : l)
    if (!FitsFloat(x)) return false;
  out = {static_cast<float>(l[0].asDouble()), static_cast<float>(l[1].asDouble()),
         l.size() == 3 ? static_cast<float>(l[2].asDouble()) : 0.f};
  return true;
}
bool FromValue(const Value& v, Color32& out) {
  const auto& l = v.asList();
  if (l.size() != 4) return false;
  // Channels are collected here first, so out stays unchanged if a later one is out of range. Only
  // integers count; 255.0 is refused.
  uint8_t b[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!l[i].isInt() || l[i].asInt() < 0 || l[i].asInt() > 255) return false;
    b[i] = static_cast<uint8_t>(l[i].asInt());
  }
  out = {b[0], b[1], b[2], b[3]};
  return true;
}

}  // namespace engine
