/*
 * Fixes the limits of the checks for ids, file names and player names. Tables pair an input with
 * the expected verdict and test lengths on both sides of a limit: 64 and 65 for ids, 24 and 25 for
 * names.
 */
#include <gtest/gtest.h>

#include <string>

#include "Validation.h"

namespace server {
namespace {

TEST(Validation, IdsAreNarrowAndPathSafe) {
  const struct {
    // A std::string with a given length can hold a zero byte; from a plain literal the text would
    // end at it.
    std::string id;
    bool valid;
  } cases[] = {
      {"brickshot", true},
      {"leaderboard_level", true},
      {"a.b-c_9", true},
      {std::string(64, 'x'), true},
      {std::string(65, 'x'), false},
      {"", false},
      {".hidden", false},
      {"..", false},
      {"a/b", false},
      {"a b", false},
      {"a%2Fb", false},
      {std::string("a\0b", 3), false},
      {"caf\xC3\xA9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidId(c.id), c.valid) << c.id;
  // File names may be longer than ids, which end at 64.
  EXPECT_TRUE(IsValidFileName(std::string(128, 'p')));
  EXPECT_FALSE(IsValidFileName("../server.db"));
  EXPECT_FALSE(IsValidFileName(".."));
}

TEST(Validation, NamesArePrintableUtf8OfOneToTwentyFourCharacters) {
  std::string twentyFourAccents;
  // Length counts characters, not bytes: these 48 bytes pass as 24 characters, and one more "e"
  // makes 25 and is refused.
  for (int i = 0; i < 24; ++i) twentyFourAccents += "\xC3\xA9";  // 48 bytes, 24 characters
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"Player 4821", true},
      {"x", true},
      {std::string(24, 'n'), true},
      {twentyFourAccents, true},
      {"\xF0\x9F\x8E\xB3 strike", true},  // an emoji is a character
      {"", false},
      {std::string(25, 'n'), false},
      {twentyFourAccents + "e", false},
      {"   ", false},
      {"tab\there", false},
      {"new\nline", false},
      {std::string("nul\0", 4), false},
      {"del\x7F", false},
      {"c1\xC2\x85", false},        // NEL
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace server
