#pragma once

namespace scenes {

// Registers the game's scenes by build index: 0 the first scene, 1 the level, 2 the menu.
void RegisterScenes();

}  // namespace scenes
