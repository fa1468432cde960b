/*
 * Keeps a flat list of ids and voices in place of sound output. Later calls find a voice by the id
 * Start returned, and an unknown id changes nothing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace engine {

uint32_t NullAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
  // Ids count up from 1; after 4294967295 the counter wraps to 0 and steps on to 1.
  if (++next_ == 0) ++next_;
  voices_.emplace_back(next_, Voice{clip.name(), volume, loop, -1});
  return next_;
}

NullAudioBackend::Voice* NullAudioBackend::Find(uint32_t voice) {
  for (auto& [id, v] : voices_)
    if (id == voice) return &v;
  return nullptr;
}

void NullAudioBackend::SetVolume(uint32_t voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioBackend::EndAfter(uint32_t voice, float seconds) {
  if (Voice* v = Find(voice)) v->endsAfter = seconds;
}

void NullAudioBackend::Stop(uint32_t voice) {
  std::erase_if(voices_, [voice](const auto& e) { return e.first == voice; });
}
void NullAudioBackend::Release(uint32_t voice) { Stop(voice); }
void NullAudioBackend::StopAll() { voices_.clear(); }

}  // namespace engine
