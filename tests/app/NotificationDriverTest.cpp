// The reminders the shipped game schedules, read through the driver of the real binary with the
// device's clock set at start: the delays follow the weekday and the time of day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverProcess.h"
#include "support/SentNotification.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

using Sent = SentNotification;

class NotificationDriverTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("bs-notify-driver-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(NotificationDriverTest, TheShippedRemindersFollowTheDevicesClock) {
  // The shipped items: "come back tomorrow" (id 1, once, a day after the start) and the weekend
  // reminder (id 2, Saturdays at 10:00, four times, ids 100 apart, some weeks left out); neither
  // vibrates.
  struct Case {
    const char* clock;
    std::vector<Sent> sent;
  } cases[] = {
      // Wednesday noon: Saturday is 3 days on, a multiple of 3, so the first week is left out.
      {"2026-12-23 12:00:00",
       {{1, kDayMs, 0},
        {102, 10 * kDayMs - 2 * kHourMs, 0},
        {202, 17 * kDayMs - 2 * kHourMs, 0},
        {302, 24 * kDayMs - 2 * kHourMs, 0}}},
      // Friday morning: every Saturday from tomorrow.
      {"2026-12-25 09:00:00",
       {{1, kDayMs, 0},
        {2, kDayMs + kHourMs, 0},
        {102, 8 * kDayMs + kHourMs, 0},
        {202, 15 * kDayMs + kHourMs, 0},
        {302, 22 * kDayMs + kHourMs, 0}}},
      // Saturday itself: 0 days on, a multiple of 3, so today is left out; then every Saturday.
      {"2026-12-26 10:30:00",
       {{1, kDayMs, 0},
        {102, 7 * kDayMs - 30 * 60 * 1000, 0},
        {202, 14 * kDayMs - 30 * 60 * 1000, 0},
        {302, 21 * kDayMs - 30 * 60 * 1000, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const fs::path data = dir / std::string(c.clock).substr(0, 10);
    DriverProcess game({"--driver", "--seed", "2", "--data-dir", data.string(), "--clock", c.clock});
    json r = game.Send({{"cmd", "step"}, {"frames", 2}});
    ASSERT_EQ(r.value("ok", false), true) << r.dump();
    r = game.Send({{"cmd", "notifications"}});
    ASSERT_EQ(r.value("ok", false), true) << r.dump();
    std::vector<Sent> sent;
    std::vector<std::string> methods;
    for (const json& call : r["calls"]) {
      methods.push_back(call["method"]);
      if (call["method"] == "startNotify") {
        ASSERT_EQ(call["args"].size(), 9u);
        sent.push_back({call["args"][7], call["args"][6], call["args"][5]});
      }
    }
    EXPECT_EQ(sent, c.sent);
    // Everything pending goes first, so a restart never doubles a reminder.
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "setAppActivity");
    EXPECT_EQ(methods[1], "cancelAllNotify");
    game.Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    std::ifstream record(data / "notifications.jsonl");
    size_t lines = 0;
    for (std::string line; std::getline(record, line);) lines += !line.empty();
    EXPECT_GE(lines, methods.size()) << "every call is also in the data folder's record";
  }
}

}  // namespace
