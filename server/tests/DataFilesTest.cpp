/*
 * Checks the DataFiles helpers directly, without a server: rewriting feed addresses, vetting Host
 * headers and choosing content types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DataFiles.h"

namespace server {
namespace {

using nlohmann::json;

TEST(DataFiles, FeedAddressesStartingWithOneSlashBecomeAbsoluteOnTheHost) {
  // The extra braces around small_ad and more_app make them arrays of one object, so the rewrite
  // is tried at several depths and inside arrays.
  const json feed = {{"smart_more_app",
                      {{"big_ad", {{"url", "https://example.org/app"}, {"image", "/images/big.png"}}},
                       {"small_ad", {{{"url", "market://details?id=a"}, {"image", "/images/a.png"}}}}}},
                     {"more_app", {{{"appUrl", "//cdn.example.org/x"}, {"thumbnailUrl", "/"}, {"star", 4}}}},
                     {"number_level_passed_to_rate", {{"rate_condition", "10"}}}};
  // The answer is parsed again, so the checks do not depend on key order or spacing.
  const json answer = json::parse(DataFiles::AbsoluteAddresses(feed.dump(), "http://127.0.0.1:9000"));
  EXPECT_EQ(answer["smart_more_app"]["big_ad"]["image"], "http://127.0.0.1:9000/images/big.png");
  EXPECT_EQ(answer["smart_more_app"]["big_ad"]["url"], "https://example.org/app");
  EXPECT_EQ(answer["smart_more_app"]["small_ad"][0]["image"], "http://127.0.0.1:9000/images/a.png");
  EXPECT_EQ(answer["more_app"][0]["appUrl"], "//cdn.example.org/x");  // another host: left alone
  // A lone slash is still an address on this host.
  EXPECT_EQ(answer["more_app"][0]["thumbnailUrl"], "http://127.0.0.1:9000/");
  // Numbers, and strings that are not addresses, must come through as they were.
  EXPECT_EQ(answer["more_app"][0]["star"], 4);
  EXPECT_EQ(answer["number_level_passed_to_rate"]["rate_condition"], "10");
}

TEST(DataFiles, FeedsTheRewriteCannotReadGoOutUnchanged) {
  // Valid JSON nested 10000 levels deep around an address that would otherwise be rewritten: the
  // expected answer is the input itself.
  const std::string deep = std::string(10000, '[') + "\"/x\"" + std::string(10000, ']');
  // The second document lacks its closing brace, so its "/x" must stay too. Failure messages show
  // just 40 characters, because the deep document is over 20000 long.
  for (const std::string& document :
       {std::string("<html>oops</html>"), std::string("{\"a\": \"/x\""), std::string(""), deep})
    EXPECT_EQ(DataFiles::AbsoluteAddresses(document, "http://h:1"), document) << document.substr(0, 40);
}

TEST(DataFiles, OnlyPlainHostHeadersAreEchoed) {
  // Names, IPv4 and bracketed IPv6 addresses pass, with or without a port.
  for (const char* host : {"127.0.0.1:8642", "localhost", "games.example.org:80", "[::1]:8642", "[::1]"})
    EXPECT_TRUE(DataFiles::IsSafeHost(host)) << host;
  // Among the refusals are a port with letters or six digits, an unclosed or empty bracket, a user
  // part, and a colon with nothing before or after it.
  for (const char* host : {"", "evil.org/path", "a b", "host:port", "h:123456", "[::1", "[]:80", "x\"y",
                           "user@host", ":80", "h:"})
    EXPECT_FALSE(DataFiles::IsSafeHost(host)) << host;
}

TEST(DataFiles, PicturesAnswerTheirContentType) {
  EXPECT_EQ(DataFiles::ContentTypeOf("a.png"), "image/png");
  // The extension is matched without regard to case.
  EXPECT_EQ(DataFiles::ContentTypeOf("a.JPG"), "image/jpeg");
  EXPECT_EQ(DataFiles::ContentTypeOf("a.jpeg"), "image/jpeg");
  EXPECT_EQ(DataFiles::ContentTypeOf("a.gif"), "image/gif");
  // With no extension to go by, the generic binary type is the answer.
  EXPECT_EQ(DataFiles::ContentTypeOf("noextension"), "application/octet-stream");
}

}  // namespace
}  // namespace server
