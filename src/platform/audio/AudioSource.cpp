/*
 * Keeps a list of sounding voices timed by the unscaled clock, and passes their starts, stops and
 * volumes to the audio back end. Play and PlayOneShot both add a voice through Begin, which
 * registers the source with Audio; Sync then runs once a frame until the last voice ends and the
 * source is unregistered.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

bool AudioSource::CanPlay(const AudioClip* c) const {
  if (!c) {
    Log::Write("AudioSource on '" + gameObject()->name() + "' has no clip to play");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Write("Can not play a disabled audio source ('" + gameObject()->name() + "')");
    return false;
  }
  // Asking for the length synthesises a clip not made yet. A zero-length clip is refused without a
  // log line, which also keeps the fmod in Sync from dividing by zero.
  return c->length() > 0;
}

float AudioSource::VolumeFor(const Voice& v) const {
  return mute ? 0.f : std::clamp(volume, 0.f, 1.f) * std::max(v.scale, 0.f);
}

void AudioSource::Begin(const AudioClip& c, float scale, bool main) {
  Voice v;
  v.startedAt = Time::unscaledTime;
  v.length = c.length();
  v.endsAt = v.startedAt + v.length;
  v.scale = scale;
  v.looping = main && loop;
  v.main = main;
  v.sentVolume = VolumeFor(v);
  v.id = Audio::Start(c, v.sentVolume, v.looping, !mute);
  // Kept even when the id is 0, so isPlaying runs its full time without a device voice.
  voices_.push_back(v);
  Audio::Track(this);
}

void AudioSource::StopMain() {
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (!it->main) continue;
    if (it->id) Audio::backend().Stop(it->id);
    voices_.erase(it);
    return;
  }
}

void AudioSource::Play() {
  if (!CanPlay(clip.get())) return;
  StopMain();
  Begin(*clip, 1, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale) {
  if (!CanPlay(shot.get())) return;
  Begin(*shot, volumeScale, false);
}

void AudioSource::Stop() {
  if (voices_.empty()) return;
  AudioBackend& b = Audio::backend();
  for (const Voice& v : voices_)
    if (v.id) b.Stop(v.id);
  voices_.clear();
  Audio::Untrack(this);
}

bool AudioSource::isPlaying() const {
  const float now = Time::unscaledTime;
  return std::any_of(voices_.begin(), voices_.end(),
                     [now](const Voice& v) { return v.looping || now < v.endsAt; });
}

void AudioSource::Sync() {
  const float now = Time::unscaledTime;
  AudioBackend& b = Audio::backend();
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (v.looping && !loop) {
      // Loop switched off: the round under way plays out.
      const float into = std::fmod(now - v.startedAt, v.length);
      const float left = v.length - into;
      // A 2 s loop started at 10 and switched off at 15 is 1 s into its round, so it ends at 16.
      v.looping = false;
      v.endsAt = now + left;
      if (v.id) b.EndAfter(v.id, left);
    }
    if (!v.looping && now >= v.endsAt) {
      // Release, not Stop, since the device may still be sounding the last samples.
      if (v.id) b.Release(v.id);
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      // The next voice has slid into slot i, so i must not advance.
      continue;
    }
    const float want = VolumeFor(v);
    if (want != v.sentVolume) {
      v.sentVolume = want;
      if (v.id) b.SetVolume(v.id, want);
    }
    ++i;
  }
  if (voices_.empty()) Audio::Untrack(this);
}

void AudioSource::EngineEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::EngineDisable() { Stop(); }

}  // namespace engine
