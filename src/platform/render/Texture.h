#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/Image.h"

namespace engine {

// A picture the render devices can draw: the pixels stay in memory and every device uploads
// its own copy on first use, keyed by id. When the last reference goes, the devices drop it.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(Image image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint64_t id() const { return id_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }

 private:
  explicit Texture(Image image);
  uint64_t id_;
  Image image_;
};

}  // namespace engine
