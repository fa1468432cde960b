/*
 * Checks which notifications a scheduler hands to the Android plug-in for a given local time.
 * Schedule does the work: it resets the run, fixes the clock, loads a scene whose builder creates
 * the scheduler with the given items, and picks the "startNotify" calls out of the recorded bridge
 * calls. The clock has to be set before the scene loads, since the delays are counted from it. One
 * test compares delays and ids for the time types, the other the order of the calls around them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/services/AndroidBridge.h"
#include "services/NotificationSystem.h"
#include "support/SentNotification.h"

using ToolsExtend::NotificationItem;
using ToolsExtend::NotificationSystem;
using ToolsExtend::NotificationTimeType;
using ToolsExtend::NotificationType;

namespace {
using Sent = SentNotification;

// The base item asks for vibration, so the 0 expected for one-time notifications shows that the
// type overrides the item's own setting.
NotificationItem Item(NotificationType type, NotificationTimeType time) {
  NotificationItem item;
  item.id = 10;
  item.title = "Back soon";
  item.content = {"Come back"};
  item.hasVibrate = true;
  item.notificationType = type;
  item.notificationTimeType = time;
  return item;
}
}  // namespace

// The schedule a start builds, as the Android plug-in receives it.
class NotificationSystemTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running side by side apart, and
  // remove_all clears what an earlier process with the same id may have left.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    engine::Log::Clear();
    dir = std::filesystem::temp_directory_path() / ("bs-notify-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    engine::Settings::SetString("playerActivityClass", "game.Activity");
  }
  // Clock, scene 0 and data folder are process-wide, so they are put back for the tests that
  // follow. The data folder is redirected before the directory is deleted.
  void TearDown() override {
    engine::Engine::ResetRun();
    engine::LocalClock::UseSystemTime();
    engine::SceneManager::Register(0, "Empty", [] {});
    engine::Paths::SetDataDir("");
    std::filesystem::remove_all(dir);
  }
  // Starts a scheduler with these items at a local time; returns the "startNotify" calls.
  std::vector<Sent> Schedule(const std::string& clock, std::vector<NotificationItem> items) {
    engine::Engine::ResetRun();
    EXPECT_TRUE(engine::LocalClock::SetStart(clock));
    // The items are captured by value because the builder stays registered after this call
    // returns. The fields are set right after AddComponent and must be in place before the
    // scheduler starts and reads them.
    engine::SceneManager::Register(0, "Notify", [items] {
      auto* s = engine::GameObject::Create("NotificationSystem")->AddComponent<NotificationSystem>();
      s->repeatitionID = 100;
      s->notifyItems = items;
    });
    engine::SceneManager::LoadScene(0);
    std::vector<Sent> sent;
    // The arguments are picked by position and reordered as id, delay and vibration, the order the
    // expected lists use.
    for (const engine::BridgeCall& c : engine::AndroidBridge::Calls())
      if (c.method == "startNotify")
        sent.push_back({c.args[7].asInt(), c.args[6].asInt(), c.args[5].asInt()});
    return sent;
  }
  std::filesystem::path dir;
};

TEST_F(NotificationSystemTest, EachTimeTypeSchedulesAsPlanned) {
  // Takes the item by value, so mondayEarly can be derived from monday without changing it.
  auto at = [](NotificationItem i, int h, int m) {
    i.exactHour = h;
    i.exactMinute = m;
    return i;
  };
  NotificationItem hour = Item(NotificationType::Once, NotificationTimeType::DelayTime);
  hour.delayTime = 3600;
  NotificationItem daily = Item(NotificationType::Repeat, NotificationTimeType::DelayTime);
  daily.delayTime = 86400;
  daily.repeatTimes = 3;
  NotificationItem today = at(Item(NotificationType::Once, NotificationTimeType::DelayDate), 9, 0);
  NotificationItem inTwoDays = at(Item(NotificationType::Once, NotificationTimeType::DelayDate), 13, 0);
  inTwoDays.delayDate = 2;
  NotificationItem everyThird = at(Item(NotificationType::Repeat, NotificationTimeType::DelayDate), 13, 0);
  everyThird.delayDate = 3;
  everyThird.repeatTimes = 2;
  NotificationItem monday = at(Item(NotificationType::Once, NotificationTimeType::DelayDateInWeek), 13, 0);
  monday.dateInWeek = 1;
  NotificationItem mondayEarly = at(monday, 9, 0);
  NotificationItem saturdays =
      at(Item(NotificationType::Repeat, NotificationTimeType::DelayDateInWeek), 12, 0);
  saturdays.dateInWeek = 6;  // Wednesday to Saturday: d = 3, the first week is left out
  saturdays.repeatTimes = 3;
  NotificationItem date = at(Item(NotificationType::Once, NotificationTimeType::SpecificDate), 9, 30);
  date.exactDate = "01/02/2030";
  NotificationItem repeatedDate = date;
  repeatedDate.notificationType = NotificationType::Repeat;
  repeatedDate.repeatTimes = 3;

  // The expected delays follow from this noon. Monday at 13:00 is 5 days and 1 hour ahead; 9:00
  // today is 3 hours past, so nothing is sent. Repeats add 100 to the id for each step: 10, 110,
  // 210. The Saturdays would fall 3, 10 and 17 days ahead; the first is left out, yet the others
  // keep the ids 110 and 210.
  const std::string wednesday = "2026-12-23 12:00:00";
  struct Case {
    const char* name;
    std::string clock;
    NotificationItem item;
    std::vector<Sent> sent;
  } cases[] = {
      {"an hour, never vibrating once", wednesday, hour, {{10, kHourMs, 0}}},
      {"daily, three times", wednesday, daily, {{10, kDayMs, 1}, {110, 2 * kDayMs, 1}, {210, 3 * kDayMs, 1}}},
      {"today at a passed hour", wednesday, today, {}},
      {"two days ahead", wednesday, inTwoDays, {{10, 2 * kDayMs + kHourMs, 0}}},
      {"every third day",
       wednesday,
       everyThird,
       {{10, 3 * kDayMs + kHourMs, 1}, {110, 6 * kDayMs + kHourMs, 1}}},
      {"Monday from a Wednesday", wednesday, monday, {{10, 5 * kDayMs + kHourMs, 0}}},
      {"Monday on a Monday", "2026-12-21 12:00:00", monday, {{10, kHourMs, 0}}},
      {"Monday on a Monday, hour passed", "2026-12-21 12:00:00", mondayEarly, {}},
      {"Saturdays, skipping weeks", wednesday, saturdays, {{110, 10 * kDayMs, 1}, {210, 17 * kDayMs, 1}}},
      {"a calendar date", "2030-01-31 09:30:00", date, {{10, kDayMs, 0}}},
      {"a repeated calendar date", wednesday, repeatedDate, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Schedule(c.clock, {c.item}), c.sent);
  }
  EXPECT_TRUE(engine::Log::Contains("can't start a notification with time <=0"));
}

// 31/02/2030 is read day first and names no real day, so its item is skipped with a log line while
// the item after it is still scheduled.
TEST_F(NotificationSystemTest, StartCancelsEverythingAndAnUnreadableDateSkipsOnlyItsItem) {
  NotificationItem bad = Item(NotificationType::Once, NotificationTimeType::SpecificDate);
  bad.exactDate = "31/02/2030";
  NotificationItem hour = Item(NotificationType::Once, NotificationTimeType::DelayTime);
  hour.id = 20;
  hour.delayTime = 3600;
  EXPECT_EQ(Schedule("2026-12-23 12:00:00", {bad, hour}), (std::vector<Sent>{{20, kHourMs, 0}}));
  EXPECT_TRUE(engine::Log::Contains("cannot read the date \"31/02/2030\""));
  // A reference to the live list: the pause and resume below make it grow from 3 calls to 5
  // without fetching it again.
  const auto& calls = engine::AndroidBridge::Calls();
  ASSERT_GE(calls.size(), 3u);
  // The old schedule is cancelled before the first new notification starts; the other order would
  // wipe the new one too.
  EXPECT_EQ(calls[0].method, "setAppActivity");
  EXPECT_EQ(calls[1].method, "cancelAllNotify");
  EXPECT_EQ(calls[2].args.back().asString(), "game.Activity");
  // Pause and resume only tell the plug-in the app's state.
  engine::Engine::SendApplicationPause(true);
  engine::Engine::SendApplicationPause(false);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3].args[0].asInt(), 0);
  EXPECT_EQ(calls[4].args[0].asInt(), 1);
  // Every call is also a line of the data folder's record.
  std::ifstream in(dir / "notifications.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 5);
}
