#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefEntry.h"

namespace engine {

// Seals the obscured store's entries under the per-install key.
//
// A row's id is a keyed hash of the key text, so key names never appear in the file. The blob
// seals the key text, the value's type, the value and the write counter of the save that wrote
// it together (XChaCha20-Poly1305, random nonce): an edited blob fails its MAC, and a blob
// copied onto another key's row opens to a key text that does not hash to that row's id. The
// sealed header lists every row with the counter it was last written with and a copy of what
// it holds, so a genuine but older blob put back on its own row (a replay) is told apart too,
// and a row that is gone or does not check out is read from the header's copy.
class PrefsCipher {
 public:
  static constexpr std::size_t kInstallKeyBytes = 32;
  static constexpr std::size_t kIdBytes = 32;
  using Id = std::array<unsigned char, kIdBytes>;
  using Bytes = std::vector<unsigned char>;

  // An entry as its blob holds it, with the counter it was written under (0 in a blob from
  // before counters).
  struct Sealed {
    PrefEntry entry;
    uint64_t counter = 0;
  };
  // A row as the last save that wrote it left it. Headers sealed before the copies were kept
  // have no entry.
  struct Listed {
    uint64_t counter = 0;
    std::optional<PrefEntry> entry;
    bool operator==(const Listed&) const = default;
  };
  // The counter of the last save, and every row it left.
  struct Header {
    uint64_t counter = 0;
    std::map<Id, Listed> rows;
    bool operator==(const Header&) const = default;
  };

  // Starts libsodium; false when it cannot (nothing obscured can then be stored).
  static bool Init();
  static Bytes NewInstallKey();

  explicit PrefsCipher(std::span<const unsigned char> installKey);
  ~PrefsCipher();
  PrefsCipher(const PrefsCipher&) = delete;
  PrefsCipher& operator=(const PrefsCipher&) = delete;

  Id KeyId(std::string_view key) const;
  Bytes Seal(std::string_view key, const PrefValue& value, uint64_t counter) const;
  // The same into `blob`, whose room is kept from one call to the next (as is the cipher's own
  // for the plain text, wiped after each use).
  void Seal(std::string_view key, const PrefValue& value, uint64_t counter, Bytes& blob);
  // The entry sealed in `blob` found on the row `id`; on failure, `problem` says why in words
  // that give nothing of the secret away. `legacy` opens only blobs written before counters.
  std::optional<Sealed> Open(std::span<const unsigned char> id, std::span<const unsigned char> blob,
                             std::string& problem, bool legacy = false) const;

  Bytes SealHeader(const Header& header) const;
  void SealHeader(const Header& header, Bytes& blob);
  std::optional<Header> OpenHeader(std::span<const unsigned char> blob, std::string& problem) const;

 private:
  std::array<unsigned char, 32> idKey_{};
  std::array<unsigned char, 32> sealKey_{};
  Bytes payload_;  // plain text being sealed: zeroed after each use, its room kept
};

}  // namespace engine
