/*
 * Makes random ids and tokens, and hashes and checks tokens, with libsodium. Ids, tokens and
 * hashes all leave as lowercase hex text. Init must succeed before the other methods are used.
 */
#include "Tokens.h"

#include <sodium.h>

namespace server {
namespace {

// Becomes 16 hex digits; the 32 bytes of a token become 64.
constexpr std::size_t kPlayerIdBytes = 8;
constexpr std::size_t kTokenBytes = 32;

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex also writes a closing NUL, hence the extra character that pop_back removes: 8
  // bytes need 17 characters and give 16.
  std::string text(size * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, size);
  text.pop_back();
  return text;
}

std::string RandomHex(std::size_t bytes) {
  // The size is not checked, so callers must ask for at most 64 bytes.
  unsigned char buffer[64];
  randombytes_buf(buffer, bytes);
  return Hex(buffer, bytes);
}

}  // namespace

// sodium_init answers 0 the first time, 1 when already started and -1 on failure, so repeated
// calls succeed.
bool Tokens::Init() { return sodium_init() >= 0; }

std::string Tokens::NewPlayerId() { return RandomHex(kPlayerIdBytes); }

std::string Tokens::NewToken() { return RandomHex(kTokenBytes); }

std::string Tokens::Hash(const std::string& token) {
  // Tokens carry 256 random bits, so a fast keyless hash is enough: nothing to brute-force.
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return Hex(digest, sizeof digest);
}

bool Tokens::Matches(const std::string& token, const std::string& storedHash) {
  const std::string hash = Hash(token);
  // The lengths must agree first, because sodium_memcmp reads hash.size() bytes from both strings.
  return hash.size() == storedHash.size() && sodium_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

}  // namespace server
