#pragma once
#include <SDL_image.h>

#include <string>

namespace engine {

// The SDL_image calls that read pictures (the cross-promotion's, from the network). Few runs
// fetch one, so the library and its many decoders are opened with the first picture, not at
// launch.
struct ImageLibrary {
  decltype(&IMG_Load_RW) Load_RW;
  decltype(&IMG_Load) Load;

  // Opened and set up on the first call, from any thread; nullptr, with the reason in `error`,
  // when the library is missing or lacks a call.
  static const ImageLibrary* Get(std::string& error);
};

}  // namespace engine
