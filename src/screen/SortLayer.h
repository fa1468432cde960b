#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Renderer;
}

// Puts a renderer on a drawing layer and order, as the scene sets them.
class SortLayer : public engine::Behaviour {
 public:
  std::string nameSortLayer = "Default";
  int orderInLayer = 0;
  engine::Renderer* rendererSort = nullptr;  // the object's own renderer when not set

  void Awake() override;
};
