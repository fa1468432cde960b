#include "Validation.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace server {
namespace {

bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

bool IsPlainName(std::string_view text, std::size_t maxLength) {
  // Refusing a leading dot rules out "." and ".." as well as hidden files; slashes fail the
  // alphabet below.
  if (text.empty() || text.size() > maxLength || text.front() == '.') return false;
  for (char c : text) {
    if (!IsIdCharacter(c)) return false;
  }
  return true;
}

// Decodes one UTF-8 sequence at text[at]; returns its length, 0 when it is not well-formed
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  // char may be signed, so bytes are made unsigned before they are compared and shifted.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or anything from 0xF8 up cannot start a sequence.
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  // The minimum catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes
  // require.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(std::uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Format characters (bidirectional controls, zero-width ones, the byte order mark, ...) change
// how the text around them shows without showing themselves: a name could pass for another.
bool IsFormat(std::uint32_t c) { return u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR; }

// Shows as something: neither white space of any kind nor a character that renders as nothing
// (fillers, variation selectors).
bool IsVisible(std::uint32_t c) {
  const auto code = static_cast<UChar32>(c);
  return !u_hasBinaryProperty(code, UCHAR_WHITE_SPACE) &&
         !u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace

bool IsValidId(std::string_view id) { return IsPlainName(id, kMaxIdLength); }

bool IsValidFileName(std::string_view name) { return IsPlainName(name, kMaxFileNameLength); }

bool IsValidName(std::string_view name) {
  std::size_t characters = 0;
  bool visible = false;
  for (std::size_t at = 0; at < name.size();) {
    std::uint32_t c = 0;
    const std::size_t length = DecodeUtf8(name, at, c);
    if (length == 0 || IsControl(c) || IsFormat(c)) return false;
    visible = visible || IsVisible(c);
    at += length;
    if (++characters > kMaxNameCharacters) return false;
  }
  return characters > 0 && visible;
}

}  // namespace server
