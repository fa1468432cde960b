#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Content;
class DynamicVScrollView;
class UnlockLevel;

namespace scenes {

// What the menu scene hands the level map when it builds it.
struct LevelMapParts {
  // The map's area: it fills the screen between the top bar and the bottom row of buttons
  // (an element stretched over that band of the menu's canvas, 1080 canvas units wide).
  engine::Transform* mapArea = nullptr;
  // The window layer (scenes/WindowLayer.h): the unlock window goes under it, a sibling of the
  // dim panel and the no-diamonds and no-internet windows.
  engine::Transform* windows = nullptr;
  // The loading panel carrying the scene loader (StartGame.panelLoading), for SelectLevel.
  engine::GameObject* panelLoading = nullptr;
};

struct LevelMap {
  DynamicVScrollView* list = nullptr;
  Content* content = nullptr;
  UnlockLevel* unlockLevel = nullptr;
};

// Builds the scrolling level map of every shipped level, five to a row, into `parts.mapArea`
// and the unlock window into `parts.windows`. Called once while the menu scene is built.
LevelMap BuildLevelMap(const LevelMapParts& parts);

}  // namespace scenes
