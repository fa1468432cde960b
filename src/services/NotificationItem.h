/*
 * Holds the settings of one reminder, which NotificationSystem turns into one or several posts;
 * notificationTimeType decides which of the time fields count.
 */
#pragma once
#include <string>
#include <vector>

namespace ToolsExtend {

enum class NotificationType { Once = 0, Repeat = 1 };
enum class NotificationTimeType { DelayTime = 0, DelayDate = 1, DelayDateInWeek = 2, SpecificDate = 3 };

// One reminder of the schedule, set up by the scene.
struct NotificationItem {
  // For repeats this is the first id, and later ones are counted up from it.
  int id = 0;
  std::string title;
  // One of these texts is drawn at random for each post.
  std::vector<std::string> content;
  std::string small_icon;
  std::string big_icon;
  bool hasSound = true;
  bool hasVibrate = false;
  NotificationType notificationType = NotificationType::Once;
  NotificationTimeType notificationTimeType = NotificationTimeType::DelayTime;
  // Used by DelayTime alone; the exact time of day is ignored there.
  int delayTime = 0;   // seconds
  int delayDate = 0;   // days
  int dateInWeek = 0;  // Sunday = 0
  int exactHour = 0;
  int exactMinute = 0;
  int exactSecond = 0;
  std::string exactDate;  // "25/12/2021"
  // Read for Repeat only; zero posts nothing.
  int repeatTimes = 0;
};

}  // namespace ToolsExtend
