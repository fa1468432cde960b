#pragma once
// A small spectral toolkit for the sound tests: enough to tell clips apart and see which way
// the pitch goes.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace sound_analysis {
using engine::SoundClip;

constexpr double kFullScale = 32768.0;

inline double Peak(const SoundClip& c) {
  int top = 0;
  for (int16_t s : c.samples) top = std::max(top, std::abs(static_cast<int>(s)));
  return top / kFullScale;
}

inline void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const auto w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

constexpr std::size_t kFrame = 1024;

// Average power spectrum of samples [from, to), Hann-windowed frames with half overlap.
inline std::vector<double> PowerSpectrum(const SoundClip& c, std::size_t from, std::size_t to) {
  std::vector<double> power(kFrame / 2, 0.0);
  std::vector<std::complex<double>> frame(kFrame);
  for (std::size_t at = from; at < to; at += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const std::size_t j = at + i;
      const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFrame);
      frame[i] = j < to ? window * c.samples[j] / kFullScale : 0.0;
    }
    Fft(frame);
    for (std::size_t k = 0; k < kFrame / 2; ++k) power[k] += std::norm(frame[k]);
  }
  return power;
}

inline double BinHz(const SoundClip& c, std::size_t k) {
  return static_cast<double>(k) * c.sampleRate / static_cast<double>(kFrame);
}

inline double Centroid(const SoundClip& c, std::size_t from, std::size_t to) {
  const auto power = PowerSpectrum(c, from, to);
  double weighted = 0.0, total = 0.0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    weighted += power[k] * BinHz(c, k);
    total += power[k];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

// Amplitude in third-octave bands from 50 Hz to 16 kHz: the clip's tone colour.
inline std::vector<double> BandProfile(const SoundClip& c) {
  const auto power = PowerSpectrum(c, 0, c.samples.size());
  std::vector<double> bands;
  const double step = std::pow(2.0, 1.0 / 3.0);
  for (double lo = 50.0; lo < 16000.0; lo *= step) {
    double e = 0.0;
    for (std::size_t k = 0; k < power.size(); ++k)
      if (BinHz(c, k) >= lo && BinHz(c, k) < lo * step) e += power[k];
    bands.push_back(std::sqrt(e));
  }
  return bands;
}

// RMS in 50 ms slices over the first 1.5 s: the clip's rhythm and length.
inline std::vector<double> Loudness(const SoundClip& c) {
  const std::size_t slice = static_cast<std::size_t>(c.sampleRate) / 20;
  std::vector<double> slices(30, 0.0);
  for (std::size_t i = 0; i < c.samples.size() && i / slice < slices.size(); ++i)
    slices[i / slice] += static_cast<double>(c.samples[i]) * c.samples[i];
  for (double& s : slices) s = std::sqrt(s);
  return slices;
}

inline double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// FNV-1a over the samples' 16-bit values, low byte first: one number that changes with any sample.
inline uint64_t SampleHash(const SoundClip& c) {
  uint64_t h = 1469598103934665603ull;
  for (int16_t s : c.samples) {
    const auto u = static_cast<uint16_t>(s);
    for (int shift : {0, 8}) {
      h ^= (u >> shift) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  return h;
}

}  // namespace sound_analysis
