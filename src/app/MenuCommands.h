#pragma once
#include "platform/core/Value.h"

namespace app {

// The menu's part of the `state` reply: the level map as the player sees it (docs/driver.md).
// Nothing outside the menu scene.
void AddMenuState(engine::Value::Object& reply);
// `{"cmd":"scroll","dy":PIXELS}`: a finger drags the level map and lets go.
void RegisterMenuCommands();

}  // namespace app
