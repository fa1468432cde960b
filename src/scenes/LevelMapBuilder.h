#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Content;
class DynamicVScrollView;
class UnlockLevel;

namespace scenes {

// Where the menu puts the level map.
struct LevelMapSlots {
  engine::Transform* mapArea = nullptr;      // a box the map fills
  engine::Transform* windowLayer = nullptr;  // the windows' parent, beside the dim panel
  engine::GameObject* panelLoading = nullptr;  // the loading panel a chosen level activates
};

struct LevelMap {
  DynamicVScrollView* list = nullptr;
  Content* content = nullptr;
  UnlockLevel* unlockLevel = nullptr;
};

// The scrolling map of every shipped level, five to a row, and the unlock offer window.
LevelMap BuildLevelMap(const LevelMapSlots& slots);

}  // namespace scenes
