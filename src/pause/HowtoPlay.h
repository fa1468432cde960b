#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The nine how-to-play pages of the pause panel, one at a time, with previous and next.
class HowtoPlay : public engine::Behaviour {
 public:
  static constexpr int kPages = 9;

  engine::ui::Image* imgSlide = nullptr;
  engine::ui::Text* text = nullptr;  // "k/9"
  engine::ui::Button* butPrevious = nullptr;
  engine::ui::Button* butNext = nullptr;
  engine::SpritePtr tut1, tut2, tut3, tut4, tut5, tut6, tut7, tut8, tut9;
  int state = 1;
  // What each page says, and the picture drawn around its sprite; any may be left out.
  engine::ui::Text* title = nullptr;
  engine::ui::Text* caption = nullptr;
  std::array<std::string, kPages> titles;
  std::array<std::string, kPages> captions;
  std::array<engine::GameObject*, kPages> pages{};

  void OnEnable() override;
  void ButNext();
  void ButPrevious();
  void ButClose();

  const engine::SpritePtr& Sprite(int page) const;

 private:
  void Show(int page);
};
