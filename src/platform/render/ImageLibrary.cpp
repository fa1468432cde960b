#include "render/ImageLibrary.h"

#include "core/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string& error) {
  static std::string failure;
  static const ImageLibrary* loaded = []() -> const ImageLibrary* {
    static ImageLibrary m;
    SharedLibrary lib;
    decltype(&IMG_Init) init = nullptr;
    if (!lib.Open(BRICKSHOT_IMAGE_LIBRARY, failure) || !lib.Find(init, "IMG_Init", failure) ||
        !lib.Find(m.Load_RW, "IMG_Load_RW", failure) || !lib.Find(m.Load, "IMG_Load", failure))
      return nullptr;
    init(IMG_INIT_PNG | IMG_INIT_JPG);  // once, here: the decoders' set-up is not thread-safe
    return &m;
  }();
  if (!loaded) error = failure;
  return loaded;
}

}  // namespace engine
