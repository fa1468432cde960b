#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// Durations a player would expect from each cue; "hit" repeats fast, so it must stay tiny.
const ClipCase kClips[] = {
    {"hit", 0.02, 0.10},        {"explosion", 0.35, 0.80}, {"pickup", 0.12, 0.40},
    {"laser", 0.12, 0.45},      {"warning", 0.45, 0.80},   {"floor", 0.08, 0.35},
    {"win", 0.90, 1.50},        {"fail", 0.90, 1.50},      {"button", 0.02, 0.10},
    {"levelStart", 0.60, 1.00}, {"star", 0.30, 0.90},      {"coin", 0.25, 0.70},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

constexpr double kFullScale = 32768.0;

double Peak(const SoundClip& c) {
  int top = 0;
  for (int16_t s : c.samples) top = std::max(top, std::abs(static_cast<int>(s)));
  return top / kFullScale;
}

// ---- Small spectral toolkit: enough to tell clips apart and see which way the pitch goes.

void Fft(std::vector<std::complex<double>>& a) {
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
std::vector<double> PowerSpectrum(const SoundClip& c, std::size_t from, std::size_t to) {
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

double BinHz(const SoundClip& c, std::size_t k) {
  return static_cast<double>(k) * c.sampleRate / static_cast<double>(kFrame);
}

double Centroid(const SoundClip& c, std::size_t from, std::size_t to) {
  const auto power = PowerSpectrum(c, from, to);
  double weighted = 0.0, total = 0.0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    weighted += power[k] * BinHz(c, k);
    total += power[k];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

// Amplitude in third-octave bands from 50 Hz to 16 kHz: the clip's tone colour.
std::vector<double> BandProfile(const SoundClip& c) {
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
std::vector<double> Loudness(const SoundClip& c) {
  const std::size_t slice = static_cast<std::size_t>(c.sampleRate) / 20;
  std::vector<double> slices(30, 0.0);
  for (std::size_t i = 0; i < c.samples.size() && i / slice < slices.size(); ++i)
    slices[i / slice] += static_cast<double>(c.samples[i]) * c.samples[i];
  for (double& s : slices) s = std::sqrt(s);
  return slices;
}

double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// ---- Every clip ---------------------------------------------------------------------------

class SoundSynthClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundSynthClip, IsMonoPcmOfTheExpectedLength) {
  const ClipCase& want = GetParam();
  const SoundClip clip = Synthesize(want.name);
  EXPECT_EQ(clip.name, want.name);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, 1);
  ASSERT_FALSE(clip.samples.empty());
  EXPECT_GE(clip.Seconds(), want.minSeconds);
  EXPECT_LE(clip.Seconds(), want.maxSeconds);
}

TEST_P(SoundSynthClip, PeaksJustBelowFullScale) {
  const SoundClip clip = Synthesize(GetParam().name);
  const double peak = Peak(clip);
  EXPECT_GT(peak, 0.3);
  EXPECT_LE(peak, 0.99);
}

TEST_P(SoundSynthClip, StartsAndEndsOnSilence) {
  const SoundClip clip = Synthesize(GetParam().name);
  ASSERT_GE(clip.samples.size(), 2u);
  constexpr int kNearZero = 328;  // 1 % of full scale
  EXPECT_LE(std::abs(clip.samples.front()), kNearZero);
  EXPECT_LE(std::abs(clip.samples.back()), kNearZero);
}

TEST_P(SoundSynthClip, IsTheSameEveryTime) {
  const SoundClip first = Synthesize(GetParam().name);
  // Making the others in between must not disturb it: no state is shared between clips.
  for (const std::string& other : SynthesizedNames()) (void)Synthesize(other);
  const SoundClip again = Synthesize(GetParam().name);
  EXPECT_TRUE(first.samples == again.samples);
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundSynthClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The set of clips ---------------------------------------------------------------------

TEST(SoundSynth, NamesListEveryClipOnce) {
  const auto& names = SynthesizedNames();
  std::set<std::string> listed(names.begin(), names.end());
  EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
  std::set<std::string> expected;
  for (const ClipCase& c : kClips) expected.insert(c.name);
  EXPECT_EQ(listed, expected);
}

TEST(SoundSynth, UnknownNameGivesAnEmptyClip) {
  for (const char* name : {"", "Hit", "hit ", "explosions", "levelstart", "\xff\xfe"}) {
    SoundClip clip;
    EXPECT_NO_THROW(clip = Synthesize(name)) << name;
    EXPECT_TRUE(clip.samples.empty()) << name;
    EXPECT_EQ(clip.Seconds(), 0.0f) << name;
  }
}

// Two cues may share a tone colour (bright blips) or a rhythm (short clicks), not both.
TEST(SoundSynth, ClipsAreDistinct) {
  const auto& names = SynthesizedNames();
  std::vector<std::vector<double>> colour, rhythm;
  for (const std::string& n : names) {
    const SoundClip clip = Synthesize(n);
    colour.push_back(BandProfile(clip));
    rhythm.push_back(Loudness(clip));
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const double tone = Similarity(colour[i], colour[j]);
      const double time = Similarity(rhythm[i], rhythm[j]);
      EXPECT_LT(std::min(tone, time), 0.95) << names[i] << " and " << names[j]
                                            << " sound alike: tone " << tone << ", rhythm " << time;
    }
}

// The cues that move in pitch move the way their meaning does: a win rises, a loss falls.
TEST(SoundSynth, PitchMovesTheWayTheCueDoes) {
  struct Case {
    const char* name;
    bool rises;
  };
  for (const Case& c : {Case{"pickup", true}, Case{"laser", false}, Case{"win", true},
                        Case{"fail", false}, Case{"levelStart", true}, Case{"coin", true}}) {
    const SoundClip clip = Synthesize(c.name);
    const std::size_t quarter = clip.samples.size() / 4;
    const double early = Centroid(clip, 0, quarter);
    const double late = Centroid(clip, clip.samples.size() - quarter, clip.samples.size());
    if (c.rises)
      EXPECT_GT(late, early * 1.15) << c.name << ": " << early << " Hz -> " << late << " Hz";
    else
      EXPECT_LT(late * 1.15, early) << c.name << ": " << early << " Hz -> " << late << " Hz";
  }
}

TEST(SoundClip, SecondsCountsFramesNotSamples) {
  struct Case {
    int sampleRate;
    int channels;
    std::size_t samples;
    float seconds;
  };
  for (const Case& c :
       {Case{44100, 1, 44100, 1.0f}, Case{44100, 2, 44100, 0.5f}, Case{22050, 1, 11025, 0.5f},
        Case{44100, 1, 0, 0.0f}, Case{0, 1, 100, 0.0f}, Case{44100, 0, 100, 0.0f}}) {
    SoundClip clip;
    clip.sampleRate = c.sampleRate;
    clip.channels = c.channels;
    clip.samples.assign(c.samples, 0);
    EXPECT_FLOAT_EQ(clip.Seconds(), c.seconds)
        << c.sampleRate << " Hz, " << c.channels << " ch, " << c.samples;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
// The library's clips are synthesised when first needed, one at a time, and sound exactly as
// the synthesiser makes them.
TEST(AudioClipLibrary, ClipsAreMadeWhenFirstNeededAndMatchTheSynthesiser) {
  std::shared_ptr<const AudioClip> hit = AudioClip::Get("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "hit");
  const SoundClip direct = Synthesize("hit");
  EXPECT_EQ(hit->sound().samples, direct.samples);
  EXPECT_FLOAT_EQ(hit->length(), direct.Seconds());
  AudioClip::Preload();
  EXPECT_FALSE(AudioClip::PrepareNext());
  for (const std::string& name : SynthesizedNames())
    EXPECT_EQ(AudioClip::Get(name)->sound().samples, Synthesize(name).samples) << name;
}
}  // namespace
}  // namespace engine
