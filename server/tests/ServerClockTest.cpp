/*
 * Pins down which clock texts the server accepts and which zone names it knows. A table gives for
 * each text either its converted form or a refusal, and zone names are tried one at a time.
 */
#include <gtest/gtest.h>

#include "ServerClock.h"

namespace server {
namespace {

// An accepted text comes back with a slash for the space and without its final newline. The
// calendar counts too: 2024 has a 29 February, while 2100 has none, being divisible by 100 but not
// by 400.
TEST(ServerClock, ClockTextMustBeARealDateAndTime) {
  const struct {
    const char* text;
    const char* answer;  // nullptr: refused
  } cases[] = {
      {"2026-12-23 10:00:00", "2026-12-23/10:00:00"},
      {"2026-12-23 23:59:59\n", "2026-12-23/23:59:59"},
      {"2024-02-29 00:00:00", "2024-02-29/00:00:00"},
      {"2025-02-29 00:00:00", nullptr},
      {"2100-02-29 00:00:00", nullptr},
      {"2026-13-01 00:00:00", nullptr},
      {"2026-04-31 00:00:00", nullptr},
      {"2026-12-00 00:00:00", nullptr},
      {"2026-12-23 25:61:61", nullptr},
      {"2026-12-23 24:00:00", nullptr},
      {"2026-12-23/10:00:00", nullptr},
      {"2026-12-23T10:00:00", nullptr},
      {"26-12-23 10:00:00", nullptr},
      {"2026-1a-23 10:00:00", nullptr},
      {"2026-12-23 10:00", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto parsed = ServerClock::ParseClockText(c.text);
    if (c.answer) {
      // A wrongly refused text shows up as "<refused>" in the failure message.
      EXPECT_EQ(parsed.value_or("<refused>"), c.answer) << c.text;
    } else {
      EXPECT_FALSE(parsed) << c.text;
    }
  }
}

TEST(ServerClock, ZoneNamesComeFromTheZoneDatabaseOnly) {
  EXPECT_TRUE(ServerClock::IsKnownZone("UTC"));
  EXPECT_TRUE(ServerClock::IsKnownZone("Europe/Paris"));
  EXPECT_FALSE(ServerClock::IsKnownZone("Mars/Olympus"));
  EXPECT_FALSE(ServerClock::IsKnownZone("../../etc/passwd"));
  EXPECT_FALSE(ServerClock::IsKnownZone("/etc/localtime"));
  EXPECT_FALSE(ServerClock::IsKnownZone("EST5EDT,M3.2.0,M11.1.0"));  // a POSIX rule, not a name
  EXPECT_FALSE(ServerClock::IsKnownZone(""));
}

}  // namespace
}  // namespace server
