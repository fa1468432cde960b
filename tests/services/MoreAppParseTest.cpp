/*
 * Feeds JSON texts to the feed parser and checks the records that come back, for a complete
 * document and for damaged ones. Read is the common path: it empties the log, parses the text and
 * hands back the shared record, so a later search of the log concerns the last parse. The cases
 * separate two kinds of trouble. A value of the wrong type quietly becomes text, zero or a
 * default, while several kinds of broken structure stop the reading and log a line, with the
 * records read before them kept.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/Parse.h"

using MoreApp::Parse;

namespace {
// The log is emptied first because the tests search it for this parse's message; a line left by an
// earlier document would satisfy them wrongly. The parser is a temporary, and the returned shared
// pointer keeps the record alive after it is gone.
std::shared_ptr<MoreApp::AdsInfo> Read(const std::string& json) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  return Parse(json).GetAdsInfo();
}
}  // namespace

TEST(MoreAppParseTest, AFullDocumentFillsEveryRecordWithValuesAsText) {
  auto info = Read(R"({
    "number_level_passed_to_rate": {"rate_condition": "7"},
    "smart_more_app": {
      "big_ad": {"url": "https://store/big", "image": "http://h/images/big.png", "other": 1},
      "small_ad": [{"url": "https://store/s1", "image": "i1"}, {"url": 12, "image": "i2"}, {"url": "s3", "image": "i3"}]
    },
    "more_app": [{"appUrl": "market://details?id=x", "title": "X", "description": "Fun", "thumbnailUrl": "t",
                  "star": 4}, {"appUrl": "ignored"}],
    "unknown": {"deep": [1, 2]}
  })");
  ASSERT_TRUE(info->number_level_passed_to_rate);
  EXPECT_EQ(info->number_level_passed_to_rate->rate_condition, 7);
  ASSERT_TRUE(info->smart_more_app->big_ad);
  EXPECT_EQ(info->smart_more_app->big_ad->storeUrl, "https://store/big");
  EXPECT_EQ(info->smart_more_app->big_ad->imageUrl, "http://h/images/big.png");
  ASSERT_EQ(info->smart_more_app->small_ad.size(), 3u);
  // The feed gives this url as the number 12, which is kept as the text "12".
  EXPECT_EQ(info->smart_more_app->small_ad[1]->storeUrl, "12");
  EXPECT_EQ(info->smart_more_app->small_ad[2]->imageUrl, "i3");
  ASSERT_TRUE(info->more_app);
  // The record comes from the first element of the more_app array; the second one, with appUrl
  // "ignored", must not overwrite it.
  EXPECT_EQ(info->more_app->storeUrl, "market://details?id=x");
  EXPECT_EQ(info->more_app->title, "X");
  EXPECT_EQ(info->more_app->description, "Fun");
  EXPECT_EQ(info->more_app->imageUrl, "t");
  EXPECT_EQ(info->more_app->stars, 4);
  EXPECT_FALSE(engine::Log::Contains("More apps feed"));
}

// The text has to be one whole number that fits an int: "abc" and 2.5 give 0, " 12 " gives 12
// because blanks around it are accepted, and 99999999999 gives 0 as it lies above 2147483647. The
// 10 stands for a condition that is absent or whose parent is no object, so a bad value and a
// missing one give different results.
TEST(MoreAppParseTest, IntegersReadAsDecimalTextElseZeroAndAMissingConditionIsTen) {
  struct Case {
    const char* doc;
    bool hasRate;
    int rate;
    int stars;
  } cases[] = {
      {R"({"number_level_passed_to_rate":{"rate_condition":"abc"}})", true, 0, 0},
      {R"({"number_level_passed_to_rate":{"rate_condition":2.5}})", true, 0, 0},
      {R"({"number_level_passed_to_rate":{"rate_condition":"-3"}})", true, -3, 0},
      {R"({"number_level_passed_to_rate":{"rate_condition":" 12 "}})", true, 12, 0},
      {R"({"number_level_passed_to_rate":{"rate_condition":"99999999999"}})", true, 0, 0},
      {R"({"number_level_passed_to_rate":{}})", true, 10, 0},
      {R"({"number_level_passed_to_rate":"5"})", true, 10, 0},
      {R"({"more_app":[{"star":"x"}]})", false, 0, 0},
      {R"({"more_app":[{"star":"5"}]})", false, 0, 5},
      {R"({})", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    auto info = Read(c.doc);
    // Asserted, because the rate check below dereferences the record.
    ASSERT_EQ(static_cast<bool>(info->number_level_passed_to_rate), c.hasRate);
    if (c.hasRate) {
      EXPECT_EQ(info->number_level_passed_to_rate->rate_condition, c.rate);
    }
    EXPECT_EQ(info->more_app ? info->more_app->stars : 0, c.stars);
  }
}

// With smart_more_app a string, the rate read before it survives and more_app stays null. In the
// small_ad list the entry 7 ends the whole reading: "a" is kept, so the size is 1, and neither "c"
// nor more_app is reached.
TEST(MoreAppParseTest, AFailureStopsTheReadingAndKeepsWhatCameBefore) {
  struct Case {
    const char* name;
    std::string doc;
    bool rate;
    size_t small;
    bool more;
    bool logged;
  } cases[] = {
      {"smart_more_app a string",
       R"({"number_level_passed_to_rate":{"rate_condition":"3"},"smart_more_app":"x",
                                      "more_app":[{"appUrl":"a"}]})",
       true, 0, false, true},
      {"a small entry not an object", R"({"smart_more_app":{"small_ad":[{"url":"a"},7,{"url":"c"}]},
                                          "more_app":[{"appUrl":"a"}]})",
       false, 1, false, true},
      {"small_ad not an array", R"({"smart_more_app":{"small_ad":{"url":"a"}},"more_app":[{}]})", false, 0,
       false, true},
      {"more_app empty", R"({"more_app":[]})", false, 0, false, false},
      {"more_app first not an object", R"({"more_app":[3]})", false, 0, true, false},
      {"big_ad not an object", R"({"smart_more_app":{"big_ad":"x"}})", false, 0, false, false},
      {"not JSON", "<html>Bad Gateway</html>", false, 0, false, true},
      {"truncated", R"({"more_app":[{"appUrl":"a")", false, 0, false, true},
      {"empty", "", false, 0, false, true},
      {"root an array", "[1,2]", false, 0, false, true},
      {"nested 10,000 deep", std::string(10000, '[') + std::string(10000, ']'), false, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = Read(c.doc);
    EXPECT_EQ(static_cast<bool>(info->number_level_passed_to_rate), c.rate);
    // Dereferenced without a check, so smart_more_app has to exist even after an unreadable
    // document, while the other two records may be null.
    EXPECT_EQ(info->smart_more_app->small_ad.size(), c.small);
    EXPECT_EQ(static_cast<bool>(info->more_app), c.more);
    EXPECT_EQ(engine::Log::Contains("More apps feed"), c.logged);
  }
  auto big = Read(R"({"smart_more_app":{"big_ad":"x"}})");
  ASSERT_TRUE(big->smart_more_app->big_ad);  // an entry with empty texts
  EXPECT_EQ(big->smart_more_app->big_ad->storeUrl, "");
}

TEST(MoreAppParseTest, HostileValuesBecomeEmptyOrPlainText) {
  // 10u << 20 is 10,485,760 characters; the text must arrive uncut.
  const std::string huge(10u << 20, 'a');
  auto info = Read(R"({"smart_more_app":{"big_ad":{"url":{"x":1},"image":[1]}},"more_app":[{"appUrl":")" +
                   huge + R"(","title":true,"star":{"n":5}}]})");
  ASSERT_TRUE(info->smart_more_app->big_ad);
  EXPECT_EQ(info->smart_more_app->big_ad->storeUrl, "");
  EXPECT_EQ(info->smart_more_app->big_ad->imageUrl, "");
  ASSERT_TRUE(info->more_app);
  EXPECT_EQ(info->more_app->storeUrl.size(), huge.size());
  EXPECT_EQ(info->more_app->title, "true");
  EXPECT_EQ(info->more_app->stars, 0);
}
