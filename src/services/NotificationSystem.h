/*
 * Declares a scene component that owns the notifier and holds the list of items to schedule, with
 * calls to send, cancel and set up notifications. Other code reaches it through the static
 * instance, which starts out null.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "services/INotification.h"
#include "services/NotificationItem.h"

namespace ToolsExtend {

// Replaces the app's pending local notifications with a fresh schedule once per run.
class NotificationSystem : public engine::Behaviour {
 public:
  static inline NotificationSystem* instance = nullptr;
  bool _enableNotify = true;
  int repeatitionID = 100;
  std::vector<NotificationItem> notifyItems;
  std::unique_ptr<INotification> notification;

  // Null while no object has set the instance, so a caller tests the result before using it.
  static NotificationSystem* Instance() { return instance; }
  bool enableNotify() const { return _enableNotify; }
  // Lends the notifier and keeps ownership: the pointer may be null, and it dangles once this
  // component is destroyed or the member is replaced.
  INotification* CurrentNotification() { return notification.get(); }

  void SendNotification(int id, const std::string& title, const std::string& content,
                        const std::string& small_icon, const std::string& big_icon, int64_t delay,
                        bool hasSound, bool hasVibrate);
  void CancelNotification(int id);
  void CancelAllNotification();
  void SetupNewNotification();
  void SetupNotify(const NotificationItem& item);
  void SetupNotificationPlayOnce(const NotificationItem& item);
  void SetupNotificationPlayMultipleTime(const NotificationItem& item);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace ToolsExtend
