#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace engine {

uint32_t NullAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
  if (++next_ == 0) ++next_;
  voices_[next_] = Voice{clip.name(), volume, loop, -1};
  return next_;
}

void NullAudioBackend::SetVolume(uint32_t voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::EndAfter(uint32_t voice, float seconds) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.endsAfter = seconds;
}

void NullAudioBackend::Stop(uint32_t voice) { voices_.erase(voice); }
void NullAudioBackend::Release(uint32_t voice) { voices_.erase(voice); }
void NullAudioBackend::StopAll() { voices_.clear(); }

}  // namespace engine
