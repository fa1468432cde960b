/*
 * Turns a list of reminder settings into delayed notifications and hands them to the Android back
 * end. The first instance to wake creates that back end and, if notifications are enabled, cancels
 * the old reminders and sets up the list afresh. Each item goes to the one-time or the repeating
 * setup, which works out a delay in milliseconds from the item's time type. Both end in
 * SendNotification, which refuses delays that are not positive. Days and times are reckoned on the
 * local clock.
 */
#include "services/NotificationSystem.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "services/CNotificationAndroid.h"

namespace ToolsExtend {
namespace {
using engine::LocalClock;
constexpr int64_t kDay = 86400;
constexpr int kWeek = 7;
constexpr int kSkippedWeekStep = 3;

[[maybe_unused]] const bool kReflected =
    engine::Reflect<NotificationSystem>("NotificationSystem")
        .Instance(&NotificationSystem::instance)
        .Field("_enableNotify", &NotificationSystem::_enableNotify)
        .Field("repeatitionID", &NotificationSystem::repeatitionID)
        .Op("SetupNewNotification", &NotificationSystem::SetupNewNotification)
        .Op("CancelNotification", &NotificationSystem::CancelNotification)
        .Op("CancelAllNotification", &NotificationSystem::CancelAllNotification)
        .Reset([] { NotificationSystem::instance = nullptr; });

const std::string& AnyContent(const NotificationItem& item) {
  // The result is a reference, so an item without texts needs an empty string that outlives the
  // call.
  static const std::string none;
  if (item.content.empty()) return none;
  return item.content[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(item.content.size())))];
}

int64_t TimeOfDay(const NotificationItem& item) {
  return item.exactHour * 3600LL + item.exactMinute * 60LL + item.exactSecond;
}

int64_t Today() {
  const int64_t now = LocalClock::NowSeconds();
  // Goes back to local midnight. The double remainder keeps the time of day within 0 to 86399 for
  // negative clock values too: -1 gives 86399, and so a midnight of -86400.
  return now - ((now % kDay) + kDay) % kDay;
}

// Milliseconds from now to a local moment, cut towards zero.
int64_t Until(int64_t momentSeconds) { return momentSeconds * 1000 - LocalClock::NowMillis(); }

// The days count from today's midnight, not from now. At 10:00 an item set for 09:00 gives
// -3,600,000 ms for 0 days and 82,800,000 ms, or 23 hours, for 1 day.
int64_t DaysAhead(const NotificationItem& item, int64_t days) {
  return Until(Today() + days * kDay + TimeOfDay(item));
}

// Negative when the weekday has already passed in this week; dateInWeek must be numbered as the
// clock numbers its weekdays.
int WeekdayOffset(const NotificationItem& item) { return item.dateInWeek - LocalClock::Now().weekday; }

std::optional<int64_t> ExactDate(const NotificationItem& item) {
  int d, m, y;
  char tail;
  // The order is day, month, year: "05/11/2030" is 5 November. The %c is there to fail: if it
  // finds a character after the year, sscanf returns 4 instead of 3 and the text is refused.
  if (item.exactDate.size() != 10 ||
      std::sscanf(item.exactDate.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) != 3)
    return std::nullopt;
  std::optional<int64_t> day = LocalClock::FromCalendar(y, m, d, 0, 0, 0);
  // Numbers can fit the pattern without forming a date the calendar accepts.
  if (!day) return std::nullopt;
  return *day + TimeOfDay(item);
}
}  // namespace

void NotificationSystem::Awake() {
  // A second copy stops here and never gets a back end, which is one reason the other methods test
  // notification before using it.
  if (instance) return;
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::Log::Debug("try to create notification crossplatform");
  notification = std::make_unique<CNotificationAndroid>();
  try {
    // A failed Init is logged and the object stays in place, so the calls below still reach it.
    notification->Init();
  } catch (const std::exception& e) {
    engine::Log::Write(std::string("error on Init Android ") + e.what());
  }
  if (_enableNotify) {
    engine::Log::Debug("enable notification");
    // Cancelling has to come first; the other way round it would remove the reminders just set up.
    CancelAllNotification();
    SetupNewNotification();
  }
  engine::Log::Debug("Created notification crossplatform android");
}

void NotificationSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NotificationSystem::SendNotification(int id, const std::string& title, const std::string& content,
                                          const std::string& small_icon, const std::string& big_icon,
                                          int64_t delay, bool hasSound, bool hasVibrate) {
  if (!_enableNotify) return;
  // A moment already past arrives here as zero or a negative delay, such as today's 09:00 asked
  // for at 10:00. It is logged and dropped, not moved to a later day.
  if (delay <= 0) {
    engine::Log::Write("can't start a notification with time <=0");
    return;
  }
  if (notification)
    notification->SendNotification(id, title, content, small_icon, big_icon, delay, hasSound, hasVibrate);
  engine::Log::Debug("Send Notification content : " + content);
}

void NotificationSystem::CancelNotification(int id) {
  if (notification) notification->CancelNotification(id);
}

void NotificationSystem::CancelAllNotification() {
  if (notification) notification->CancelAllNotification();
}

void NotificationSystem::SetupNewNotification() {
  if (!notification) return;
  for (const NotificationItem& item : notifyItems) SetupNotify(item);
}

void NotificationSystem::SetupNotify(const NotificationItem& item) {
  if (item.notificationType == NotificationType::Once)
    SetupNotificationPlayOnce(item);
  else
    SetupNotificationPlayMultipleTime(item);
}

void NotificationSystem::SetupNotificationPlayOnce(const NotificationItem& item) {
  int64_t delay = 0;
  switch (item.notificationTimeType) {
    case NotificationTimeType::DelayTime:
      delay = item.delayTime * 1000LL;
      break;
    case NotificationTimeType::DelayDate:
      delay = DaysAhead(item, item.delayDate);
      break;
    case NotificationTimeType::DelayDateInWeek: {
      int days = WeekdayOffset(item);
      // A weekday gone by moves to next week: day 1 seen from day 4 is -3, so 4 days ahead. The
      // same weekday stays at 0 days, and SendNotification drops it if its time has passed.
      if (days < 0) days += kWeek;
      delay = DaysAhead(item, days);
      break;
    }
    case NotificationTimeType::SpecificDate: {
      std::optional<int64_t> at = ExactDate(item);
      // An unreadable date cannot be placed; the other reminders still are.
      if (!at) {
        engine::Log::Write("Notification " + std::to_string(item.id) + ": cannot read the date \"" +
                           item.exactDate + "\", skipped");
        return;
      }
      delay = Until(*at);
      break;
    }
  }
  // A one-time reminder is sent without vibration, whatever the item's own setting.
  SendNotification(item.id, item.title, AnyContent(item), item.small_icon, item.big_icon, delay,
                   item.hasSound, false);
}

void NotificationSystem::SetupNotificationPlayMultipleTime(const NotificationItem& item) {
  int d = WeekdayOffset(item);
  for (int k = 0; k < item.repeatTimes; ++k) {
    // Each repetition gets its own id. With an id of 3 and a repeatitionID of 100 they are 3, 103
    // and 203, so cancelling 3 names just the first; the items' ids must be spaced so that these
    // series do not meet.
    const int id = item.id + k * repeatitionID;
    int64_t delay = 0;
    switch (item.notificationTimeType) {
      case NotificationTimeType::DelayTime:
        engine::Log::Write("Notification: " + AnyContent(item));
        // Counting from k + 1 puts the first repetition one full delay ahead: a delayTime of 3600
        // gives 1, 2 and 3 hours. The cast makes the product 64 bits wide from the start.
        delay = static_cast<int64_t>(k + 1) * item.delayTime * 1000LL;
        break;
      case NotificationTimeType::DelayDate:
        delay = DaysAhead(item, static_cast<int64_t>(k + 1) * item.delayDate);
        break;
      case NotificationTimeType::DelayDateInWeek: {
        // This is the one place where d changes, and a multiple of 3 plus 7 is no longer one. So
        // at most the first pass is skipped, when the offset is 0, 3 or 6 days either way.
        if (d % kSkippedWeekStep == 0) {
          d += kWeek;
          continue;
        }
        int first = WeekdayOffset(item);
        if (first < 0) first += kWeek;
        // Counts from k and not from d, so a skipped pass does not shift the later ones: with
        // first at 2, passes 0, 1 and 2 stand for 2, 9 and 16 days ahead.
        delay = DaysAhead(item, first + static_cast<int64_t>(kWeek) * k);
        break;
      }
      case NotificationTimeType::SpecificDate:
        // A fixed date does not repeat: the first pass leaves the method and nothing is sent.
        return;
    }
    SendNotification(id, item.title, AnyContent(item), item.small_icon, item.big_icon, delay, item.hasSound,
                     item.hasVibrate);
  }
}

void NotificationSystem::OnApplicationPause(bool paused) {
  engine::Log::Write(std::string("paused is: ") + (paused ? "True" : "False"));
  if (notification) notification->OnApplicationPause(paused);
}

}  // namespace ToolsExtend
