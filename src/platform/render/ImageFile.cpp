/*
 * Converts between encoded pictures and the packed RGBA8 of Image. Reading uses the SDL_image
 * functions that ImageLibrary hands out, and both readers finish in FromSurface, which brings any
 * decoded surface into the one layout. Writing runs libpng into a memory buffer and passes the
 * finished bytes to AtomicFile. Failures come back as false with a reason in `error`.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "core/AtomicFile.h"
#include "render/ImageLibrary.h"

namespace engine {
namespace {
// Takes ownership of `src`: it is freed whether or not the conversion worked, so callers must not
// use it afterwards. `out` is left alone if the conversion fails.
bool FromSurface(SDL_Surface* src, Image& out, std::string& error) {
  // RGBA32 means the byte order R, G, B, A in memory on any endianness, which is what Image holds.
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
  // Copied row by row because a surface may pad its rows: at width 3 a row has 12 bytes of pixels,
  // but the next one starts `pitch` bytes on, which can be more.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

// Serves libpng as both its output and its error target. It belongs to the caller of EncodePng, so
// the message outlives the jump out of the encoder.
struct PngBytes {
  std::vector<unsigned char> bytes;
  std::string error;
};

void AppendPng(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
  // A C++ exception must not pass through libpng's C frames, so it becomes a libpng error, which
  // ends in PngFailed.
  try {
    out->bytes.insert(out->bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

// libpng requires that an error handler never returns; this one lands in the setjmp branch of
// EncodePng.
[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
  static_cast<PngBytes*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

// libpng's full interface: its simple one takes twice as long for the same file (no filter,
// compression level 3, the sRGB chunk). Only plain locals here, as libpng leaves by longjmp on
// an error.
bool EncodePng(const Image& image, PngBytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngFailed, nullptr);
  if (!png) {
    out.error = "no memory for the encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 when first passed and 1 when PngFailed jumps back, so this branch cleans up
  // after a failure in any later libpng call. With a null `info` the jump point is never set and
  // the message is still empty, hence the default text.
  if (!info || setjmp(png_jmpbuf(png))) {
    if (out.error.empty()) out.error = "no memory for the encoder";
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Encoded in memory for speed rather than size (screenshots are taken while the game runs), then
// written whole or not at all; not waited onto the disk, as a screenshot is no one's progress.
bool ImageFile::SavePng(const Image& image, const std::string& file, std::string& error) {
  if (image.Empty()) {
    error = "empty picture";
    return false;
  }
  PngBytes out;
  if (!EncodePng(image, out)) {
    error = "cannot encode the picture: " + out.error;
    return false;
  }
  return AtomicFile::Write(file, out.bytes, 0644, error, AtomicFile::Sync::Never);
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
  // The 1 makes SDL_image close `rw` itself, on failure too, so no path here frees it.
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
