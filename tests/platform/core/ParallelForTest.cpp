/*
 * Checks that ParallelFor visits each index exactly once for many counts and grains, also when
 * called from inside its own body.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/ParallelFor.h"

using engine::ParallelFor;

namespace {
// How many times each index of [0, count) was visited, with the body's ranges checked.
std::vector<int> Visits(int count, int grain) {
  // The counters are atomic because parts may run on different threads. They are read straight
  // after the call, which must therefore return only once the parts are done.
  std::vector<std::atomic<int>> seen(static_cast<size_t>(std::max(count, 0)));
  std::atomic<bool> badRange{false};
  ParallelFor(count, grain, [&](int first, int last) {
    // An empty range counts as bad too, so a count of 0 must lead to no call at all.
    if (first < 0 || last > count || first >= last) badRange = true;
    for (int i = first; i < last; ++i) ++seen[static_cast<size_t>(i)];
  });
  EXPECT_FALSE(badRange) << count << " by " << grain;
  std::vector<int> out;
  for (auto& s : seen) out.push_back(s.load());
  return out;
}
}  // namespace

TEST(ParallelFor, EveryIndexOnceWhateverTheCut) {
  struct Case {
    int count, grain;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{7, 4}, Case{8, 4}, Case{9, 1}, Case{62, 5}, Case{496, 33},
                       Case{1000, 1}, Case{5, 0}}) {
    const std::vector<int> visits = Visits(c.count, c.grain);
    EXPECT_EQ(visits, std::vector<int>(static_cast<size_t>(c.count), 1)) << c.count << " by " << c.grain;
  }
}

TEST(ParallelFor, ACallFromInsideAPartRunsWhole) {
  std::vector<std::atomic<int>> seen(64 * 64);
  ParallelFor(64, 1, [&](int first, int last) {
    for (int row = first; row < last; ++row)
      ParallelFor(64, 1, [&](int a, int b) {
        // Row and column form one flat index: row 1, column 0 is cell 64.
        for (int i = a; i < b; ++i) ++seen[static_cast<size_t>(row * 64 + i)];
      });
  });
  for (auto& s : seen) ASSERT_EQ(s.load(), 1);
}
