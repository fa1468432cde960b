#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// The game's one sound controller, kept across scenes: every sound is played through it and
// the sound switch mutes or unmutes all of them.
class ControlSound : public engine::Behaviour {
 public:
  static inline ControlSound* instance = nullptr;
  engine::AudioSource* soundStart = nullptr;
  engine::AudioSource* soundTouchItem = nullptr;
  engine::AudioSource* soundBoom = nullptr;
  engine::AudioSource* soundPlusBall = nullptr;
  engine::AudioSource* soundLazer = nullptr;
  engine::AudioSource* soundWarning = nullptr;
  engine::AudioSource* soundTouchBottom = nullptr;
  engine::AudioSource* soundWin = nullptr;
  engine::AudioSource* soundEndGameFail = nullptr;
  engine::AudioSource* soundButton = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void PlaySoundStart();
  void PlaySoundTouchItem();
  void PlaySoundBoom();
  void PlaySoundPlusBall();
  void PlaySoundLazer();
  void PlaySoundWarning();
  void PlaySoundTouchBottom();
  void PlaySoundWin();
  void PlaySoundEndGameFail();
  void PlaySoundButton();
  void OffSound();
  void OnSound();

 private:
  void SetMute(bool mute);
};
