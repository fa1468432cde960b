#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr double kSecondsPerSample = 1.0 / kRate;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials above this are dropped rather than folded back as alias tones.
constexpr double kHighestPartial = 0.45 * kRate;

constexpr double kPeak = 0.708;      // -3 dBFS
constexpr double kSoftPeak = 0.501;  // -6 dBFS: the block tick plays many times a second

using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
  return Buffer(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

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

// A raised-cosine rise, an exponential fall from the top of the rise, and a raised-cosine
// release that lands on exactly zero at the end: no layer ever starts or stops with a step.
struct Envelope {
  double attack = 0.002;
  double decay = 0.0;  // time constant in seconds; 0 holds the level
  double release = 0.01;
};

// Walks an envelope one sample at a time; the fall is a running product, not exp() per sample.
class EnvelopeWalk {
 public:
  EnvelopeWalk(const Envelope& e, std::size_t length)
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
    if (left <= release_)
      g *= RaisedCosine(static_cast<double>(left - 1) / static_cast<double>(release_));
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

struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 0.0;  // extra time constant: upper partials of struck things die first
};

// One pitched voice: a sum of partials over a shared pitch, optionally frequency-modulated.
struct Note {
  double start = 0.0;
  double length = 0.1;
  double freq = 440.0;
  double freqEnd = 0.0;  // 0: no glide
  double glide = 0.0;    // seconds to reach freqEnd; 0: the whole note
  double gain = 1.0;
  Envelope env;
  std::vector<Partial> partials = {{1.0, 1.0}};
  double fmRatio = 0.0;  // modulator frequency / pitch; 0: no modulation
  double fmIndex = 0.0;
  double fmIndexEnd = 0.0;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the pitch
};

enum class FilterKind { kLow, kBand, kHigh };

// Filtered white noise with an exponential cutoff sweep.
struct Burst {
  double start = 0.0;
  double length = 0.1;
  FilterKind kind = FilterKind::kLow;
  double cutoff = 1000.0;
  double cutoffEnd = 0.0;  // 0: fixed cutoff
  double q = 0.707;
  double gain = 1.0;
  Envelope env;
};

// xorshift32 with a fixed seed per clip, so every run makes the same samples.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
  double Uniform() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
  }
  double Bipolar() { return 2.0 * Uniform() - 1.0; }

 private:
  uint32_t state_;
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
  double Process(double in, FilterKind kind) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (kind) {
      case FilterKind::kLow:
        return v2;
      case FilterKind::kBand:
        return v1;
      case FilterKind::kHigh:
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

void AddNote(Buffer& out, const Note& n) {
  const std::size_t first = FirstSample(out, n.start);
  const std::size_t count = SampleCount(out, first, n.length);

  // The glide is exponential (even in pitch), done as a running product until it arrives.
  const double glideTime = n.glide > 0.0 ? n.glide : n.length;
  const auto glideSamples = static_cast<std::size_t>(std::lround(glideTime * kRate));
  const double glideStep =
      n.freqEnd > 0.0 ? std::exp(std::log(n.freqEnd / n.freq) / std::max<double>(1.0, glideSamples))
                      : 1.0;

  constexpr std::size_t kMaxPartials = 8;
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

void AddNoise(Buffer& out, const Burst& b, Noise& noise) {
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
  const double scale = top > 0.0 ? peak / top : 0.0;

  SoundClip clip;
  clip.name = std::string(name);
  clip.sampleRate = kRate;
  clip.channels = 1;
  clip.samples.reserve(buf.size());
  for (double s : buf) {
    const double v = std::clamp(s * scale, -1.0, 1.0) * 32767.0;
    clip.samples.push_back(static_cast<int16_t>(v >= 0.0 ? v + 0.5 : v - 0.5));
  }
  return clip;
}

// ---- The clips -------------------------------------------------------------------------

// A small struck bar: the free-bar overtones (2.76, 5.40) make it read as wood or glass, and
// they die within a few milliseconds so only a soft tone is left. Kept short because a volley
// can trigger it dozens of times a second.
Buffer Hit() {
  Buffer out = Silence(0.07);
  AddNote(out, {.length = 0.07,
                .freq = 1250.0,
                .env = {.attack = 0.0008, .decay = 0.016, .release = 0.025},
                .partials = {{1.0, 1.0}, {2.76, 0.5, 0.006}, {5.40, 0.15, 0.003}}});
  Noise noise(0x1badf00du);
  AddNoise(out,
           {.length = 0.006,
            .kind = FilterKind::kBand,
            .cutoff = 3200.0,
            .q = 1.5,
            .gain = 0.6,
            .env = {.attack = 0.0005, .decay = 0.0015, .release = 0.003}},
           noise);
  return out;
}

// A falling sine for the thump, bright noise that darkens as it dies, and a low rumble under it.
Buffer Explosion() {
  Buffer out = Silence(0.6);
  AddNote(out, {.length = 0.5,
                .freq = 120.0,
                .freqEnd = 38.0,
                .glide = 0.3,
                .env = {.attack = 0.003, .decay = 0.13, .release = 0.12},
                .partials = {{1.0, 1.0}, {2.0, 0.3, 0.06}}});
  Noise noise(0x0b00b1e5u);
  AddNoise(out,
           {.length = 0.55,
            .kind = FilterKind::kLow,
            .cutoff = 5000.0,
            .cutoffEnd = 300.0,
            .q = 0.8,
            .gain = 1.6,
            .env = {.attack = 0.002, .decay = 0.11, .release = 0.15}},
           noise);
  AddNoise(out,
           {.length = 0.6,
            .kind = FilterKind::kLow,
            .cutoff = 180.0,
            .q = 0.9,
            .gain = 2.5,
            .env = {.attack = 0.01, .decay = 0.22, .release = 0.2}},
           noise);
  return out;
}

// Two bright notes a fifth apart, each flicking up into pitch.
Buffer Pickup() {
  Buffer out = Silence(0.24);
  const std::vector<Partial> bright = {
      {1.0, 1.0}, {2.0, 0.4, 0.05}, {3.0, 0.25, 0.03}, {4.0, 0.12, 0.02}};
  AddNote(out, {.length = 0.08,
                .freq = 1046.5 * 0.94,
                .freqEnd = 1046.5,
                .glide = 0.015,
                .env = {.attack = 0.002, .decay = 0.05, .release = 0.02},
                .partials = bright});
  AddNote(out, {.start = 0.07,
                .length = 0.17,
                .freq = 1568.0 * 0.94,
                .freqEnd = 1568.0,
                .glide = 0.015,
                .env = {.attack = 0.002, .decay = 0.07, .release = 0.05},
                .partials = bright});
  return out;
}

// A steep downward sweep; frequency modulation at half the pitch adds the buzz of a zap.
Buffer Laser() {
  Buffer out = Silence(0.28);
  AddNote(out, {.length = 0.28,
                .freq = 2000.0,
                .freqEnd = 180.0,
                .glide = 0.24,
                .env = {.attack = 0.001, .decay = 0.1, .release = 0.06},
                .fmRatio = 0.5,
                .fmIndex = 2.5,
                .fmIndexEnd = 0.3});
  return out;
}

// High then low, with slow edges so it warns without startling.
Buffer Warning() {
  Buffer out = Silence(0.6);
  const std::vector<Partial> soft = {{1.0, 1.0}, {2.0, 0.12}, {3.0, 0.18}};
  AddNote(out, {.length = 0.29,
                .freq = 784.0,
                .env = {.attack = 0.015, .decay = 0.22, .release = 0.06},
                .partials = soft});
  AddNote(out, {.start = 0.3,
                .length = 0.3,
                .freq = 587.3,
                .env = {.attack = 0.015, .decay = 0.22, .release = 0.08},
                .partials = soft});
  return out;
}

// A low sine that drops fast, with a little muffled noise for the contact.
Buffer Floor() {
  Buffer out = Silence(0.22);
  AddNote(out, {.length = 0.22,
                .freq = 220.0,
                .freqEnd = 80.0,
                .glide = 0.07,
                .env = {.attack = 0.004, .decay = 0.06, .release = 0.08},
                .partials = {{1.0, 1.0}, {2.0, 0.5, 0.03}, {3.0, 0.25, 0.015}}});
  Noise noise(0xf100f100u);
  AddNoise(out,
           {.length = 0.06,
            .kind = FilterKind::kLow,
            .cutoff = 900.0,
            .gain = 0.8,
            .env = {.attack = 0.002, .decay = 0.015, .release = 0.03}},
           noise);
  return out;
}

// C major arpeggio on a mallet tone, the top C held.
Buffer Win() {
  Buffer out = Silence(1.2);
  const std::vector<Partial> mallet = {
      {1.0, 1.0}, {2.0, 0.35, 0.2}, {3.0, 0.12, 0.1}, {4.0, 0.06, 0.06}};
  const std::array<double, 3> rising = {523.25, 659.25, 783.99};
  for (std::size_t i = 0; i < rising.size(); ++i)
    AddNote(out, {.start = 0.11 * static_cast<double>(i),
                  .length = 0.6,
                  .freq = rising[i],
                  .gain = 0.8,
                  .env = {.attack = 0.003, .decay = 0.25, .release = 0.15},
                  .partials = mallet});
  AddNote(out, {.start = 0.33,
                .length = 0.87,
                .freq = 1046.5,
                .env = {.attack = 0.003, .decay = 0.4, .release = 0.3},
                .partials = mallet});
  AddNote(out, {.start = 0.36,
                .length = 0.84,
                .freq = 1318.5,
                .gain = 0.35,
                .env = {.attack = 0.003, .decay = 0.35, .release = 0.3},
                .partials = mallet});
  return out;
}

// G, E flat, D, C in a soft hollow tone; the last note sags and wavers.
Buffer Fail() {
  Buffer out = Silence(1.2);
  const std::vector<Partial> hollow = {{1.0, 1.0}, {2.0, 0.12, 0.15}, {3.0, 0.1}, {5.0, 0.03}};
  const std::array<double, 3> falling = {392.0, 311.13, 293.66};
  for (std::size_t i = 0; i < falling.size(); ++i)
    AddNote(out, {.start = 0.24 * static_cast<double>(i),
                  .length = 0.34,
                  .freq = falling[i],
                  .env = {.attack = 0.015, .decay = 0.3, .release = 0.1},
                  .partials = hollow});
  AddNote(out, {.start = 0.72,
                .length = 0.48,
                .freq = 261.63,
                .freqEnd = 261.63 * 0.985,
                .env = {.attack = 0.015, .decay = 0.5, .release = 0.25},
                .partials = hollow,
                .vibratoHz = 5.5,
                .vibratoDepth = 0.006});
  return out;
}

// A fast pitch drop makes a pop; a breath of high noise makes it crisp.
Buffer Button() {
  Buffer out = Silence(0.045);
  AddNote(out, {.length = 0.045,
                .freq = 1900.0,
                .freqEnd = 850.0,
                .glide = 0.012,
                .env = {.attack = 0.0006, .decay = 0.01, .release = 0.02},
                .partials = {{1.0, 1.0}, {2.3, 0.25, 0.004}}});
  Noise noise(0xc11cc11cu);
  AddNoise(out,
           {.length = 0.005,
            .kind = FilterKind::kHigh,
            .cutoff = 4000.0,
            .gain = 0.35,
            .env = {.attack = 0.0003, .decay = 0.001, .release = 0.002}},
           noise);
  return out;
}

// Noise through a rising resonant band, then two chime notes a fourth apart.
Buffer LevelStart() {
  Buffer out = Silence(0.8);
  Noise noise(0x57a27u);
  AddNoise(out,
           {.length = 0.5,
            .kind = FilterKind::kBand,
            .cutoff = 350.0,
            .cutoffEnd = 4000.0,
            .q = 2.5,
            .gain = 1.6,
            .env = {.attack = 0.32, .decay = 0.08, .release = 0.12}},
           noise);
  const std::vector<Partial> chime = {
      {1.0, 1.0}, {2.0, 0.3, 0.15}, {3.0, 0.15, 0.08}, {4.2, 0.08, 0.04}};
  AddNote(out, {.start = 0.34,
                .length = 0.46,
                .freq = 1568.0,
                .gain = 0.8,
                .env = {.attack = 0.002, .decay = 0.2, .release = 0.15},
                .partials = chime});
  AddNote(out, {.start = 0.40,
                .length = 0.40,
                .freq = 2093.0,
                .gain = 0.6,
                .env = {.attack = 0.002, .decay = 0.2, .release = 0.15},
                .partials = chime});
  return out;
}

// A high bell a fifth wide, with a scatter of tiny glints fading out over it.
Buffer Star() {
  Buffer out = Silence(0.6);
  const std::vector<Partial> bell = {
      {1.0, 1.0}, {2.0, 0.25, 0.12}, {2.76, 0.2, 0.06}, {5.4, 0.08, 0.03}};
  AddNote(out, {.length = 0.6,
                .freq = 1760.0,
                .env = {.attack = 0.001, .decay = 0.17, .release = 0.2},
                .partials = bell});
  AddNote(out, {.length = 0.6,
                .freq = 2637.0,
                .gain = 0.5,
                .env = {.attack = 0.001, .decay = 0.12, .release = 0.2},
                .partials = bell});
  Noise noise(0x5ba2c1e5u);
  constexpr int kGlints = 7;
  for (int i = 0; i < kGlints; ++i) {
    const double start = 0.02 + 0.055 * i + 0.02 * noise.Uniform();
    AddNote(out, {.start = start,
                  .length = 0.05,
                  .freq = 3500.0 + 3500.0 * noise.Uniform(),
                  .gain = 0.18 * (1.0 - start / 0.5),
                  .env = {.attack = 0.001, .decay = 0.012, .release = 0.02}});
  }
  return out;
}

// The classic coin: a short low note, then a ringing fourth above, on a hollow square-ish tone.
Buffer Coin() {
  Buffer out = Silence(0.45);
  const std::vector<Partial> square = {{1.0, 1.0}, {3.0, 0.28}, {5.0, 0.12}, {7.0, 0.05}};
  AddNote(out, {.length = 0.085,
                .freq = 987.77,
                .env = {.attack = 0.001, .decay = 0.2, .release = 0.01},
                .partials = square});
  AddNote(out, {.start = 0.08,
                .length = 0.37,
                .freq = 1318.5,
                .env = {.attack = 0.001, .decay = 0.12, .release = 0.12},
                .partials = square});
  return out;
}

struct Recipe {
  std::string_view name;
  Buffer (*make)();
  double peak;
};

constexpr std::array<Recipe, 12> kRecipes = {{
    {"hit", Hit, kSoftPeak},
    {"explosion", Explosion, kPeak},
    {"pickup", Pickup, kPeak},
    {"laser", Laser, kPeak},
    {"warning", Warning, kPeak},
    {"floor", Floor, kPeak},
    {"win", Win, kPeak},
    {"fail", Fail, kPeak},
    {"button", Button, kPeak},
    {"levelStart", LevelStart, kPeak},
    {"star", Star, kPeak},
    {"coin", Coin, kPeak},
}};

}  // namespace

SoundClip Synthesize(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return Finish(name, r.make(), r.peak);
  SoundClip empty;
  empty.name = std::string(name);
  return empty;
}

const std::vector<std::string>& SynthesizedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Recipe& r : kRecipes) v.emplace_back(r.name);
    return v;
  }();
  return names;
}

}  // namespace engine
