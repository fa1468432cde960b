#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/store/ChangedKeys.h"

using engine::ChangedKeys;

namespace {

// Cleared keys lend their nodes and buffers to the next round's: each round lists exactly its
// own keys, once each and in order, whatever the texts the recycled nodes held before.
TEST(ChangedKeysTest, EachRoundListsExactlyItsOwnKeys) {
  const std::vector<std::vector<std::string>> rounds = {
      {"f", "e", "continuesPlaying", "d"},
      {"a key longer than any buffer the first round made", "b"},
      {"b", "b", "c", "a", "c"},
      {},
      {"x", "continuesPlaying", "y", "z", "w", "an even longer key than the long one of the second round"},
      {"f", "e", "continuesPlaying", "d"},
      {""},
  };
  ChangedKeys keys;
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    for (const std::string& key : rounds[r]) keys.Insert(key);
    const std::set<std::string> want(rounds[r].begin(), rounds[r].end());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()),
              std::vector<std::string>(want.begin(), want.end()))
        << "round " << r;
    EXPECT_EQ(keys.Size(), want.size()) << "round " << r;
    keys.Clear();
    EXPECT_TRUE(keys.Empty()) << "round " << r;
  }
}

}  // namespace
