/*
 * Finds a picture's width and height by checking signatures and reading fixed header fields,
 * without decoding pixels. PNG and GIF keep the size at a fixed offset, while JPEG has to be
 * walked segment by segment until a frame header turns up. Each format reader checks the length
 * before it reads and writes to out only on success, so the next one can be tried after a failure.
 */
#include "platform/net/PictureHeader.h"

#include <cstring>

namespace engine {
namespace {
uint32_t Be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }

bool Png(std::span<const uint8_t> b, PictureHeader& out) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return false;
  uint32_t w = Be32(b.data() + 16), h = Be32(b.data() + 20);
  // Larger values would turn negative in the cast to int.
  if (w > 0x7fffffff || h > 0x7fffffff) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  return true;
}

bool Gif(std::span<const uint8_t> b, PictureHeader& out) {
  if (b.size() < 10 || std::memcmp(b.data(), "GIF8", 4) != 0) return false;
  out.width = static_cast<int>(Le16(b.data() + 6));
  out.height = static_cast<int>(Le16(b.data() + 8));
  return true;
}

bool Jpeg(std::span<const uint8_t> b, PictureHeader& out) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return false;
    uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
      i += 2;
      continue;
    }
    size_t len = Be16(b.data() + i + 2);
    if (len < 2) return false;
    // Codes c0 to cf are frame headers except c4, c8 and cc, which carry no picture size.
    bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (i + 9 > b.size()) return false;
      // After the marker come two length bytes and one precision byte, then the height, then the
      // width.
      out.height = static_cast<int>(Be16(b.data() + i + 5));
      out.width = static_cast<int>(Be16(b.data() + i + 7));
      return true;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 20.
    i += 2 + len;
  }
  return false;
}
}  // namespace

bool PictureHeader::Read(std::span<const uint8_t> bytes, PictureHeader& out, std::string& error) {
  out = {};
  if (Png(bytes, out) || Jpeg(bytes, out) || Gif(bytes, out)) {
    if (out.width > 0 && out.height > 0) return true;
    error = "the picture has no size";
    return false;
  }
  error = "not a picture (PNG, JPEG or GIF expected)";
  return false;
}

}  // namespace engine
