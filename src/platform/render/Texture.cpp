/*
 * Hands out shared textures whose pixels are given at once or made on the first image() call. Each
 * takes an id from a counter, starting at 1, and on destruction has the render devices forget it.
 * Counter and lazy step have no lock, so neither may run on two threads at once.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"

namespace engine {
namespace {
uint64_t g_nextId = 0;
}

std::shared_ptr<Texture> Texture::Create(Image image) {
  const int w = image.width, h = image.height;
  return std::shared_ptr<Texture>(new Texture(w, h, std::move(image), nullptr));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::function<Image()> make) {
  return std::shared_ptr<Texture>(
      new Texture(std::max(width, 0), std::max(height, 0), Image{}, std::move(make)));
}

Texture::Texture(int width, int height, Image image, std::function<Image()> make)
    : id_(++g_nextId), width_(width), height_(height), image_(std::move(image)), make_(std::move(make)) {}

const Image& Texture::image() const {
  if (make_) {
    // The maker is taken out before it runs, so it runs once, and its captures are freed when this
    // block ends.
    auto make = std::move(make_);
    make_ = nullptr;
    image_ = make();
    if (image_.width != width_ || image_.height != height_) {
      Log::Write("Texture: a picture promised at " + std::to_string(width_) + " x " +
                 std::to_string(height_) + " came out at " + std::to_string(image_.width) + " x " +
                 std::to_string(image_.height) + "; it stays blank");
      image_.width = width_;
      image_.height = height_;
      image_.rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    }
  }
  return image_;
}

Texture::~Texture() { RenderDevice::ForgetEverywhere(id_); }

}  // namespace engine
