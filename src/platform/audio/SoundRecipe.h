#pragma once
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

// A sound effect described as data, which the synthesiser turns into samples: pitched notes and
// filtered noise bursts mixed, in the order listed, into a mono buffer of fixed length. Times are
// in seconds from the start of the clip, frequencies in Hz.

// A raised-cosine rise, an exponential fall from the top of the rise, and a raised-cosine
// release that lands on exactly zero at the end: no layer ever starts or stops with a step.
struct SynthEnvelope {
  double attack = 0.002;
  double decay = 0.0;  // time constant; 0 holds the level
  double release = 0.01;
};

struct SynthPartial {
  double ratio = 1.0;  // of the note's pitch
  double gain = 1.0;
  double decay = 0.0;  // extra time constant: upper partials of struck things die first
};

// One pitched voice: a sum of partials over a shared pitch, optionally frequency-modulated.
struct SynthNote {
  static constexpr std::size_t kMaxPartials = 8;

  double start = 0.0;
  double length = 0.1;
  double freq = 440.0;
  double freqEnd = 0.0;  // 0: no glide; the glide is exponential
  double glide = 0.0;    // time to reach freqEnd; 0: the whole note
  double gain = 1.0;
  SynthEnvelope env = {};
  std::vector<SynthPartial> partials = {{1.0, 1.0}};
  double fmRatio = 0.0;  // modulator frequency / pitch; 0: no modulation
  double fmIndex = 0.0;
  double fmIndexEnd = 0.0;  // the index moves linearly over the note
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the pitch
};

enum class SynthFilter { kLow, kBand, kHigh };

// White noise through a state-variable filter whose cutoff sweeps exponentially.
struct SynthBurst {
  double start = 0.0;
  double length = 0.1;
  SynthFilter kind = SynthFilter::kLow;
  double cutoff = 1000.0;
  double cutoffEnd = 0.0;  // 0: fixed cutoff
  double q = 0.707;
  double gain = 1.0;
  SynthEnvelope env = {};
};

struct SoundRecipe {
  static constexpr double kFullPeak = 0.708;  // -3 dBFS
  static constexpr double kMaxSeconds = 10.0;

  double seconds = 0.0;     // the clip's length; layers past it are cut off
  double peak = kFullPeak;  // the loudest sample, as a fraction of full scale
  uint32_t noiseSeed = 1;   // every burst draws from one noise stream, in layer order
  std::vector<std::variant<SynthNote, SynthBurst>> layers = {};
};

}  // namespace engine
