/*
 * Opens SDL_image at run time and fills a table with its two loading functions.
 */
#include "render/ImageLibrary.h"

#include "core/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string& error) {
  return LoadedOnce<ImageLibrary>(error, [](SharedLibrary& l, ImageLibrary& m, std::string& e) {
    decltype(&IMG_Init) init = nullptr;
    // Both loaders must be found before `init` runs; one missing symbol fails the whole load.
    if (!l.Open(BRICKSHOT_IMAGE_LIBRARY, e) || !l.Find(init, "IMG_Init", e) ||
        !l.Find(m.Load_RW, "IMG_Load_RW", e) || !l.Find(m.Load, "IMG_Load", e))
      return false;
    init(IMG_INIT_PNG | IMG_INIT_JPG);  // once, here: the decoders' set-up is not thread-safe
    return true;
  });
}

}  // namespace engine
