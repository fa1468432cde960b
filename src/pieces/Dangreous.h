#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Collider2D;
}

// The warning zone above the fail line: whatever enters it shows the warning and sounds it.
class Dangreous : public engine::Behaviour {
 public:
  engine::GameObject* showAnim = nullptr;  // the warning display

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
