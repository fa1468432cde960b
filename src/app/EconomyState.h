#pragma once
#include "platform/core/Value.h"

namespace app {

// The diamond economy's part of the `state` reply, in every scene (docs/driver.md): the shop,
// the ball window and the power-ups window.
void AddEconomyState(engine::Value::Object& reply);

}  // namespace app
