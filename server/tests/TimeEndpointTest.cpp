/*
 * Checks the time the server tells, first from a clock file rewritten between requests, then from
 * the system clock in a named zone. The fixture starts no server by itself, so a test prepares its
 * files and then calls Start with its own options.
 */
#include <ctime>
#include <regex>

#include "ServerFixture.h"

namespace server_test {
namespace {

class TimeEndpoint : public ServerFixture {
 protected:
  void SetUp() override {}
};

TEST_F(TimeEndpoint, ClockFileIsReadAtEveryRequest) {
  const auto clock = data_.path() / "clock.txt";
  data_.Write("clock.txt", "2026-12-23 10:00:00\n");
  Start({"--clock-file", clock.string()});
  Reply reply = Get("/datetime.php");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "2026-12-23/10:00:00");
  EXPECT_EQ(reply.contentType.rfind("text/plain", 0), 0u) << reply.contentType;

  data_.Write("clock.txt", "2026-12-24 00:15:00");
  EXPECT_EQ(Get("/datetime.php").body, "2026-12-24/00:15:00");

  for (const char* broken : {"2026-13-01 00:00:00", "tomorrow", "", "2026-12-24 25:61:61"}) {
    data_.Write("clock.txt", broken);
    ExpectError(Get("/datetime.php"), 500);
  }
  std::filesystem::remove(clock);
  ExpectError(Get("/datetime.php"), 500);
  // The same process must recover once the file is back, so an earlier failure may not stick.
  data_.Write("clock.txt", "2027-01-01 00:00:00");
  EXPECT_EQ(Get("/datetime.php").body, "2027-01-01/00:00:00");
}

TEST_F(TimeEndpoint, SystemClockIsToldInTheDayZone) {
  Start({"--zone", "Asia/Tokyo"});  // UTC+9, no daylight saving
  // The answer may fall on any second between the two readings, so each of them is tried below.
  const std::time_t before = std::time(nullptr);
  const Reply reply = Get("/datetime.php");
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(reply.status, 200);
  ASSERT_TRUE(std::regex_match(reply.body, std::regex(R"(\d{4}-\d{2}-\d{2}/\d{2}:\d{2}:\d{2})")))
      << reply.body;
  bool matched = false;
  for (std::time_t t = before; t <= after; ++t) {
    // Shifting by 9 hours and formatting as UTC gives the Tokyo wall clock without its zone data:
    // 20:00 UTC becomes 05:00 of the next day.
    const std::time_t tokyo = t + 9 * 3600;
    std::tm utc{};
    gmtime_r(&tokyo, &utc);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d/%H:%M:%S", &utc);
    matched = matched || reply.body == expected;
  }
  EXPECT_TRUE(matched) << reply.body;
}

}  // namespace
}  // namespace server_test
