/*
 * Moves pictures between SDL surfaces and the engine's straight RGBA8 Image. Loading from a file
 * or from memory ends in FromSurface, which converts whatever format SDL_image produced and packs
 * the rows tightly. Saving wraps the pixels in a surface, encodes them into a PngSink in memory,
 * and hands the bytes to AtomicFile only once encoding has succeeded.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "core/AtomicFile.h"

namespace engine {
namespace {
// Takes over src and frees it on success and failure alike, so callers must not touch it
// afterwards.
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
  // Copies row by row because a surface's pitch may exceed its width times 4, while Image has no
  // padding: at width 3, row 2 starts at byte 24 of rgba.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

// SDL_image writes the PNG here, so the file itself is written whole or not at all.
struct PngSink {
  std::vector<unsigned char> bytes;
  static size_t Write(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    auto* sink = static_cast<PngSink*>(rw->hidden.unknown.data1);
    const auto* b = static_cast<const unsigned char*>(p);
    sink->bytes.insert(sink->bytes.end(), b, b + size * n);
    return n;
  }
  static Sint64 Size(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<PngSink*>(rw->hidden.unknown.data1)->bytes.size());
  }
  // Writing only appends, so the position is the end: a zero offset from the current position or
  // the end yields the size, and other seeks fail.
  static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    return offset == 0 && whence != RW_SEEK_SET ? Size(rw) : -1;
  }
  static int Close(SDL_RWops* rw) {
    // Frees only the SDL handle; the bytes live in the sink, which SavePng still reads after the
    // close.
    SDL_FreeRW(rw);
    return 0;
  }
};
}  // namespace

bool ImageFile::SavePng(const Image& image, const std::string& file, std::string& error) {
  if (image.Empty()) {
    error = "empty picture";
    return false;
  }
  // The surface borrows the image's pixels without copying them, so freeing it leaves the image
  // intact.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  PngSink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    error = SDL_GetError();
    return false;
  }
  rw->hidden.unknown.data1 = &sink;
  rw->write = PngSink::Write;
  rw->size = PngSink::Size;
  rw->seek = PngSink::Seek;
  rw->close = PngSink::Close;
  const int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = std::string("cannot encode the picture: ") + IMG_GetError();
    return false;
  }
  return AtomicFile::Write(file, sink.bytes, 0644, error);
}

bool ImageFile::Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) {
    error = std::string("not a picture: ") + IMG_GetError();
    return false;
  }
  return FromSurface(s, out, error);
}

bool ImageFile::Load(const std::string& file, Image& out, std::string& error) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    error = "cannot read " + file + ": " + IMG_GetError();
    return false;
  }
  return FromSurface(s, out, error);
}

}  // namespace engine
