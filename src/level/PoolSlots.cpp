/*
 * Stores the free and dead flags in two parallel arrays of 64-bit words, so searches and counts go
 * a word at a time. Copy 70 is bit 6 of word 1.
 */
#include "level/PoolSlots.h"

#include <algorithm>
#include <bit>

void PoolSlots::Clear() {
  free_.clear();
  dead_.clear();
  size_ = 0;
}

void PoolSlots::Add(bool free) {
  if (size_ % 64 == 0) {
    free_.push_back(0);
    dead_.push_back(0);
  }
  Set(free_, size_++, free);
}

void PoolSlots::Set(std::vector<uint64_t>& bits, size_t i, bool on) {
  const uint64_t bit = uint64_t{1} << (i % 64);
  if (on)
    bits[i / 64] |= bit;
  else
    bits[i / 64] &= ~bit;
}

size_t PoolSlots::First(const std::vector<uint64_t>& bits) {
  for (size_t w = 0; w < bits.size(); ++w)
    if (bits[w]) return w * 64 + static_cast<size_t>(std::countr_zero(bits[w]));
  return kNone;
}

// Neither free nor dead means in use. With 70 copies, word 1 holds 6, so the mask is 63; unmasked,
// its unused high bits would count as in use.
uint64_t PoolSlots::InUse(size_t w) const {
  const size_t bitsHere = std::min<size_t>(64, size_ - w * 64);
  // Shifting a 64-bit value by 64 is undefined, hence the separate full-word case.
  const uint64_t all = bitsHere == 64 ? ~uint64_t{0} : (uint64_t{1} << bitsHere) - 1;
  return ~(free_[w] | dead_[w]) & all;
}

bool PoolSlots::AnyInUse() const {
  for (size_t w = 0; w < free_.size(); ++w)
    if (InUse(w)) return true;
  return false;
}

size_t PoolSlots::CountInUse() const {
  size_t n = 0;
  for (size_t w = 0; w < free_.size(); ++w) n += static_cast<size_t>(std::popcount(InUse(w)));
  return n;
}
