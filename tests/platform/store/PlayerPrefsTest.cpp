/*
 * Checks the values that the plain and obscured stores hand back: defaults for absent keys, strict
 * types, separate key names, instant visibility of writes and exact round trips. Most tests write
 * through the static setters, read from memory, then call Save and Restart and read again, so the
 * second reads come from the file. Save has to come before Restart, because a restart drops
 * whatever was not saved. Both stores share one database, so a single Save from either class
 * covers the entries of both.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreTest.h"

using engine::Color32;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;

namespace {

// A named condition kept as a callable, so it reads the stores each time it is run. That lets one
// list be checked before a restart and again after it.
struct Check {
  const char* name;
  std::function<bool()> holds;
};

// Uses EXPECT rather than ASSERT, so one failing check does not hide the ones after it. The name
// is printed because the failing expression reads the same for every entry.
void ExpectAll(const std::vector<Check>& checks) {
  for (const auto& c : checks) EXPECT_TRUE(c.holds()) << c.name;
}

class PlayerPrefsTest : public StoreTest {};

TEST_F(PlayerPrefsTest, AbsentKeysReadTheirDefaults) {
  const std::vector<Check> checks = {
      {"int", [] { return PlayerPrefs::GetInt("b") == 0; }},
      {"int, own default", [] { return PlayerPrefs::GetInt("b", 7) == 7; }},
      {"float", [] { return PlayerPrefs::GetFloat("m") == 0.0f; }},
      {"float, own default", [] { return PlayerPrefs::GetFloat("m", 1.5f) == 1.5f; }},
      {"string", [] { return PlayerPrefs::GetString("h").empty(); }},
      {"string, own default", [] { return PlayerPrefs::GetString("_timer", "x") == "x"; }},
      {"no key", [] { return !PlayerPrefs::HasKey("_timer"); }},
      {"obscured int", [] { return ObscuredPrefs::GetInt("diamonds") == 0; }},
      {"obscured int, own default", [] { return ObscuredPrefs::GetInt("diamonds", -3) == -3; }},
      {"obscured string", [] { return ObscuredPrefs::GetString("selectedSize").empty(); }},
      {"obscured colour",
       [] {
         // With no default passed, an absent colour is not all zeros: its last component is 1.
         return ObscuredPrefs::GetColor("UsingColor") == Color32{0, 0, 0, 1};
       }},
      {"obscured colour, own default",
       [] {
         return ObscuredPrefs::GetColor("UsingColor", {9, 8, 7, 6}) == Color32{9, 8, 7, 6};
       }},
      {"no obscured key", [] { return !ObscuredPrefs::HasKey("diamonds"); }},
  };
  ExpectAll(checks);
  // A store that exists on disk but is empty reads the same.
  PlayerPrefs::Save();
  Restart();
  ExpectAll(checks);
}

// Getters do not convert between types: a key holding another type reads as the caller's default,
// or the built-in one if none is passed, while HasKey still finds it.
TEST_F(PlayerPrefsTest, AReadOfAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 2.5f);
  // The text is a valid number on purpose: a getter that parsed it would return 7, where the
  // checks below expect 0.
  PlayerPrefs::SetString("string", "7");
  ObscuredPrefs::SetInt("oint", 5);
  ObscuredPrefs::SetString("ostring", "5");
  ObscuredPrefs::SetColor("ocolor", {1, 2, 3, 4});
  const std::vector<Check> checks = {
      {"int as float", [] { return PlayerPrefs::GetFloat("int", -1.0f) == -1.0f; }},
      {"int as string", [] { return PlayerPrefs::GetString("int", "d") == "d"; }},
      {"float as int", [] { return PlayerPrefs::GetInt("float", -1) == -1; }},
      {"float as string", [] { return PlayerPrefs::GetString("float") == ""; }},
      {"string as int", [] { return PlayerPrefs::GetInt("string") == 0; }},
      {"string as float", [] { return PlayerPrefs::GetFloat("string") == 0.0f; }},
      {"obscured int as string", [] { return ObscuredPrefs::GetString("oint") == ""; }},
      {"obscured int as colour",
       [] {
         return ObscuredPrefs::GetColor("oint") == Color32{0, 0, 0, 1};
       }},
      {"obscured string as int", [] { return ObscuredPrefs::GetInt("ostring", -1) == -1; }},
      {"obscured colour as int", [] { return ObscuredPrefs::GetInt("ocolor") == 0; }},
      {"obscured colour as string", [] { return ObscuredPrefs::GetString("ocolor") == ""; }},
      // The key is there all the same.
      {"has int", [] { return PlayerPrefs::HasKey("int"); }},
      {"has obscured colour", [] { return ObscuredPrefs::HasKey("ocolor"); }},
  };
  ExpectAll(checks);
  PlayerPrefs::Save();
  Restart();
  ExpectAll(checks);  // the type is kept in the file too
}

// A key holds one entry whatever its type, so the string takes the place of the int 3 and GetInt
// falls back to -1.
TEST_F(PlayerPrefsTest, ANewWriteReplacesTheTypeOfTheKey) {
  PlayerPrefs::SetInt("k", 3);
  PlayerPrefs::SetString("k", "three");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
}

TEST_F(PlayerPrefsTest, TheTwoStoresHaveSeparateKeySpaces) {
  PlayerPrefs::SetInt("diamonds", 1);
  ObscuredPrefs::SetInt("diamonds", 2);
  ObscuredPrefs::SetString("b", "obscured b");
  EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 1);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(ObscuredPrefs::HasKey("b"));

  PlayerPrefs::DeleteKey("diamonds");
  EXPECT_FALSE(PlayerPrefs::HasKey("diamonds"));
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 2);
  // Puts the plain entry back so the saved file holds "diamonds" in both stores with different
  // values, 1 and 2.
  PlayerPrefs::SetInt("diamonds", 1);
  // From here "b" exists only in the plain store, the reverse of the state above, and the file
  // must show that after the restart.
  ObscuredPrefs::DeleteKey("b");
  PlayerPrefs::SetString("b", "plain b");

  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 1);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "plain b");
  EXPECT_FALSE(ObscuredPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, WritesAreSeenAtOnceBeforeAnySave) {
  PlayerPrefs::SetInt("j", 1);
  ObscuredPrefs::SetInt("diamonds", 10);
  EXPECT_EQ(PlayerPrefs::GetInt("j"), 1);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 10);
  // Spends the whole balance, 10 - 10 = 0. A stored zero is still an entry, so HasKey must stay
  // true even though an absent key also reads 0.
  ObscuredPrefs::SetInt("diamonds", ObscuredPrefs::GetInt("diamonds") - 10);
  EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), 0);
  EXPECT_TRUE(ObscuredPrefs::HasKey("diamonds"));
  PlayerPrefs::DeleteKey("j");
  EXPECT_FALSE(PlayerPrefs::HasKey("j"));
  EXPECT_EQ(PlayerPrefs::GetInt("j", 4), 4);
}

// Values that a careless encoding would bend: extremes, signs, text that is not ASCII or holds
// a NUL, and the game's composed keys.
TEST_F(PlayerPrefsTest, ValuesComeBackExactlyAfterARestart) {
  const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 300};
  // 0.1f has no exact binary form, so printing it with too few digits would change it. 1e-38f and
  // denorm_min are subnormal, and 3.4e38f lies just under the largest float.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     -3.25f,
                                     1e-38f,
                                     3.4e38f,
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::denorm_min()};
  // The explicit length 3 keeps the NUL and the "b"; built from the bare literal, the string would
  // end at "a".
  const std::vector<std::string> strings = {
      "", "M", "Standby", "0,1,2,,3", "Grüße ✓ 球", std::string("a\0b", 3), std::string(20000, 'x')};
  const std::vector<std::string> keys = {"12", "12gotDiamonds",   "RGBA(255, 255, 255, 255)",
                                         "",   "key with spaces", "ключ"};
  for (std::size_t i = 0; i < ints.size(); ++i) {
    PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    ObscuredPrefs::SetInt("i" + std::to_string(i), ints[i]);
  }
  for (std::size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  // Kept out of the list above because NaN never equals itself, so the EXPECT_EQ in the read loop
  // would fail even on a perfect round trip.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  for (std::size_t i = 0; i < strings.size(); ++i) {
    PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    ObscuredPrefs::SetString("s" + std::to_string(i), strings[i]);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The offsets give each key its own nonzero value in each store: keys[2] holds 102 here and
    // 202 in the obscured store, so mixed-up keys, mixed-up stores or a lost entry would all show.
    PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
    ObscuredPrefs::SetInt(keys[i], static_cast<int>(i) + 200);
  }
  // {0, 0, 0, 0} differs from the default {0, 0, 0, 1}, so a lost entry cannot pass for it. The
  // four different components of the last colour would expose a swapped order.
  const std::vector<Color32> colors = {{0, 0, 0, 0}, {255, 255, 255, 255}, {1, 128, 254, 7}};
  for (std::size_t i = 0; i < colors.size(); ++i) ObscuredPrefs::SetColor("c" + std::to_string(i), colors[i]);

  ObscuredPrefs::Save();
  Restart();

  for (std::size_t i = 0; i < ints.size(); ++i) {
    // 42 is not among the values written, so a missing entry cannot pass, not even for the stored
    // 0.
    EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 42), ints[i]);
    EXPECT_EQ(ObscuredPrefs::GetInt("i" + std::to_string(i), 42), ints[i]);
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f);
    EXPECT_EQ(got, floats[i]) << i;
    // -0.0f == 0.0f holds, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
  }
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  for (std::size_t i = 0; i < strings.size(); ++i) {
    // The "?" default tells a stored empty string from a missing one.
    EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "?"), strings[i]) << i;
    EXPECT_EQ(ObscuredPrefs::GetString("s" + std::to_string(i), "?"), strings[i]) << i;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    EXPECT_EQ(ObscuredPrefs::GetInt(keys[i]), static_cast<int>(i) + 200) << keys[i];
  }
  for (std::size_t i = 0; i < colors.size(); ++i)
    EXPECT_EQ(ObscuredPrefs::GetColor("c" + std::to_string(i)), colors[i]) << i;
}

}  // namespace
