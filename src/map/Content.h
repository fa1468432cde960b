#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

namespace engine {
class RectTransform;
}
class DynamicScrollView;

// The map's scrolling content: sized to the rows of the list a moment after it shows.
class Content : public engine::Behaviour {
 public:
  static inline Content* instance = nullptr;
  static constexpr float kSizeDelay = 0.1f;
  engine::RectTransform* content = nullptr;
  DynamicScrollView* list = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Coroutine SizeLater();
};
