/*
 * Defines the interface through which the notification system posts and cancels local
 * notifications without depending on one platform.
 */
#pragma once
#include <cstdint>
#include <string>

namespace ToolsExtend {

// A back end that posts local notifications.
class INotification {
 public:
  // Lets an owner delete a back end through a pointer to this interface.
  virtual ~INotification() = default;
  // Comes before the other calls; NotificationSystem catches standard exceptions from it.
  virtual void Init() = 0;
  virtual void SendNotification(int id, const std::string& title, const std::string& content,
                                const std::string& small_icon, const std::string& big_icon, int64_t delay,
                                bool hasSound, bool hasVibrate) = 0;  // delay in milliseconds
  // Takes the id that was given to SendNotification.
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotification() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace ToolsExtend
