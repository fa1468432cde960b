#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/Image.h"

namespace engine {

// A picture the render devices can draw: the pixels stay in memory and every device uploads
// its own copy on first use, keyed by id. When the last reference goes, the devices drop it.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(Image image);
  // A picture of `width` x `height` made by `make` the first time its pixels are needed (a device
  // draws it, or someone reads them), so art that is not on screen costs nothing at start.
  static std::shared_ptr<Texture> Create(int width, int height, std::function<Image()> make);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const Image& image() const;
  // Whether the pixels exist yet.
  bool made() const { return !make_; }
  // A picture of the same size and the same alpha, cheaper to have (one shape's picture, shared
  // by its tints): what reads only the coverage reads, so this one need not be painted for it.
  void SetCoverage(std::shared_ptr<const Texture> sameAlpha) { coverage_ = std::move(sameAlpha); }
  const Texture& coverage() const { return coverage_ ? *coverage_ : *this; }

 private:
  Texture(int width, int height, Image image, std::function<Image()> make);
  uint64_t id_;
  int width_, height_;
  mutable Image image_;
  mutable std::function<Image()> make_;
  std::shared_ptr<const Texture> coverage_;
};

}  // namespace engine
