#include "platform/store/PrefsCipher.h"

#include <sodium.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {
constexpr unsigned char kFormat = 1;
constexpr char kKdfContext[] = "BrkPrefs";  // exactly crypto_kdf_CONTEXTBYTES characters
constexpr unsigned char kAad[] = "brickshot.prefs.obscured.v1";
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

static_assert(sizeof(kKdfContext) - 1 == crypto_kdf_CONTEXTBYTES);
static_assert(PrefsCipher::kInstallKeyBytes == crypto_kdf_KEYBYTES);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

enum Type : unsigned char { kInt = 1, kFloat = 2, kString = 3, kColor = 4 };

void PutU32(PrefsCipher::Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

PrefsCipher::Bytes Payload(const std::string& key, const PrefValue& value) {
  PrefsCipher::Bytes out;
  out.reserve(1 + 4 + key.size() + 8);
  const std::size_t typeAt = out.size();
  out.push_back(0);
  PutU32(out, static_cast<uint32_t>(key.size()));
  out.insert(out.end(), key.begin(), key.end());
  if (auto* i = std::get_if<int>(&value)) {
    out[typeAt] = kInt;
    PutU32(out, static_cast<uint32_t>(*i));
  } else if (auto* f = std::get_if<float>(&value)) {
    out[typeAt] = kFloat;
    PutU32(out, std::bit_cast<uint32_t>(*f));
  } else if (auto* s = std::get_if<std::string>(&value)) {
    out[typeAt] = kString;
    out.insert(out.end(), s->begin(), s->end());
  } else {
    const auto& c = std::get<Color32>(value);
    out[typeAt] = kColor;
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
  }
  return out;
}

std::optional<PrefEntry> ParsePayload(const PrefsCipher::Bytes& p) {
  if (p.size() < 5) return std::nullopt;
  const uint32_t keyLen = GetU32(&p[1]);
  if (keyLen > p.size() - 5) return std::nullopt;
  PrefEntry e;
  e.key.assign(reinterpret_cast<const char*>(&p[5]), keyLen);
  const unsigned char* v = p.data() + 5 + keyLen;
  const std::size_t n = p.size() - 5 - keyLen;
  switch (p[0]) {
    case kInt:
      if (n != 4) return std::nullopt;
      e.value = static_cast<int>(GetU32(v));
      return e;
    case kFloat:
      if (n != 4) return std::nullopt;
      e.value = std::bit_cast<float>(GetU32(v));
      return e;
    case kString:
      e.value = std::string(reinterpret_cast<const char*>(v), n);
      return e;
    case kColor:
      if (n != 4) return std::nullopt;
      e.value = Color32{v[0], v[1], v[2], v[3]};
      return e;
    default:
      return std::nullopt;
  }
}
}  // namespace

bool PrefsCipher::Init() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

PrefsCipher::Bytes PrefsCipher::NewInstallKey() {
  Bytes key(kInstallKeyBytes);
  randombytes_buf(key.data(), key.size());
  return key;
}

PrefsCipher::PrefsCipher(std::span<const unsigned char> installKey) {
  // The caller checks the size; a short key would read past its end.
  if (installKey.size() != kInstallKeyBytes) return;
  crypto_kdf_derive_from_key(idKey_.data(), idKey_.size(), 1, kKdfContext, installKey.data());
  crypto_kdf_derive_from_key(sealKey_.data(), sealKey_.size(), 2, kKdfContext, installKey.data());
}

PrefsCipher::~PrefsCipher() {
  sodium_memzero(idKey_.data(), idKey_.size());
  sodium_memzero(sealKey_.data(), sealKey_.size());
}

PrefsCipher::Id PrefsCipher::KeyId(const std::string& key) const {
  Id id;
  crypto_generichash(id.data(), id.size(), reinterpret_cast<const unsigned char*>(key.data()),
                     key.size(), idKey_.data(), idKey_.size());
  return id;
}

PrefsCipher::Bytes PrefsCipher::Seal(const std::string& key, const PrefValue& value) const {
  Bytes payload = Payload(key, value);
  Bytes blob(1 + kNonceBytes + payload.size() + kTagBytes);
  blob[0] = kFormat;
  unsigned char* nonce = blob.data() + 1;
  randombytes_buf(nonce, kNonceBytes);
  unsigned long long sealedLen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(blob.data() + 1 + kNonceBytes, &sealedLen,
                                             payload.data(), payload.size(), kAad, sizeof(kAad) - 1,
                                             nullptr, nonce, sealKey_.data());
  sodium_memzero(payload.data(), payload.size());
  blob.resize(1 + kNonceBytes + sealedLen);
  return blob;
}

std::optional<PrefEntry> PrefsCipher::Open(std::span<const unsigned char> id,
                                           std::span<const unsigned char> blob,
                                           std::string& problem) const {
  if (blob.size() < 1 + kNonceBytes + kTagBytes) {
    problem = "is too short to be a sealed entry";
    return std::nullopt;
  }
  if (blob[0] != kFormat) {
    problem = "has an unknown format";
    return std::nullopt;
  }
  const unsigned char* nonce = blob.data() + 1;
  const unsigned char* sealed = nonce + kNonceBytes;
  const std::size_t sealedLen = blob.size() - 1 - kNonceBytes;
  Bytes payload(sealedLen - kTagBytes);
  unsigned long long payloadLen = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(payload.data(), &payloadLen, nullptr, sealed,
                                                 sealedLen, kAad, sizeof(kAad) - 1, nonce,
                                                 sealKey_.data()) != 0) {
    problem = "failed its integrity check (bad MAC: edited or damaged)";
    return std::nullopt;
  }
  payload.resize(payloadLen);
  auto entry = ParsePayload(payload);
  sodium_memzero(payload.data(), payload.size());
  if (!entry) {
    problem = "holds an unreadable value";
    return std::nullopt;
  }
  const Id expected = KeyId(entry->key);
  if (id.size() != expected.size() || sodium_memcmp(id.data(), expected.data(), id.size()) != 0) {
    problem = "was sealed for another key (moved from another row)";
    return std::nullopt;
  }
  return entry;
}

}  // namespace engine
