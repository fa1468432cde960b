#pragma once

namespace scenes {

// Scene 2, the menu.
void BuildMenuScene();

}  // namespace scenes
