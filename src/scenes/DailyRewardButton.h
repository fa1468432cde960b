#pragma once
#include "platform/core/Vector.h"

namespace engine {
class Transform;
}
class DailyReward;

namespace scenes {

// The daily reward button (its reward icon, the time label, the no-internet marker), bound to a
// DailyReward on the button itself. Its cool-down is set here.
DailyReward* BuildDailyRewardButton(engine::Transform* parent, engine::Vector2 pos);

}  // namespace scenes
