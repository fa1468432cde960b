#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRegistry.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "support/SoundAnalysis.h"

namespace engine {
namespace {
using namespace sound_analysis;

// A plucked tone and a breath of noise: every kind of layer, small enough to read.
SoundRecipe Pluck() {
  SoundRecipe r{.seconds = 0.1, .peak = 0.5, .noiseSeed = 7};
  r.layers.push_back(SynthNote{.length = 0.1,
                               .freq = 660.0,
                               .env = {.attack = 0.001, .decay = 0.03, .release = 0.02},
                               .partials = {{1.0, 1.0}, {2.0, 0.3, 0.01}}});
  r.layers.push_back(SynthBurst{.length = 0.02, .kind = SynthFilter::kBand, .cutoff = 2500.0, .gain = 0.4});
  return r;
}

TEST(SoundSynth, MakesMonoPcmOfTheRecipesLengthPeakingAtItsPeak) {
  struct Case {
    double seconds;
    double peak;
  };
  for (const Case& c : {Case{0.1, 0.5}, Case{0.045, 0.708}, Case{1.2, 1.0}}) {
    SoundRecipe r = Pluck();
    r.seconds = c.seconds;
    r.peak = c.peak;
    const SoundClip clip = Synthesize(r, "pluck");
    EXPECT_EQ(clip.name, "pluck");
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(c.seconds * 44100))) << c.seconds;
    EXPECT_NEAR(Peak(clip), c.peak, 1.0 / kFullScale) << c.seconds;
    constexpr int kNearZero = 328;  // 1 % of full scale
    EXPECT_LE(std::abs(clip.samples.front()), kNearZero) << c.seconds;
    EXPECT_LE(std::abs(clip.samples.back()), kNearZero) << c.seconds;
  }
}

// Layers past the end are cut off, layers that start past it add nothing, and nothing at all is
// silence of the recipe's length rather than a division by a zero peak.
TEST(SoundSynth, LayersOutsideTheClipAreCutOff) {
  SoundRecipe late{.seconds = 0.05};
  late.layers.push_back(SynthNote{.start = 0.06, .length = 0.2});
  late.layers.push_back(SynthBurst{.start = 0.05, .length = 1.0});
  SoundRecipe none{.seconds = 0.05};
  for (const SoundRecipe& r : {late, none}) {
    const SoundClip clip = Synthesize(r, "quiet");
    ASSERT_EQ(clip.samples.size(), 2205u);
    EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](int16_t s) { return s == 0; }));
  }
  SoundRecipe overhang{.seconds = 0.05};
  overhang.layers.push_back(SynthNote{.start = 0.03, .length = 0.5});
  const SoundClip clip = Synthesize(overhang, "overhang");
  ASSERT_EQ(clip.samples.size(), 2205u);
  EXPECT_NEAR(Peak(clip), SoundRecipe::kFullPeak, 1.0 / kFullScale);
}

// The same recipe always gives the same samples; the noise comes from the recipe's seed alone.
TEST(SoundSynth, NoiseFollowsTheSeed) {
  const SoundClip first = Synthesize(Pluck(), "a");
  (void)Synthesize(SoundRecipe{.seconds = 0.1, .noiseSeed = 99, .layers = {SynthBurst{}}}, "other");
  EXPECT_TRUE(Synthesize(Pluck(), "b").samples == first.samples);
  SoundRecipe reseeded = Pluck();
  reseeded.noiseSeed = 8;
  EXPECT_FALSE(Synthesize(reseeded, "c").samples == first.samples);
}

// A glide moves the pitch the way it is written, whatever its layer's partials.
TEST(SoundSynth, GlideMovesThePitch) {
  struct Case {
    double from, to;
  };
  for (const Case& c : {Case{400.0, 1600.0}, Case{1600.0, 400.0}}) {
    SoundRecipe r{.seconds = 0.4};
    r.layers.push_back(SynthNote{.length = 0.4, .freq = c.from, .freqEnd = c.to, .env = {.release = 0.05}});
    const SoundClip clip = Synthesize(r, "glide");
    const std::size_t quarter = clip.samples.size() / 4;
    const double early = Centroid(clip, 0, quarter);
    const double late = Centroid(clip, clip.samples.size() - quarter, clip.samples.size());
    EXPECT_NEAR(early / late, std::sqrt(c.from / c.to), 0.35 * std::sqrt(c.from / c.to))
        << c.from << " -> " << c.to << ": " << early << " Hz -> " << late << " Hz";
  }
}

// A value no sound can have gives no samples and says so, instead of noise, a huge buffer or a
// NaN turned into a sample.
TEST(SoundSynth, ARecipeOutOfRangeGivesAnEmptyClip) {
  Log::SetEcho(false);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(SoundRecipe&)> spoil;
  };
  auto note = [](SoundRecipe& r) -> SynthNote& { return std::get<SynthNote>(r.layers[0]); };
  auto burst = [](SoundRecipe& r) -> SynthBurst& { return std::get<SynthBurst>(r.layers[1]); };
  const Case cases[] = {
      {"no length", [](SoundRecipe& r) { r.seconds = 0; }},
      {"too long", [](SoundRecipe& r) { r.seconds = SoundRecipe::kMaxSeconds * 2; }},
      {"no peak", [](SoundRecipe& r) { r.peak = 0; }},
      {"above full scale", [](SoundRecipe& r) { r.peak = 1.5; }},
      {"no pitch", [&](SoundRecipe& r) { note(r).freq = 0; }},
      {"NaN glide", [&](SoundRecipe& r) { note(r).freqEnd = kNaN; }},
      {"negative length", [&](SoundRecipe& r) { note(r).length = -1; }},
      {"negative attack", [&](SoundRecipe& r) { note(r).env.attack = -0.1; }},
      {"too many partials",
       [&](SoundRecipe& r) { note(r).partials.assign(SynthNote::kMaxPartials + 1, {}); }},
      {"zero partial ratio", [&](SoundRecipe& r) { note(r).partials[0].ratio = 0; }},
      {"infinite gain", [&](SoundRecipe& r) { note(r).gain = std::numeric_limits<double>::infinity(); }},
      {"a gain that overflows the mix",
       [&](SoundRecipe& r) { note(r).gain = std::numeric_limits<double>::max(); }},
      {"no cutoff", [&](SoundRecipe& r) { burst(r).cutoff = 0; }},
      {"no q", [&](SoundRecipe& r) { burst(r).q = 0; }},
      {"negative start", [&](SoundRecipe& r) { burst(r).start = -0.01; }},
  };
  for (const Case& c : cases) {
    SoundRecipe r = Pluck();
    c.spoil(r);
    Log::Clear();
    const SoundClip clip = Synthesize(r, "spoilt");
    EXPECT_TRUE(clip.samples.empty()) << c.what;
    EXPECT_EQ(clip.name, "spoilt") << c.what;
    EXPECT_TRUE(Log::Contains("out of range")) << c.what;
  }
}

TEST(SoundRegistry, UnknownNameGivesAnEmptyClip) {
  for (const char* name : {"", "Hit", "hit ", "explosions", "levelstart", "\xff\xfe"}) {
    SoundClip clip;
    EXPECT_NO_THROW(clip = Synthesize(name)) << name;
    EXPECT_TRUE(clip.samples.empty()) << name;
    EXPECT_EQ(clip.Seconds(), 0.0f) << name;
  }
}

// A sound registered after the library was first asked for still joins it; a second claim on a
// name or an empty name is refused and the first recipe keeps the name.
TEST(SoundRegistry, RegistrationAddsANameOnceAndTheLibraryFindsIt) {
  Log::SetEcho(false);
  ASSERT_NE(AudioClip::Get(GameSounds::kHit), nullptr);
  const std::size_t before = RegisteredSoundNames().size();
  const std::vector<int16_t> hit = Synthesize(GameSounds::kHit).samples;

  for (const char* taken : {"hit", ""}) {
    Log::Clear();
    RegisterSound(taken, Pluck());
    EXPECT_TRUE(Log::Contains("cannot register")) << taken;
  }
  EXPECT_EQ(RegisteredSoundNames().size(), before);
  EXPECT_EQ(Synthesize(GameSounds::kHit).samples, hit);

  RegisterSound("test_pluck", Pluck());
  ASSERT_EQ(RegisteredSoundNames().size(), before + 1);
  EXPECT_EQ(RegisteredSoundNames().back(), "test_pluck");
  const auto clip = AudioClip::Get("test_pluck");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sound().samples, Synthesize(Pluck(), "test_pluck").samples);
  EXPECT_EQ(AudioClip::Get("test_pluck"), clip) << "made once, shared";
}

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
  for (const std::string& name : RegisteredSoundNames())
    EXPECT_EQ(AudioClip::Get(name)->sound().samples, Synthesize(name).samples) << name;
}

TEST(SoundClip, SecondsCountsFramesNotSamples) {
  struct Case {
    int sampleRate;
    int channels;
    std::size_t samples;
    float seconds;
  };
  for (const Case& c : {Case{44100, 1, 44100, 1.0f}, Case{44100, 2, 44100, 0.5f}, Case{22050, 1, 11025, 0.5f},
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
