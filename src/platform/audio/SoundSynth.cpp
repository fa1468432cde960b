#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <variant>

#include "platform/audio/NoiseSource.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr double kSecondsPerSample = 1.0 / kRate;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this are dropped rather than folded back as alias tones.
constexpr double kHighestPartial = 0.45 * kRate;

using Buffer = std::vector<double>;

// sin(2 pi x) from a table with linear interpolation: error below 2e-6, far under the 16-bit
// step, several times cheaper than std::sin in these loops, and the same on every machine.
constexpr std::size_t kSineSize = 2048;

constexpr double TaylorSin(double x) {  // x in [-pi, pi]
  double term = x, sum = x;
  for (int n = 1; n < 20; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

constexpr std::array<double, kSineSize + 1> kSineTable = [] {
  std::array<double, kSineSize + 1> t{};
  for (std::size_t i = 0; i <= kSineSize; ++i) {
    double x = kTwoPi * static_cast<double>(i) / kSineSize;
    if (x > kPi) x -= kTwoPi;
    t[i] = TaylorSin(x);
  }
  return t;
}();

inline double Sine(double cycles) {
  // Truncation instead of std::floor, which is a library call on baseline x86-64.
  double whole = static_cast<double>(static_cast<int64_t>(cycles));
  if (whole > cycles) whole -= 1.0;
  const double pos = (cycles - whole) * kSineSize;
  const int i = std::min(static_cast<int>(pos), static_cast<int>(kSineSize) - 1);
  const double frac = pos - i;
  return kSineTable[i] + frac * (kSineTable[i + 1] - kSineTable[i]);
}

// 0 at x = 0, 1 at x = 1, with zero slope at both ends.
inline double RaisedCosine(double x) { return 0.5 - 0.5 * Sine(0.5 * x + 0.25); }

// Walks an envelope one sample at a time; the fall is a running product, not exp() per sample.
class EnvelopeWalk {
 public:
  EnvelopeWalk(const SynthEnvelope& e, std::size_t length)
      : attack_(Samples(e.attack)),
        release_(Samples(e.release)),
        length_(length),
        fall_(e.decay > 0.0 ? std::exp(-1.0 / (e.decay * kRate)) : 1.0) {}

  double Next() {
    double g = level_;
    if (i_ < attack_)
      g *= RaisedCosine(static_cast<double>(i_) / static_cast<double>(attack_));
    else
      level_ *= fall_;
    const std::size_t left = length_ - i_;
    if (left <= release_) g *= RaisedCosine(static_cast<double>(left - 1) / static_cast<double>(release_));
    ++i_;
    return g;
  }

 private:
  static std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
  }
  std::size_t attack_, release_, length_;
  double fall_;
  double level_ = 1.0;
  std::size_t i_ = 0;
};

// Topology-preserving state-variable filter: stays stable while the cutoff sweeps.
class Svf {
 public:
  void Tune(double cutoff, double q) {
    const double fc = std::clamp(cutoff, 10.0, 0.45 * kRate);
    const double g = std::tan(kPi * fc / kRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  double Process(double in, SynthFilter kind) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (kind) {
      case SynthFilter::kLow:
        return v2;
      case SynthFilter::kBand:
        return v1;
      case SynthFilter::kHigh:
        return in - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// Sample range [first, first + count) of a layer, clipped to the buffer.
std::size_t FirstSample(const Buffer& out, double start) {
  return std::min(out.size(), static_cast<std::size_t>(std::lround(std::max(0.0, start) * kRate)));
}
std::size_t SampleCount(const Buffer& out, std::size_t first, double length) {
  const auto n = static_cast<std::size_t>(std::lround(std::max(0.0, length) * kRate));
  return std::min(n, out.size() - first);
}

void AddNote(Buffer& out, const SynthNote& n) {
  const std::size_t first = FirstSample(out, n.start);
  const std::size_t count = SampleCount(out, first, n.length);

  // The glide is exponential (even in pitch), done as a running product until it arrives.
  const double glideTime = n.glide > 0.0 ? n.glide : n.length;
  const auto glideSamples = static_cast<std::size_t>(std::lround(glideTime * kRate));
  const double glideStep =
      n.freqEnd > 0.0 ? std::exp(std::log(n.freqEnd / n.freq) / std::max<double>(1.0, glideSamples)) : 1.0;

  constexpr std::size_t kMaxPartials = SynthNote::kMaxPartials;
  const std::size_t partials = std::min(n.partials.size(), kMaxPartials);
  std::array<double, kMaxPartials> amp{}, fall{}, phase{};  // phase in cycles
  for (std::size_t k = 0; k < partials; ++k) {
    amp[k] = n.partials[k].gain;
    fall[k] = n.partials[k].decay > 0.0 ? std::exp(-1.0 / (n.partials[k].decay * kRate)) : 1.0;
  }

  // Works in blocks: pitch, level and modulation for a block first, then one pass per partial,
  // so each partial's phase stays in a register and nothing large is allocated.
  constexpr std::size_t kBlock = 256;
  std::array<double, kBlock> pitch{}, level{}, mod{};
  EnvelopeWalk env(n.env, count);
  double f = n.freq;
  double modPhase = 0.0;
  for (std::size_t at = 0; at < count; at += kBlock) {
    const std::size_t len = std::min(kBlock, count - at);
    for (std::size_t j = 0; j < len; ++j) {
      const std::size_t i = at + j;
      const double t = static_cast<double>(i) * kSecondsPerSample;
      pitch[j] = n.vibratoDepth > 0.0 ? f * (1.0 + n.vibratoDepth * Sine(n.vibratoHz * t)) : f;
      if (i < glideSamples) f *= glideStep;
      level[j] = n.gain * env.Next();
      mod[j] = 0.0;
      if (n.fmRatio > 0.0) {
        const double index = n.fmIndex + (n.fmIndexEnd - n.fmIndex) * (t / n.length);
        mod[j] = index * Sine(modPhase) / kTwoPi;  // in cycles
        modPhase += pitch[j] * n.fmRatio * kSecondsPerSample;
        if (modPhase >= 1.0) modPhase -= 1.0;
      }
    }
    double* dst = out.data() + first + at;
    for (std::size_t k = 0; k < partials; ++k) {
      const double ratio = n.partials[k].ratio;
      const double fallK = fall[k];
      double a = amp[k];
      double ph = phase[k];
      for (std::size_t j = 0; j < len; ++j) {
        const double fk = pitch[j] * ratio;
        if (fk < kHighestPartial) dst[j] += level[j] * a * Sine(ph + mod[j]);
        a *= fallK;
        ph += fk * kSecondsPerSample;
        if (ph >= 1.0) ph -= 1.0;
      }
      amp[k] = a;
      phase[k] = ph;
    }
  }
}

void AddNoise(Buffer& out, const SynthBurst& b, NoiseSource& noise) {
  const std::size_t first = FirstSample(out, b.start);
  const std::size_t count = SampleCount(out, first, b.length);
  EnvelopeWalk env(b.env, count);
  const double sweepLog = b.cutoffEnd > 0.0 ? std::log(b.cutoffEnd / b.cutoff) : 0.0;
  constexpr std::size_t kRetune = 16;  // tan() every sample would cost more than the rest
  Svf filter;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kRetune == 0) {
      const double u = static_cast<double>(i) / static_cast<double>(count);
      filter.Tune(b.cutoff * std::exp(sweepLog * u), b.q);
    }
    const double y = filter.Process(noise.Bipolar(), b.kind);
    out[first + i] += b.gain * env.Next() * y;
  }
}

SoundClip Finish(std::string_view name, Buffer buf, double peak) {
  // A DC step at the end of a clip clicks; a one-pole high-pass near 7 Hz removes it.
  double prevIn = 0.0, prevOut = 0.0;
  for (double& s : buf) {
    const double y = s - prevIn + 0.999 * prevOut;
    prevIn = s;
    prevOut = y;
    s = y;
  }
  // Short guard fades: whatever a layer did, the clip begins and ends on silence.
  const std::size_t fadeIn = std::min(buf.size(), static_cast<std::size_t>(kRate / 1000));
  const std::size_t fadeOut = std::min(buf.size(), static_cast<std::size_t>(kRate / 200));
  for (std::size_t i = 0; i < fadeIn; ++i) buf[i] *= RaisedCosine(static_cast<double>(i) / fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i)
    buf[buf.size() - 1 - i] *= RaisedCosine(static_cast<double>(i) / fadeOut);

  double top = 0.0;
  for (double s : buf) top = std::max(top, std::abs(s));
  SoundClip clip;
  clip.name = std::string(name);
  if (!std::isfinite(top)) {  // gains so large the mix overflowed: no sample means anything
    Log::Write("Sound \"" + clip.name + "\": the recipe's layers overflow; it is out of range");
    return clip;
  }
  const double scale = top > 0.0 ? peak / top : 0.0;

  clip.sampleRate = kRate;
  clip.channels = 1;
  clip.samples.reserve(buf.size());
  for (double s : buf) {
    const double v = std::clamp(s * scale, -1.0, 1.0) * 32767.0;
    clip.samples.push_back(static_cast<int16_t>(v >= 0.0 ? v + 0.5 : v - 0.5));
  }
  return clip;
}

// What a recipe may hold: anything else (a zero pitch, a negative length, a NaN) would make
// noise, silence or undefined samples instead of the sound meant.
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
bool Valid(const SynthEnvelope& e) {
  return Finite({e.attack, e.decay, e.release}) && e.attack >= 0.0 && e.decay >= 0.0 && e.release >= 0.0;
}
bool Valid(const SynthNote& n) {
  if (!Finite({n.start, n.length, n.freq, n.freqEnd, n.glide, n.gain, n.fmRatio, n.fmIndex, n.fmIndexEnd,
               n.vibratoHz, n.vibratoDepth}))
    return false;
  if (n.partials.size() > SynthNote::kMaxPartials) return false;
  for (const SynthPartial& p : n.partials)
    if (!Finite({p.ratio, p.gain, p.decay}) || p.ratio <= 0.0 || p.decay < 0.0) return false;
  return Valid(n.env) && n.start >= 0.0 && n.length >= 0.0 && n.freq > 0.0 && n.freqEnd >= 0.0 &&
         n.glide >= 0.0 && n.fmRatio >= 0.0 && n.vibratoHz >= 0.0 && n.vibratoDepth >= 0.0 &&
         n.vibratoDepth < 1.0;
}
bool Valid(const SynthBurst& b) {
  return Finite({b.start, b.length, b.cutoff, b.cutoffEnd, b.q, b.gain}) && Valid(b.env) && b.start >= 0.0 &&
         b.length >= 0.0 && b.cutoff > 0.0 && b.cutoffEnd >= 0.0 && b.q > 0.0;
}

}  // namespace

SoundClip Synthesize(const SoundRecipe& recipe, std::string_view name) {
  bool valid = Finite({recipe.seconds, recipe.peak}) && recipe.seconds > 0.0 &&
               recipe.seconds <= SoundRecipe::kMaxSeconds && recipe.peak > 0.0 && recipe.peak <= 1.0;
  for (const auto& layer : recipe.layers)
    valid = valid && std::visit([](const auto& l) { return Valid(l); }, layer);
  if (!valid) {
    Log::Write("Sound \"" + std::string(name) +
               "\": the recipe has a length, a peak or a layer out of range");
    SoundClip empty;
    empty.name = std::string(name);
    return empty;
  }
  Buffer out(static_cast<std::size_t>(std::lround(recipe.seconds * kRate)), 0.0);
  NoiseSource noise(recipe.noiseSeed);
  for (const auto& layer : recipe.layers) {
    if (const auto* note = std::get_if<SynthNote>(&layer))
      AddNote(out, *note);
    else
      AddNoise(out, std::get<SynthBurst>(layer), noise);
  }
  return Finish(name, std::move(out), recipe.peak);
}

}  // namespace engine
