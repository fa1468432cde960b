#pragma once

namespace scenes {

// Scene 1: the board, the level controller and the level's interface.
void BuildLevelScene();

}  // namespace scenes
