#pragma once
#include "platform/core/Behaviour.h"

// The store-rating window. It arrives with the rating prompt; until then a request is only recorded.
class ReviewClickWindow : public engine::Behaviour {
 public:
  static inline ReviewClickWindow* instance = nullptr;
  int requests = 0;  // calls so far, for tests and the driver
  void Open();
  void Awake() override;
  void OnDestroy() override;
};
