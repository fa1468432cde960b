#include "platform/store/WalCheck.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/SmallFile.h"

namespace engine {
namespace {
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682;  // | 1: checksums on big-endian words
// The store checkpoints its log at every quit and SQLite at every thousand pages; a log far
// past that is not one the game wrote.
constexpr std::size_t kMaxLogBytes = 64 << 20;

uint32_t Big32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t Little32(const unsigned char* p) {
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// Both words wrap modulo 2^32, and each step feeds on the last, so the order of the bytes matters.
// Input is taken in 8-byte pairs; a shorter tail would be skipped.
struct Sum {
  uint32_t s0 = 0, s1 = 0;
  bool bigEndian = false;
  void Add(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      const uint32_t a = bigEndian ? Big32(p + i) : Little32(p + i);
      const uint32_t b = bigEndian ? Big32(p + i + 4) : Little32(p + i + 4);
      s0 += a + s1;
      s1 += b + s0;
    }
  }
  // The stored checksum is big-endian whatever word order the sum itself uses.
  bool Matches(const unsigned char* p) const { return Big32(p) == s0 && Big32(p + 4) == s1; }
};
}  // namespace

WalCheck::Report WalCheck::Check(const std::string& walPath) {
  Report r;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(walPath, ec))) return r;
  std::string error;
  const auto bytes = SmallFile::Read(walPath, kMaxLogBytes, error);
  if (!bytes) {
    r.unchecked = walPath + " " + error;
    return r;
  }
  const std::vector<unsigned char> wal(bytes->begin(), bytes->end());
  if (wal.size() < kHeaderBytes) return r;
  const unsigned char* h = wal.data();
  const uint32_t magic = Big32(h);
  const uint32_t pageSize = Big32(h + 8);
  Sum sum;
  sum.bigEndian = (magic & 1) != 0;
  sum.Add(h, 24);
  const bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  if ((magic & ~1u) != kMagic || !pageSizeOk || !sum.Matches(h + 24)) {
    // A log with frames but no readable header loses all of them.
    r.damaged = wal.size() > kHeaderBytes;
    r.what = "its header is damaged";
    return r;
  }
  const uint32_t salt1 = Big32(h + 16), salt2 = Big32(h + 20);
  const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
  bool broken = false;
  std::size_t frame = 0;
  for (std::size_t at = kHeaderBytes; at + frameBytes <= wal.size(); at += frameBytes, ++frame) {
    const unsigned char* f = wal.data() + at;
    const bool ours = Big32(f + 8) == salt1 && Big32(f + 12) == salt2;
    if (!broken) {
      Sum next = sum;
      next.Add(f, 8);
      next.Add(f + kFrameHeaderBytes, pageSize);
      if (ours && next.Matches(f + 16)) {
        sum = next;
        continue;
      }
      broken = true;
      if (!ours) break;  // older frames beyond the end of this generation: a clean end
      r.what = "frame " + std::to_string(frame + 1) + " fails its checksum";
      continue;
    }
    if (!ours) continue;
    ++r.lostFrames;
    if (Big32(f + 4) != 0) ++r.lostCommits;
  }
  // A torn last frame (a kill in the middle of a commit) has nothing of its generation after it.
  r.damaged = broken && r.lostFrames > 0;
  if (!r.damaged) r.what.clear();
  return r;
}

}  // namespace engine
