/*
 * Pins down the edge cases of four small helpers: random ranges, events, the clock and value
 * conversion. The random generator and the clock are reached through static calls, so a test seeds
 * or fixes them before it relies on a result. The clock test goes back to system time at its end.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Value.h"

using namespace engine;

TEST(RandomTest, IntRangeExcludesUpperEndAndEmptyGivesLower) {
  Random::InitState(42);
  std::set<int> seen;
  // With 2000 draws over three values, a missing one points to a wrong range and not to bad luck.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
  Random::InitState(1);
  for (int i = 0; i < 5000; ++i) {
    float f = Random::Range(-0.2f, 0.2f);
    ASSERT_GE(f, -0.2f);
    ASSERT_LE(f, 0.2f);
  }
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  float b = Random::Range(0.f, 1.f);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Range(0.f, 1.f), b);
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndOthersWhileRaised) {
  Event<int> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference. The real token is filled
  // in before the event is raised.
  Event<int>::Token second = 0;
  Event<int>::Token first = ev.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    ev.Remove(first);
    ev.Remove(second);
  });
  second = ev.Add([&](int) { calls.push_back("second"); });
  ev.Add([&](int) {
    calls.push_back("third");
    ev.Add([&](int) { calls.push_back("added late"); });
  });
  // The first handler removes itself and the second, so the second is skipped in this same round.
  // The handler added by the third waits for the next raise.
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added late"}));
}

TEST(ClockTest, SettableAndCalendarArithmetic) {
  Clock::SetFixed({2026, 12, 31, 23, 59, 50});
  DateTime t = Clock::Now();
  EXPECT_EQ(t, (DateTime{2026, 12, 31, 23, 59, 50}));
  EXPECT_EQ(t.AddSeconds(15), (DateTime{2027, 1, 1, 0, 0, 5}));
  EXPECT_EQ((DateTime{2024, 2, 28, 12, 0, 0}).AddSeconds(86400), (DateTime{2024, 2, 29, 12, 0, 0}));
  EXPECT_EQ((DateTime{2026, 12, 22}).DayOfWeek(), 2);  // a Tuesday
  Clock::UseSystem();
  EXPECT_GE(Clock::Now().year, 2024);
}

TEST(ValueTest, ConversionsRejectWhatDoesNotFit) {
  int i = 0;
  EXPECT_TRUE(FromValue(Value(5), i));
  EXPECT_FALSE(FromValue(Value("5"), i));
  // 2^40 is beyond a 32-bit int and must be refused, not cut down.
  EXPECT_FALSE(FromValue(Value(int64_t{1} << 40), i));
  Color32 c;
  EXPECT_TRUE(FromValue(ToValue(Color32{1, 2, 3, 4}), c));
  EXPECT_EQ(c, (Color32{1, 2, 3, 4}));
  // 300 is above 255, the most a colour byte holds.
  EXPECT_FALSE(FromValue(Value(Value::List{1, 2, 300, 4}), c));
  std::vector<int> list;
  EXPECT_TRUE(FromValue(ToValue(std::vector<int>{3, 0, 2}), list));
  EXPECT_EQ(list, (std::vector<int>{3, 0, 2}));
  // 0.59f widened to double is not exactly 0.59, so the comparison has to allow for float
  // rounding.
  EXPECT_EQ(Value(0.59f), Value(0.59));
}
