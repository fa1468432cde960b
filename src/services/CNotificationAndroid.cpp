/*
 * Forwards each notification call to a static method of the Java plug-in class named in the
 * settings. The object keeps only the two class names read in its constructor, and tells the
 * plug-in whether the app is in front through Init and OnApplicationPause.
 */
#include "services/CNotificationAndroid.h"

#include "platform/core/Settings.h"
#include "platform/services/AndroidBridge.h"

namespace ToolsExtend {
namespace {
// Widens ids, flags and delays to int64_t, so that numbers reach the bridge as one kind of Value.
engine::Value Int(int64_t v) { return engine::Value(v); }
}  // namespace

CNotificationAndroid::CNotificationAndroid()
    : pluginpackage(engine::Settings::GetString("androidNotificationClass")),
      playerActivityClass(engine::Settings::GetString("playerActivityClass")) {}

void CNotificationAndroid::Init() {
  engine::AndroidBridge::CallStatic(pluginpackage, "setAppActivity", {Int(1)});
}

void CNotificationAndroid::SendNotification(int id, const std::string& title, const std::string& content,
                                            const std::string& small_icon, const std::string& big_icon,
                                            int64_t delay, bool hasSound, bool hasVibrate) {
  // The plug-in takes its arguments by position: sound and vibration come before the delay and the
  // id, unlike in this method's own parameter list.
  engine::AndroidBridge::CallStatic(pluginpackage, "startNotify",
                                    {title, content, small_icon, big_icon, Int(hasSound ? 1 : 0),
                                     Int(hasVibrate ? 1 : 0), Int(delay), Int(id), playerActivityClass});
}

void CNotificationAndroid::CancelNotification(int id) {
  engine::AndroidBridge::CallStatic(pluginpackage, "cancelNotify", {Int(id)});
}

void CNotificationAndroid::CancelAllNotification() {
  engine::AndroidBridge::CallStatic(pluginpackage, "cancelAllNotify", {});
}

void CNotificationAndroid::OnApplicationPause(bool paused) {
  // Resuming sends 1, the same state that Init reports.
  engine::AndroidBridge::CallStatic(pluginpackage, "setAppActivity", {Int(paused ? 0 : 1)});
}

}  // namespace ToolsExtend
