/*
 * Checks when a source counts as playing, which voices the back end holds for it and which names
 * end up in the record of played sounds. The tests run on the null back end, whose voices can be
 * read directly, with clips of exact lengths. Seconds moves real time on in steps of 0.1 s, so
 * checks are placed at least one step away from the moment a clip ends. The record and the voices
 * are separate: stopping a sound leaves its name, and clearing the names stops no sound.
 */
#include <string>
#include <string_view>
#include <vector>

#include "AudioTestFixture.h"
#include "common/GameSounds.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using engine::Audio;
using engine::AudioClip;
using engine::Log;
using engine::Time;
using Names = std::vector<std::string>;

TEST_F(AudioTest, PlayLastsTheClipLengthInRealTime) {
  auto* s = Source("Hit", Clip("half", 0.5f));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(Null().voices().size(), 1u);
  // The clip ends at 0.5 s, so it is checked at 0.4 s and again at 0.6 s.
  Seconds(0.4f);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Null().voices().empty()) << "a finished voice is let go";
}

TEST_F(AudioTest, PlayAgainRestartsFromTheStart) {
  auto* s = Source("Boom", Clip("half", 0.5f));
  s->Play();
  Seconds(0.3f);
  s->Play();
  EXPECT_EQ(Null().voices().size(), 1u) << "the first round was cut short";
  Seconds(0.4f);  // 0.7 s after the first Play, 0.4 s after the second
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Audio::PlayedNames(), (Names{"half", "half"}));
}

TEST_F(AudioTest, PlaysOnWhileGameTimeIsStopped) {
  auto* s = Source("Button", Clip("half", 0.5f));
  Time::timeScale = 0;
  s->Play();
  Seconds(0.4f);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
  // Game time hasn't moved at all, so the clip can only have ended by real time.
  EXPECT_EQ(Time::time, 0.f);
}

TEST_F(AudioTest, MutedSourcePlaysSilentlyAndUnmutingIsHeard) {
  auto* s = Source("Touch", Clip("half", 0.5f));
  s->mute = true;
  s->Play();
  EXPECT_TRUE(s->isPlaying()) << "mute doesn't stop a source";
  EXPECT_TRUE(Audio::PlayedNames().empty()) << "nothing was heard";
  ASSERT_EQ(Null().voices().size(), 1u);
  // A muted source still holds a voice, at volume 0, so that the clip keeps its place and can
  // become audible midway.
  EXPECT_EQ(Null().voices().begin()->second.volume, 0.f);

  s->mute = false;
  s->volume = 0.5f;
  // Changes to mute and volume reach a running voice as time moves on, so a step is run before
  // looking.
  Seconds(0.1f);
  EXPECT_EQ(Null().voices().begin()->second.volume, 0.5f) << "the rest of the clip is heard";
  s->mute = true;
  Seconds(0.1f);
  EXPECT_EQ(Null().voices().begin()->second.volume, 0.f);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, OneShotPlaysOverTheClipAndStopEndsBoth) {
  auto main = Clip("long", 1.0f);
  auto* s = Source("Fx", main);
  s->Play();
  Seconds(0.2f);
  s->PlayOneShot(Clip("short", 0.3f), 0.5f);
  EXPECT_EQ(s->clip, main) << "a one-shot leaves the clip alone";
  ASSERT_EQ(Null().voices().size(), 2u);
  // Voices are kept in the order they started, so the last one is the one-shot.
  EXPECT_EQ(Null().voices().rbegin()->second.volume, 0.5f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Null().voices().empty());

  // A one-shot alone counts as playing, and a Play doesn't cut it.
  s->PlayOneShot(Clip("short", 0.3f));
  s->Play();
  // Play cuts short only the round begun by an earlier Play, never a one-shot.
  EXPECT_EQ(Null().voices().size(), 2u);
  // Stop takes no names back, so all four starts are still listed in order.
  EXPECT_EQ(Audio::PlayedNames(), (Names{"long", "short", "short", "long"}));
}

TEST_F(AudioTest, NamesAreRecordedInOrderAcrossSources) {
  auto* a = Source("A", AudioClip::Get("hit"));
  auto* b = Source("B", AudioClip::Get("explosion"));
  a->Play();
  b->Play();
  a->Play();
  EXPECT_EQ(Audio::PlayedNames(), (Names{"hit", "explosion", "hit"}));
  Audio::ClearPlayed();
  EXPECT_TRUE(Audio::PlayedNames().empty());
  EXPECT_TRUE(b->isPlaying()) << "clearing the record stops nothing";
}

TEST_F(AudioTest, NewRunStopsEverythingAndEmptiesTheRecord) {
  auto* keep = engine::GameObject::Create("Sound");
  // The object would outlive a change of scene and its clip loops, so only the reset itself can
  // have ended the sound.
  engine::DontDestroyOnLoad(keep);
  auto* s = keep->AddComponent<engine::AudioSource>();
  s->clip = Clip("long", 2.0f);
  s->loop = true;
  s->Play();
  engine::Engine::ResetRun();
  EXPECT_TRUE(Audio::PlayedNames().empty());
  EXPECT_TRUE(Null().voices().empty());
}

TEST_F(AudioTest, UnknownOrMissingClipLogsAndPlaysNothing) {
  EXPECT_EQ(AudioClip::Get("kazoo"), nullptr);
  EXPECT_TRUE(Log::Contains("kazoo"));
  auto* s = Source("Silent", AudioClip::Get("kazoo"));
  s->Play();
  s->PlayOneShot(nullptr);
  // The log names the object, so a source without a clip can be found.
  EXPECT_TRUE(Log::Contains("'Silent' has no clip"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::PlayedNames().empty());
  EXPECT_TRUE(Null().voices().empty());
}

TEST_F(AudioTest, EmptyClipIsNeverPlaying) {
  auto* s = Source("Empty", Clip("nothing", 0.f));
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::PlayedNames().empty());
}

TEST_F(AudioTest, InactiveSourceStaysQuietAndDeactivationStops) {
  auto* s = Source("Panel", Clip("half", 0.5f));
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Null().voices().empty());

  s->Play();
  EXPECT_TRUE(Log::Contains("Can not play a disabled audio source"));
  EXPECT_FALSE(s->isPlaying());
  // Only the first Play is recorded; the refused one leaves no name.
  EXPECT_EQ(Audio::PlayedNames(), (Names{"half"}));

  s->gameObject()->SetActive(true);
  // The second way to be disabled: the object is active, but the component is off.
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DestroyedSourceLeavesNoVoice) {
  auto* s = Source("Gone", Clip("long", 2.0f));
  s->Play();
  engine::Destroy(s->gameObject());
  // The clip lasts 2 s, so after 0.1 s its voice can only be gone because the source was
  // destroyed.
  Seconds(0.1f);
  EXPECT_TRUE(Null().voices().empty());
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceWakes) {
  auto* g = engine::GameObject::Create("Jingle");
  // Inactive while the clip and flag are set, since an active object would wake the source before
  // it had either.
  g->SetActive(false);
  auto* s = g->AddComponent<engine::AudioSource>();
  s->clip = Clip("jingle", 0.5f);
  s->playOnAwake = true;
  EXPECT_TRUE(Audio::PlayedNames().empty());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(Audio::PlayedNames(), (Names{"jingle", "jingle"}));

  auto* plain = Source("Plain", Clip("plain", 0.5f));
  plain->gameObject()->SetActive(false);
  plain->gameObject()->SetActive(true);
  EXPECT_FALSE(plain->isPlaying()) << "off by default";
}

TEST_F(AudioTest, LoopRunsUntilStoppedOrTheRoundEndsAfterSwitchingOff) {
  auto* s = Source("Hum", Clip("half", 0.5f));
  s->loop = true;
  s->Play();
  // Two full rounds of 0.5 s and 0.2 s of the third.
  Seconds(1.2f);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(Null().voices().size(), 1u);
  EXPECT_TRUE(Null().voices().begin()->second.loop);

  s->loop = false;
  Seconds(0.1f);  // 1.3 s in: the third round ends at 1.5 s
  ASSERT_EQ(Null().voices().size(), 1u);
  // With the loop off the voice gets an end, that of the current round: 1.5 - 1.3 = 0.2 s.
  EXPECT_NEAR(Null().voices().begin()->second.endsAfter, 0.2f, 1e-3f);
  EXPECT_TRUE(s->isPlaying());
  // Now at 1.6 s, past the end of the third round.
  Seconds(0.3f);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioClipLibrary, EveryEffectIsThereOnceWithItsName) {
  for (std::string_view name : GameSounds::kAll) {
    auto clip = AudioClip::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.f) << name;
    // Compares the pointers, so a second clip with equal samples would fail.
    EXPECT_EQ(AudioClip::Get(name), clip) << "synthesised once, shared";
  }
}
