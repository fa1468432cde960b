#pragma once
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/render/Sprite.h"

namespace MoreApp {

// An entry of the feed: where a tap goes and its picture.
class AdsItemType1 {
 public:
  virtual ~AdsItemType1() = default;
  std::string storeUrl;
  std::string imageUrl;
  engine::SpritePtr sprite;
  // Downloads the picture (a timed sequence of the behaviour that starts it).
  engine::Coroutine LoadSprite();
};

}  // namespace MoreApp
