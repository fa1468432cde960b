#pragma once
#include <vector>

#include "common/SelectLevelValues.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Coroutine.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// One level button of the map: the level's number, its lock or its stars, the frontier's
// highlight. Its look is worked out only when its row is placed (SetData).
class SelectLevel : public engine::Behaviour, public SelectLevelValues {
 public:
  // Copy of the highest unlocked level, shared by every button.
  static constexpr int kStars = 3;
  // Lock tints: the next locked level, which can be bought, and every other button.
  static constexpr engine::Color32 kNextLockTint{0, 255, 50, 255};
  static constexpr engine::Color32 kLockTint{144, 187, 197, 255};

  int level = 0;
  engine::ui::Text* txtLevel = nullptr;
  engine::ui::Image* imgLock = nullptr;
  std::vector<engine::ui::Image*> stars;
  engine::SpritePtr starOff, starOn, starOn3Stars;
  engine::ui::Button* button = nullptr;
  engine::GameObject* effect = nullptr;
  engine::GameObject* panelLoading = nullptr;
  // The button's face, coloured by whether the level is open (scene values).
  engine::ui::Image* face = nullptr;
  engine::Color faceOpen = engine::Color::white();
  engine::Color faceLocked = engine::Color::white();
  // The number's size, and a smaller one for numbers of four digits and more (scene values).
  int numberSize = 0;
  int longNumberSize = 0;

  void SetData(int index);
  void Level();
  // The stars a level has earned, as a button can show them.
  static int StarsOf(int level);

 private:
  engine::Coroutine PlayLevel(int chosen);
};
