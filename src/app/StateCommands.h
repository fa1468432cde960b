#pragma once

namespace app {

// `{"cmd":"state"}`: the level as tests and tools read it (docs/driver.md).
void RegisterStateCommands();

}  // namespace app
