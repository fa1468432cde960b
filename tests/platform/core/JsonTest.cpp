/*
 * Checks that JSON text survives a round trip through Value, and that bad input is refused and bad
 * values are still written. Comparing the dumped text exactly also pins key order and number
 * format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Json.h"

using engine::DumpJson;
using engine::ParseJson;
using engine::Value;

TEST(JsonTest, TextReadsIntoValuesAndWritesBackAsItWas) {
  // Keys come back in order; whole numbers stay whole, fractions stay doubles.
  const char* cases[] = {
      R"({"a":[1,-2,3.5,true,null],"b":{"c":"dé"},"e":-9223372036854775808})",
      R"([])",
      R"("plain")",
      R"(0.1)",
  };
  for (const char* text : cases) {
    std::optional<Value> v = ParseJson(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(DumpJson(*v), text);
  }
  Value v = *ParseJson(R"({"i":7,"f":7.0})");
  // Both equal seven, but the decimal point alone makes the second a double.
  EXPECT_TRUE(v.asObject().at("i").isInt());
  EXPECT_FALSE(v.asObject().at("f").isInt());
}

TEST(JsonTest, WholeNumbersBeyondInt64ReadAsDoublesNotWrapped) {
  // This is 2^64 - 1, about 1.84e19; wrapped into int64 it would read as -1.
  Value big = *ParseJson("18446744073709551615");
  EXPECT_FALSE(big.isInt());
  EXPECT_GT(big.asDouble(), 1.8e19);
  EXPECT_EQ(ParseJson("9223372036854775807")->asInt(), std::numeric_limits<int64_t>::max());
}

TEST(JsonTest, MalformedOrTooDeepTextIsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\":", &error));
  EXPECT_EQ(error, "malformed JSON");
  EXPECT_FALSE(ParseJson(std::string("\xff\xfe", 2), &error));

  const std::string deep =
      std::string(engine::kMaxJsonDepth + 1, '[') + std::string(engine::kMaxJsonDepth + 1, ']');
  // One level past the limit fails, while exactly the limit below still parses.
  EXPECT_FALSE(ParseJson(deep, &error));
  EXPECT_NE(error.find("nested deeper than"), std::string::npos);
  const std::string limit = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJson(limit));
  // A driver line of a megabyte of brackets neither overflows the stack nor is read.
  EXPECT_FALSE(ParseJson(std::string(1 << 20, '[')));
}

TEST(JsonTest, WritingNeverFailsOnBadStringsOrNumbers) {
  Value::Object o;
  // The literal is split because b is a hex digit and would otherwise join the escape before it.
  o["bad"] = std::string(
      "a\xff"
      "b");
  o["inf"] = std::numeric_limits<double>::infinity();
  o["nan"] = std::nan("");
  // The bad byte becomes U+FFFD, three bytes in UTF-8, and numbers JSON cannot express become
  // null.
  EXPECT_EQ(DumpJson(Value(o)),
            "{\"bad\":\"a\xef\xbf\xbd"
            "b\",\"inf\":null,\"nan\":null}");
}
