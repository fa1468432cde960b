/*
 * Turns entries and headers into byte payloads, seals them, and turns sealed blobs back with every
 * length checked. Two keys are derived from the install key: one hashes key texts into row ids,
 * the other seals. Sealing runs from Payload or HeaderPayload into SealWith; opening runs from
 * OpenWith, which checks the MAC, into the parsing, so no unauthenticated byte is parsed. Init
 * must have succeeded before a cipher is used. The layouts and constants here are the stored
 * format: changing one makes existing rows unreadable.
 */
#include "platform/store/PrefsCipher.h"

#include <sodium.h>

#include <bit>
#include <cstring>

namespace engine {
namespace {
constexpr unsigned char kLegacyFormat = 1;  // no write counter
constexpr unsigned char kFormat = 2;
constexpr unsigned char kHeaderFormat = 3;  // the rows' copies in the header
constexpr char kKdfContext[] = "BrkPrefs";  // exactly crypto_kdf_CONTEXTBYTES characters
constexpr unsigned char kLegacyAad[] = "brickshot.prefs.obscured.v1";
constexpr unsigned char kAad[] = "brickshot.prefs.obscured.v2";
// A header is never taken for an entry, nor an entry for a header.
constexpr unsigned char kCounterOnlyHeaderAad[] = "brickshot.prefs.header.v2";
constexpr unsigned char kHeaderAad[] = "brickshot.prefs.header.v3";
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The size of a literal counts its closing zero, which is not part of the context; the same holds
// for the additional data below.
static_assert(sizeof(kKdfContext) - 1 == crypto_kdf_CONTEXTBYTES);
static_assert(PrefsCipher::kInstallKeyBytes == crypto_kdf_KEYBYTES);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

// These numbers are stored in the payloads, so a type must keep its number.
enum Type : unsigned char { kInt = 1, kFloat = 2, kString = 3, kColor = 4 };

// Lowest byte first on every machine: 258 is written as 2, 1, 0, 0.
void PutU32(PrefsCipher::Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU64(PrefsCipher::Bytes& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Each byte is widened before its shift, since a plain byte becomes a signed int and a top byte of
// 128 or more would not fit after a shift by 24.
uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t GetU64(const unsigned char* p) { return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32; }

// type, key length, key, [counter], value; appended to `out`
void Payload(std::string_view key, const PrefValue& value, uint64_t counter, PrefsCipher::Bytes& out) {
  // `out` may already hold earlier header rows, so the type byte's place is remembered and not
  // taken to be 0.
  const std::size_t typeAt = out.size();
  out.push_back(0);
  PutU32(out, static_cast<uint32_t>(key.size()));
  out.insert(out.end(), key.begin(), key.end());
  PutU64(out, counter);
  if (auto* i = std::get_if<int>(&value)) {
    out[typeAt] = kInt;
    PutU32(out, static_cast<uint32_t>(*i));
  } else if (auto* f = std::get_if<float>(&value)) {
    out[typeAt] = kFloat;
    PutU32(out, std::bit_cast<uint32_t>(*f));
  } else if (auto* s = std::get_if<std::string>(&value)) {
    out[typeAt] = kString;
    // No length is written: a string runs to the end of its payload. That is why a header must
    // store a length before each copy.
    out.insert(out.end(), s->begin(), s->end());
  } else {
    const auto& c = std::get<Color32>(value);
    out[typeAt] = kColor;
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
  }
}

std::optional<PrefsCipher::Sealed> ParsePayload(const PrefsCipher::Bytes& p, bool withCounter) {
  // The type byte and the four bytes of key length come first.
  if (p.size() < 5) return std::nullopt;
  const uint32_t keyLen = GetU32(&p[1]);
  const std::size_t counterBytes = withCounter ? 8 : 0;
  // Subtracts from what is left and does not add the lengths up, so a huge key length cannot wrap
  // around. With a counter, 20 bytes and a key of 3 leave 15, then 12, then 4 for the value.
  if (keyLen > p.size() - 5 || counterBytes > p.size() - 5 - keyLen) return std::nullopt;
  PrefsCipher::Sealed s;
  s.entry.key.assign(reinterpret_cast<const char*>(&p[5]), keyLen);
  if (withCounter) s.counter = GetU64(&p[5 + keyLen]);
  const unsigned char* v = p.data() + 5 + keyLen + counterBytes;
  const std::size_t n = p.size() - 5 - keyLen - counterBytes;
  switch (p[0]) {
    case kInt:
      if (n != 4) return std::nullopt;
      s.entry.value = static_cast<int>(GetU32(v));
      return s;
    case kFloat:
      if (n != 4) return std::nullopt;
      s.entry.value = std::bit_cast<float>(GetU32(v));
      return s;
    case kString:
      s.entry.value = std::string(reinterpret_cast<const char*>(v), n);
      return s;
    case kColor:
      if (n != 4) return std::nullopt;
      s.entry.value = Color32{v[0], v[1], v[2], v[3]};
      return s;
    default:
      return std::nullopt;
  }
}

// format, nonce, sealed payload and tag, into `blob`
void SealWith(const PrefsCipher::Bytes& payload, unsigned char format, const unsigned char* aad,
              std::size_t aadLen, const unsigned char* key, PrefsCipher::Bytes& blob) {
  // The format byte and nonce stay readable in front of the sealed part. A payload of 20 bytes
  // makes 1 + 24 + 20 + 16 = 61.
  blob.resize(1 + kNonceBytes + payload.size() + kTagBytes);
  blob[0] = format;
  unsigned char* nonce = blob.data() + 1;
  // A nonce must not be used twice under one key; 24 random bytes make a repeat negligibly
  // unlikely, so no count of them has to be kept.
  randombytes_buf(nonce, kNonceBytes);
  unsigned long long sealedLen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(blob.data() + 1 + kNonceBytes, &sealedLen, payload.data(),
                                             payload.size(), aad, aadLen, nullptr, nonce, key);
  blob.resize(1 + kNonceBytes + sealedLen);
}

std::optional<PrefsCipher::Bytes> OpenWith(std::span<const unsigned char> blob, unsigned char format,
                                           const unsigned char* aad, std::size_t aadLen,
                                           const unsigned char* key, std::string& problem) {
  // Comes first so that the format byte exists and the length subtractions below cannot go under
  // zero.
  if (blob.size() < 1 + kNonceBytes + kTagBytes) {
    problem = "is too short to be sealed";
    return std::nullopt;
  }
  // This byte is not itself under the MAC, but each format goes with its own additional data, so a
  // blob whose byte was changed to another known format fails to decrypt.
  if (blob[0] != format) {
    problem =
        blob[0] == kLegacyFormat ? "has the format from before write counters" : "has an unknown format";
    return std::nullopt;
  }
  const unsigned char* nonce = blob.data() + 1;
  const unsigned char* sealed = nonce + kNonceBytes;
  const std::size_t sealedLen = blob.size() - 1 - kNonceBytes;
  PrefsCipher::Bytes payload(sealedLen - kTagBytes);
  unsigned long long payloadLen = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(payload.data(), &payloadLen, nullptr, sealed, sealedLen, aad,
                                                 aadLen, nonce, key) != 0) {
    problem = "failed its integrity check (bad MAC: edited, damaged or sealed under another key)";
    return std::nullopt;
  }
  payload.resize(payloadLen);
  return payload;
}

// counter, row count, then per row: id, counter, copy length, copy (an entry's payload)
void HeaderPayload(const PrefsCipher::Header& header, PrefsCipher::Bytes& payload) {
  PutU64(payload, header.counter);
  PutU32(payload, static_cast<uint32_t>(header.rows.size()));
  // The map is walked in id order, so equal headers give equal payloads.
  for (const auto& [id, row] : header.rows) {
    payload.insert(payload.end(), id.begin(), id.end());
    PutU64(payload, row.counter);
    const std::size_t lengthAt = payload.size();
    // The copy's length is known only once it is appended, so a zero holds its place and is filled
    // in afterwards. A row without an entry keeps the zero, which OpenHeader reads as no copy.
    PutU32(payload, 0);
    if (!row.entry) continue;
    Payload(row.entry->key, row.entry->value, row.counter, payload);
    const auto length = static_cast<uint32_t>(payload.size() - lengthAt - 4);
    for (std::size_t i = 0; i < 4; ++i) payload[lengthAt + i] = static_cast<unsigned char>(length >> (8 * i));
  }
}
}  // namespace

bool PrefsCipher::Init() {
  // sodium_init gives 1 when the library is already running, so only a negative result is a
  // failure. The outcome of the first call is kept for later ones.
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
  // Subkey numbers 1 and 2 give independent keys, so the ids visible in the file are not made with
  // the key that seals the values.
  crypto_kdf_derive_from_key(idKey_.data(), idKey_.size(), 1, kKdfContext, installKey.data());
  crypto_kdf_derive_from_key(sealKey_.data(), sealKey_.size(), 2, kKdfContext, installKey.data());
}

PrefsCipher::~PrefsCipher() {
  // Unlike an ordinary memory fill, this wipe is not dropped by the optimizer although the arrays
  // are about to go.
  sodium_memzero(idKey_.data(), idKey_.size());
  sodium_memzero(sealKey_.data(), sealKey_.size());
}

// Under one install key the same text always gives the same id, so a row can be found again
// without its name being stored.
PrefsCipher::Id PrefsCipher::KeyId(std::string_view key) const {
  Id id;
  crypto_generichash(id.data(), id.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                     idKey_.data(), idKey_.size());
  return id;
}

PrefsCipher::Bytes PrefsCipher::Seal(std::string_view key, const PrefValue& value, uint64_t counter) const {
  Bytes payload, blob;
  Payload(key, value, counter, payload);
  SealWith(payload, kFormat, kAad, sizeof(kAad) - 1, sealKey_.data(), blob);
  sodium_memzero(payload.data(), payload.size());
  return blob;
}

// Works in the shared `payload_`, so two such calls on one cipher must not overlap. The const
// overload uses buffers of its own.
void PrefsCipher::Seal(std::string_view key, const PrefValue& value, uint64_t counter, Bytes& blob) {
  payload_.clear();
  Payload(key, value, counter, payload_);
  SealWith(payload_, kFormat, kAad, sizeof(kAad) - 1, sealKey_.data(), blob);
  sodium_memzero(payload_.data(), payload_.size());
}

// Checks the MAC, then the layout, then that the key text belongs to this row. The counter is
// handed back unjudged: spotting an older blob takes a comparison with the header's list.
std::optional<PrefsCipher::Sealed> PrefsCipher::Open(std::span<const unsigned char> id,
                                                     std::span<const unsigned char> blob,
                                                     std::string& problem, bool legacy) const {
  auto payload =
      legacy ? OpenWith(blob, kLegacyFormat, kLegacyAad, sizeof(kLegacyAad) - 1, sealKey_.data(), problem)
             : OpenWith(blob, kFormat, kAad, sizeof(kAad) - 1, sealKey_.data(), problem);
  if (!payload) return std::nullopt;
  // A legacy payload has no counter; reading one would take eight bytes from the value.
  auto sealed = ParsePayload(*payload, !legacy);
  sodium_memzero(payload->data(), payload->size());
  if (!sealed) {
    problem = "holds an unreadable value";
    return std::nullopt;
  }
  const Id expected = KeyId(sealed->entry.key);
  // Sizes are compared first because sodium_memcmp reads the same number of bytes from both.
  if (id.size() != expected.size() || sodium_memcmp(id.data(), expected.data(), id.size()) != 0) {
    problem = "was sealed for another key (moved from another row)";
    return std::nullopt;
  }
  return sealed;
}

PrefsCipher::Bytes PrefsCipher::SealHeader(const Header& header) const {
  Bytes payload, blob;
  HeaderPayload(header, payload);
  SealWith(payload, kHeaderFormat, kHeaderAad, sizeof(kHeaderAad) - 1, sealKey_.data(), blob);
  sodium_memzero(payload.data(), payload.size());
  return blob;
}

void PrefsCipher::SealHeader(const Header& header, Bytes& blob) {
  payload_.clear();
  HeaderPayload(header, payload_);
  SealWith(payload_, kHeaderFormat, kHeaderAad, sizeof(kHeaderAad) - 1, sealKey_.data(), blob);
  sodium_memzero(payload_.data(), payload_.size());
}

std::optional<PrefsCipher::Header> PrefsCipher::OpenHeader(std::span<const unsigned char> blob,
                                                           std::string& problem) const {
  // Headers of the older format list ids and counters without copies. An empty blob also goes that
  // way and is refused there as too short.
  const bool copies = !blob.empty() && blob[0] == kHeaderFormat;
  auto payload =
      copies ? OpenWith(blob, kHeaderFormat, kHeaderAad, sizeof(kHeaderAad) - 1, sealKey_.data(), problem)
             : OpenWith(blob, kFormat, kCounterOnlyHeaderAad, sizeof(kCounterOnlyHeaderAad) - 1,
                        sealKey_.data(), problem);
  if (!payload) return std::nullopt;
  const Bytes& p = *payload;
  std::optional<Header> h;
  // Eight bytes of counter and four of row count.
  if (p.size() >= 12) {
    h.emplace();
    h->counter = GetU64(p.data());
    const uint64_t rows = GetU32(p.data() + 8);
    std::size_t at = 12;
    for (uint64_t r = 0; h && r < rows; ++r) {
      // `at` never passes the end, so the subtraction cannot wrap. A row needs 32 + 8 + 4 = 44
      // bytes with copies, 40 without; a row count that is too large therefore stops here when the
      // bytes run out.
      if (p.size() - at < kIdBytes + 8 + (copies ? 4 : 0)) {
        h.reset();
        break;
      }
      Id id;
      std::memcpy(id.data(), p.data() + at, kIdBytes);
      // A repeated id lands on the same map entry, which the size check after the loop catches.
      Listed& row = h->rows[id];
      row.counter = GetU64(p.data() + at + kIdBytes);
      at += kIdBytes + 8;
      if (!copies) continue;
      const uint32_t len = GetU32(p.data() + at);
      at += 4;
      if (len > p.size() - at) {
        // The loop must be left at once, as `row` refers into the header just dropped.
        h.reset();
        break;
      }
      if (len > 0) {
        Bytes copy(p.begin() + static_cast<std::ptrdiff_t>(at),
                   p.begin() + static_cast<std::ptrdiff_t>(at + len));
        auto sealed = ParsePayload(copy, true);
        sodium_memzero(copy.data(), copy.size());
        // The counter stands both in the row and inside its copy, and the two must agree.
        if (!sealed || sealed->counter != row.counter) {
          h.reset();
          break;
        }
        row.entry = std::move(sealed->entry);
      }
      at += len;
    }
    // Refuses leftover bytes and repeated ids: three listed rows with one id twice give only two
    // in the map.
    if (h && (at != p.size() || h->rows.size() != rows)) h.reset();
  }
  sodium_memzero(payload->data(), payload->size());
  // Wiping the payload keeps its size, so `p` can still tell the two failures apart.
  if (!h) problem = p.size() < 12 ? "holds no counter" : "lists its rows wrongly";
  return h;
}

}  // namespace engine
