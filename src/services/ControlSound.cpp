/*
 * Plays the game's effects through a set of optional audio sources, one per sound. The public
 * methods pick a source and hand it to Play or PlayUnlessPlaying, while OffSound and OnSound set
 * the mute flag on the sources. The first copy to wake stays registered across scenes.
 */
#include "services/ControlSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ControlSound>("ControlSound")
                                             .Instance(&ControlSound::instance)
                                             .Op("PlaySoundStart", &ControlSound::PlaySoundStart)
                                             .Op("PlaySoundTouchItem", &ControlSound::PlaySoundTouchItem)
                                             .Op("PlaySoundBoom", &ControlSound::PlaySoundBoom)
                                             .Op("PlaySoundPlusBall", &ControlSound::PlaySoundPlusBall)
                                             .Op("PlaySoundLazer", &ControlSound::PlaySoundLazer)
                                             .Op("PlaySoundWarning", &ControlSound::PlaySoundWarning)
                                             .Op("PlaySoundTouchBottom", &ControlSound::PlaySoundTouchBottom)
                                             .Op("PlaySoundWin", &ControlSound::PlaySoundWin)
                                             .Op("PlaySoundEndGameFail", &ControlSound::PlaySoundEndGameFail)
                                             .Op("PlaySoundButton", &ControlSound::PlaySoundButton)
                                             .Op("OffSound", &ControlSound::OffSound)
                                             .Op("OnSound", &ControlSound::OnSound)
                                             .Reset([] { ControlSound::instance = nullptr; });

void Play(engine::AudioSource* s) {
  // A source that was left unassigned is null, and its sound is skipped without an error.
  if (s) s->Play();
}
// The touch and laser sounds are not restarted while they still play.
void PlayUnlessPlaying(engine::AudioSource* s) {
  // A call during playback is dropped, not queued: several touches within one sound give that one
  // sound.
  if (s && !s->isPlaying()) s->Play();
}
}  // namespace

void ControlSound::Awake() {
  // A later scene may bring its own copy; it removes its object and leaves before it can replace
  // the registered one.
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void ControlSound::OnDestroy() {
  // A rejected copy comes through here as well, and must not clear the pointer to the copy that
  // stays.
  if (instance == this) instance = nullptr;
}

void ControlSound::PlaySoundStart() { Play(soundStart); }
void ControlSound::PlaySoundTouchItem() { PlayUnlessPlaying(soundTouchItem); }
void ControlSound::PlaySoundBoom() { Play(soundBoom); }
void ControlSound::PlaySoundPlusBall() { Play(soundPlusBall); }
void ControlSound::PlaySoundLazer() { PlayUnlessPlaying(soundLazer); }
void ControlSound::PlaySoundWarning() { Play(soundWarning); }
void ControlSound::PlaySoundTouchBottom() { Play(soundTouchBottom); }
void ControlSound::PlaySoundWin() { Play(soundWin); }
void ControlSound::PlaySoundEndGameFail() { Play(soundEndGameFail); }
void ControlSound::PlaySoundButton() { Play(soundButton); }

// Muting lives in the sources and the Play methods do not test it, so they still call Play while
// muted. A source added to the class must join this list too, or the switch will miss it.
void ControlSound::SetMute(bool mute) {
  for (engine::AudioSource* s : {soundStart, soundTouchItem, soundBoom, soundPlusBall, soundLazer,
                                 soundWarning, soundTouchBottom, soundWin, soundEndGameFail, soundButton})
    if (s) s->mute = mute;
}
void ControlSound::OffSound() { SetMute(true); }
void ControlSound::OnSound() { SetMute(false); }
