#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/render/Image.h"

namespace engine {

// Pictures to and from files and bytes (PNG, and whatever SDL_image reads).
class ImageFile {
 public:
  static bool SavePng(const Image& image, const std::string& file, std::string& error);
  // Decodes a picture (a PNG or JPEG from the network); false with the reason.
  static bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error);
  static bool Load(const std::string& file, Image& out, std::string& error);
};

}  // namespace engine
