#include "render/ImageLibrary.h"

namespace engine {

// The browser build links SDL_image into the page.
const ImageLibrary* ImageLibrary::Get(std::string&) {
  static const ImageLibrary* m = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // once, here: the decoders' set-up is not thread-safe
    static const ImageLibrary table{.Load_RW = &IMG_Load_RW, .Load = &IMG_Load};
    return &table;
  }();
  return m;
}

}  // namespace engine
