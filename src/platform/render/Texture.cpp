#include "platform/render/Texture.h"

#include "platform/render/RenderDevice.h"

namespace engine {
namespace {
uint64_t g_nextId = 0;
}

std::shared_ptr<Texture> Texture::Create(Image image) {
  return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

Texture::Texture(Image image) : id_(++g_nextId), image_(std::move(image)) {}

Texture::~Texture() { RenderDevice::ForgetEverywhere(id_); }

}  // namespace engine
