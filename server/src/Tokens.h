#pragma once

#include <string>

namespace server {

// Player ids and tokens are random; only a hash of a token is ever stored, and hashes are compared
// in constant time so a guess learns nothing from the answer's timing.
class Tokens {
 public:
  static bool Init();  // libsodium; false when it cannot start
  static std::string NewPlayerId();
  static std::string NewToken();
  static std::string Hash(const std::string& token);
  static bool Matches(const std::string& token, const std::string& storedHash);
};

}  // namespace server
