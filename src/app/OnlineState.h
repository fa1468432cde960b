#pragma once
#include "platform/core/Value.h"

namespace app {

// The online services' part of the `state` reply, in every scene (docs/driver.md): the remote
// values, the daily reward, the cross-promotion feed and the leaderboard.
void AddOnlineState(engine::Value::Object& reply);
// `{"cmd":"opened"}`: every address the game opened in this run.
void RegisterOnlineCommands();

}  // namespace app
