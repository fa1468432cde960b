#pragma once
#include "services/INotification.h"

namespace ToolsExtend {

// The Android notification plug-in, one static call through the platform bridge per operation.
class CNotificationAndroid : public INotification {
 public:
  std::string pluginpackage;
  std::string playerActivityClass;
  CNotificationAndroid();
  void Init() override;
  void SendNotification(int id, const std::string& title, const std::string& content,
                        const std::string& small_icon, const std::string& big_icon, int64_t delay,
                        bool hasSound, bool hasVibrate) override;
  void CancelNotification(int id) override;
  void CancelAllNotification() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace ToolsExtend
