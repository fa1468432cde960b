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
    // Kept between frames, so a frame with a call due allocates nothing.
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->due <= now) {
        due_.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    // A call may schedule others (into `pending`, for a later frame) or clear them.
    for (Pending& p : due_)
      if (!p.owner.expired()) p.call();
    due_.clear();
  }
  void OnRunReset() override { pending.clear(); }

 private:
  std::vector<Pending> due_;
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
