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

TEST(Validation, NamesArePrintableUtf8OfOneToTwentyFourCharactersThatShowAsThemselves) {
  std::string twentyFourAccents;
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
      // Text that shows as something else: bidirectional controls, format characters.
      {"abc\xE2\x80\xAE", false},  // U+202E right-to-left override
      {"\xE2\x80\xAA"
       "abc",
       false},  // U+202A
      {"\xE2\x81\xA6"
       "abc",
       false},                     // U+2066 left-to-right isolate
      {"abc\xE2\x81\xA9", false},  // U+2069
      {"a\xE2\x80\x8B"
       "b",
       false},  // U+200B zero-width space
      {"a\xE2\x80\x8D"
       "b",
       false},  // U+200D zero-width joiner
      {"a\xE2\x81\xA0"
       "b",
       false},  // U+2060 word joiner
      {"a\xC2\xAD"
       "b",
       false},  // U+00AD soft hyphen
      {"\xEF\xBB\xBF"
       "abc",
       false},                       // U+FEFF byte order mark
      {"a\xF3\xA0\x80\x81", false},  // U+E0001 language tag
      // Nothing but white space, of any kind, or fillers that draw nothing.
      {"\xE3\x80\x80", false},                // U+3000 ideographic space
      {"\xC2\xA0", false},                    // U+00A0
      {" \xE2\x80\x83 \xE2\x80\xAF", false},  // em space, narrow no-break space
      {"\xE3\x85\xA4", false},                // U+3164 Hangul filler
      // Scripts, spacing between letters and emoji are names.
      {"\xD8\xB9\xD9\x84\xD9\x8A", true},              // Arabic, right to left by itself
      {"\xE5\xB1\xB1\xE3\x80\x80\xE7\x94\xB0", true},  // CJK with an ideographic space
      {"\xE2\x9D\xA4\xEF\xB8\x8F", true},              // a heart with its emoji selector
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace server
