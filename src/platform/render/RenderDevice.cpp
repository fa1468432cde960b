/*
 * Keeps a list of the living devices, so that one call can tell them all to drop a texture.
 */
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<RenderDevice*>& Devices() {
  // Created on first use, so it exists before the first device registers.
  static std::vector<RenderDevice*> devices;
  return devices;
}
}  // namespace

RenderDevice::RenderDevice() { Devices().push_back(this); }

RenderDevice::~RenderDevice() { std::erase(Devices(), this); }

void RenderDevice::ForgetEverywhere(uint64_t textureId) {
  for (RenderDevice* d : Devices()) d->Forget(textureId);
}

}  // namespace engine
