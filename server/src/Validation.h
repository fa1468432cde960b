#pragma once

#include <string_view>

namespace server {

// Ids name apps, boards and players: they end up in file names and URLs, so a narrow alphabet.
inline constexpr std::size_t kMaxIdLength = 64;
inline constexpr std::size_t kMaxNameCharacters = 24;
inline constexpr std::size_t kMaxFileNameLength = 128;

// Letters, digits, "_", "-" and "." (not first), 1 to kMaxIdLength characters.
bool IsValidId(std::string_view id);

// 1 to kMaxNameCharacters characters of valid UTF-8, none of them a control or format character
// (Unicode category Cf: bidirectional controls, zero-width characters, U+FEFF), and at least one
// that shows (not white space of any kind, not a filler).
bool IsValidName(std::string_view name);

// A picture's file name: an id-like name with no path in it.
bool IsValidFileName(std::string_view name);

}  // namespace server
