#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameSounds.h"
#include "platform/audio/SoundRegistry.h"
#include "support/SoundAnalysis.h"

namespace {
using engine::SoundClip;
using engine::Synthesize;
using namespace sound_analysis;

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// Durations a player would expect from each cue; "hit" repeats fast, so it must stay tiny.
const ClipCase kClips[] = {
    {"hit", 0.02, 0.10},     {"explosion", 0.35, 0.80},  {"pickup", 0.12, 0.40}, {"laser", 0.12, 0.45},
    {"warning", 0.45, 0.80}, {"floor", 0.08, 0.35},      {"win", 0.90, 1.50},    {"fail", 0.90, 1.50},
    {"button", 0.02, 0.10},  {"levelStart", 0.60, 1.00}, {"star", 0.30, 0.90},   {"coin", 0.25, 0.70},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// ---- Every clip ---------------------------------------------------------------------------

class GameSound : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameSound, IsMonoPcmOfTheExpectedLength) {
  const ClipCase& want = GetParam();
  const SoundClip clip = Synthesize(want.name);
  EXPECT_EQ(clip.name, want.name);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, 1);
  ASSERT_FALSE(clip.samples.empty());
  EXPECT_GE(clip.Seconds(), want.minSeconds);
  EXPECT_LE(clip.Seconds(), want.maxSeconds);
}

TEST_P(GameSound, PeaksJustBelowFullScale) {
  const SoundClip clip = Synthesize(GetParam().name);
  const double peak = Peak(clip);
  EXPECT_GT(peak, 0.3);
  EXPECT_LE(peak, 0.99);
}

TEST_P(GameSound, StartsAndEndsOnSilence) {
  const SoundClip clip = Synthesize(GetParam().name);
  ASSERT_GE(clip.samples.size(), 2u);
  constexpr int kNearZero = 328;  // 1 % of full scale
  EXPECT_LE(std::abs(clip.samples.front()), kNearZero);
  EXPECT_LE(std::abs(clip.samples.back()), kNearZero);
}

TEST_P(GameSound, IsTheSameEveryTime) {
  const SoundClip first = Synthesize(GetParam().name);
  // Making the others in between must not disturb it: no state is shared between clips.
  for (std::string_view other : GameSounds::kAll) (void)Synthesize(other);
  const SoundClip again = Synthesize(GetParam().name);
  EXPECT_TRUE(first.samples == again.samples);
}

INSTANTIATE_TEST_SUITE_P(AllClips, GameSound, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& clip) {
                           return std::string(clip.param.name);
                         });

// ---- The set of clips ---------------------------------------------------------------------

TEST(GameSounds, NamesListEveryClipOnce) {
  const auto& names = GameSounds::kAll;
  std::set<std::string_view> listed(names.begin(), names.end());
  EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
  std::set<std::string_view> expected;
  for (const ClipCase& c : kClips) expected.insert(c.name);
  EXPECT_EQ(listed, expected);
  // Registered at start-up, before any test runs, in the listed order.
  const std::vector<std::string>& registered = engine::RegisteredSoundNames();
  ASSERT_GE(registered.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(registered[i], names[i]);
}

// Two cues may share a tone colour (bright blips) or a rhythm (short clicks), not both.
TEST(GameSounds, ClipsAreDistinct) {
  const auto& names = GameSounds::kAll;
  std::vector<std::vector<double>> colour, rhythm;
  for (std::string_view n : names) {
    const SoundClip clip = Synthesize(n);
    colour.push_back(BandProfile(clip));
    rhythm.push_back(Loudness(clip));
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const double tone = Similarity(colour[i], colour[j]);
      const double time = Similarity(rhythm[i], rhythm[j]);
      EXPECT_LT(std::min(tone, time), 0.95)
          << names[i] << " and " << names[j] << " sound alike: tone " << tone << ", rhythm " << time;
    }
}

// The cues that move in pitch move the way their meaning does: a win rises, a loss falls.
TEST(GameSounds, PitchMovesTheWayTheCueDoes) {
  struct Case {
    const char* name;
    bool rises;
  };
  for (const Case& c : {Case{"pickup", true}, Case{"laser", false}, Case{"win", true}, Case{"fail", false},
                        Case{"levelStart", true}, Case{"coin", true}}) {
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

// The recipes moved from the engine to the game unchanged: every clip is the same, sample for
// sample, as the engine's own synthesiser made it before (count and FNV-1a of the samples).
TEST(GameSounds, ClipsAreSampleForSampleAsBefore) {
  struct Case {
    std::string_view name;
    std::size_t samples;
    uint64_t hash;
  };
  const Case kBefore[] = {
      {"hit", 3087, 0x343b445ee65eb7acull},      {"explosion", 26460, 0x34c936d2f66d2dc5ull},
      {"pickup", 10584, 0x4d70b177eae265a9ull},  {"laser", 12348, 0xbafe2ac6dfc990feull},
      {"warning", 26460, 0xa6cc87591b623471ull}, {"floor", 9702, 0xb2d17cf0144c3fcbull},
      {"win", 52920, 0xab25701a32e7e777ull},     {"fail", 52920, 0x8d6933ca8129a2d9ull},
      {"button", 1985, 0x055a20939a31d2c6ull},   {"levelStart", 35280, 0xcbd91cad9903c6d0ull},
      {"star", 26460, 0x406c5a6785aa7afdull},    {"coin", 19845, 0x839bc87034228bafull},
  };
  ASSERT_EQ(std::size(kBefore), GameSounds::kAll.size());
  for (const Case& c : kBefore) {
    const SoundClip clip = Synthesize(c.name);
    EXPECT_EQ(clip.samples.size(), c.samples) << c.name;
    EXPECT_EQ(SampleHash(clip), c.hash) << c.name;
  }
}

}  // namespace
