#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "core/AtomicFile.h"
#include "render/ImageLibrary.h"

namespace engine {
namespace {
bool FromSurface(SDL_Surface* src, Image& out, std::string& error) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(src);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

// Encoded in memory for speed rather than size (screenshots are taken while the game runs), then
// written whole or not at all.
bool ImageFile::SavePng(const Image& image, const std::string& file, std::string& error) {
  if (image.Empty()) {
    error = "empty picture";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = 0;
  std::vector<unsigned char> bytes;
  bool ok = png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr);
  if (ok) {
    bytes.resize(size);
    ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr);
    bytes.resize(size);
  }
  if (!ok) {
    error = std::string("cannot encode the picture: ") + png.message;
    png_image_free(&png);
    return false;
  }
  return AtomicFile::Write(file, bytes, 0644, error);
}

bool ImageFile::Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) {
  const ImageLibrary* img = ImageLibrary::Get(error);
  if (!img) {
    error = "cannot read pictures: " + error;
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* s = img->Load_RW(rw, 1);
  if (!s) {
    error = std::string("not a picture: ") + SDL_GetError();
    return false;
  }
  return FromSurface(s, out, error);
}

bool ImageFile::Load(const std::string& file, Image& out, std::string& error) {
  const ImageLibrary* img = ImageLibrary::Get(error);
  if (!img) {
    error = "cannot read " + file + ": " + error;
    return false;
  }
  SDL_Surface* s = img->Load(file.c_str());
  if (!s) {
    error = "cannot read " + file + ": " + SDL_GetError();
    return false;
  }
  return FromSurface(s, out, error);
}

}  // namespace engine
