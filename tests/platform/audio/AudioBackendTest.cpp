/*
 * Takes the mixer back end through both outcomes: opening on SDL's dummy driver, and failing on a
 * driver that doesn't exist, after which the null back end carries on. The driver is chosen
 * through the environment, so AudioDriverEnv has to be set up before UseMixer.
 */
#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AudioTestFixture.h"
#include "common/GameSounds.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Log.h"

using engine::Audio;
using engine::AudioClip;

namespace {
// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriverEnv {
 public:
  explicit AudioDriverEnv(const char* driver) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) old_ = v;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverEnv() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty when the variable wasn't set, in which case it is removed again.
  std::optional<std::string> old_;
};
}  // namespace

TEST_F(AudioTest, MixerOpensOnTheDummyDeviceAndPlaysEveryEffect) {
  AudioDriverEnv env("dummy");
  ASSERT_TRUE(Audio::UseMixer()) << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back());
  EXPECT_STREQ(Audio::backendName(), "mixer");

  // More sounds at once than the mixer has channels: the oldest give way, nothing fails.
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < engine::MixerAudioBackend::kChannels + 8; ++i) {
    const auto& names = GameSounds::kAll;
    auto* s = Source("S" + std::to_string(i), AudioClip::Get(names[i % names.size()]));
    // Every fifth source loops, so some channels never come free by themselves.
    s->loop = (i % 5 == 0);
    s->Play();
    sources.push_back(s);
  }
  Seconds(0.2f);
  sources[0]->loop = false;
  sources[1]->mute = true;
  sources[1]->PlayOneShot(AudioClip::Get("coin"));
  Seconds(0.1f);
  for (auto* s : sources) s->Stop();
  // One name for each Play. The one-shot on the muted source adds none.
  EXPECT_EQ(Audio::PlayedNames().size(), engine::MixerAudioBackend::kChannels + 8u);
  EXPECT_FALSE(engine::Log::Contains("could not")) << engine::Log::Lines().back();

  Audio::Shutdown();
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is closed";
}

TEST_F(AudioTest, MixerThatCannotOpenFallsBackToSilence) {
  // Once SDL audio is running, changing the variable no longer makes it fail to open.
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already up in this process";
  AudioDriverEnv env("no-such-driver");
  EXPECT_FALSE(Audio::UseMixer());
  EXPECT_TRUE(engine::Log::Contains("Audio could not start"));
  EXPECT_STREQ(Audio::backendName(), "null");

  auto* s = Source("Still", AudioClip::Get("win"));
  s->Play();
  EXPECT_TRUE(s->isPlaying()) << "play goes on the same without a device";
  EXPECT_EQ(Audio::PlayedNames(), (std::vector<std::string>{"win"}));
}
