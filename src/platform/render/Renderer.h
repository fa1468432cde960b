#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Affine2D.h"
#include "platform/render/RenderContext.h"

namespace engine {

// Base of everything drawn in the world. Renderers draw by sorting layer, then order in the
// layer, then hierarchy order; switching one off (SetEnabled(false)) hides it.
class Renderer : public Behaviour {
 public:
  Renderer() : Behaviour(DrawRole::Renderer) {}
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  int sortingLayerValue() const;
  // Drawn this much larger about the object's origin, touching neither the transform nor
  // anything physics reads: a hit's short punch. Pictures keep the resolution of scale 1.
  float drawScale = 1;

  // Engine side: draw with `localToPixels` mapping this object's space to target pixels.
  virtual void Render(RenderContext& ctx, const Affine2D& localToPixels) = 0;
};

}  // namespace engine
