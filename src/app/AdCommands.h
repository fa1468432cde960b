#pragma once
#include "platform/core/Value.h"

namespace app {

// `{"cmd":"ads"}` (every call into the ad SDKs, or setting the next videos' outcome), and the
// toast in the `state` reply (docs/driver.md).
void RegisterAdCommands();
void AddAdState(engine::Value::Object& reply);

}  // namespace app
