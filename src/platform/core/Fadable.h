#pragma once

namespace engine {

// Anything whose alpha a fade tween can drive (UI images and texts, sprite renderers).
class Fadable {
 public:
  virtual ~Fadable() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float a) = 0;
};

}  // namespace engine
