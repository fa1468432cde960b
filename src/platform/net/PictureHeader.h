#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The size a picture says it has, read from its header before anything is decoded, so a
// 20,000-pixel-wide picture is refused without allocating for it. PNG, JPEG and GIF.
struct PictureHeader {
  int width = 0;
  int height = 0;
  // False with the reason when the bytes are not one of those pictures.
  static bool Read(std::span<const uint8_t> bytes, PictureHeader& out, std::string& error);
};

}  // namespace engine
