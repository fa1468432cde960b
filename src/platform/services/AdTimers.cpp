#include "platform/services/AdTimers.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
struct Pending {
  float due;
  std::weak_ptr<void> owner;
  std::function<void()> call;
};

class TimerSystem : public EngineSystem {
 public:
  std::vector<Pending> pending;
  bool added = false;
  void OnLateFrame() override {
    const float now = Time::realtimeSinceStartup();
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    for (Pending& p : due)
      if (!p.owner.expired()) p.call();
  }
  void OnRunReset() override { pending.clear(); }
};

TimerSystem& System() {
  static TimerSystem s;
  if (!s.added) {
    s.added = true;
    Engine::AddSystem(&s);
  }
  return s;
}
}  // namespace

void AdTimers::After(float seconds, std::weak_ptr<void> owner, std::function<void()> call) {
  System().pending.push_back({Time::realtimeSinceStartup() + seconds, std::move(owner), std::move(call)});
}

void AdTimers::Clear() { System().pending.clear(); }

}  // namespace engine
