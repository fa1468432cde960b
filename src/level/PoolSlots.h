#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Which copies of a pool are free and which were destroyed behind its back, one bit each, so
// the pool finds its earliest free copy without visiting the copies in use.
class PoolSlots {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  void Clear();
  // A new last copy.
  void Add(bool free);
  size_t size() const { return size_; }
  void SetFree(size_t i, bool free) { Set(free_, i, free); }
  void SetDead(size_t i) { Set(dead_, i, true); }
  bool free(size_t i) const { return Get(free_, i); }
  bool dead(size_t i) const { return Get(dead_, i); }
  size_t FirstFree() const { return First(free_); }
  size_t FirstDead() const { return First(dead_); }
  bool AnyInUse() const;
  size_t CountInUse() const;

 private:
  static void Set(std::vector<uint64_t>& bits, size_t i, bool on);
  static bool Get(const std::vector<uint64_t>& bits, size_t i) { return (bits[i / 64] >> (i % 64)) & 1u; }
  static size_t First(const std::vector<uint64_t>& bits);
  uint64_t InUse(size_t word) const;
  std::vector<uint64_t> free_, dead_;
  size_t size_ = 0;
};
