#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// Where sound goes: a mixer on a real device, or nowhere. Audio sources don't talk to it
// directly; they go through Audio, which also records what was played.
// A voice is one clip sounding on one channel; 0 means no voice.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts the clip from its beginning; `loop` repeats it until stopped. Returns 0 when it
  // could not start (the reason goes to the log).
  virtual uint32_t Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(uint32_t voice, float volume) = 0;
  // A looping voice plays on for `seconds` more, then ends.
  virtual void EndAfter(uint32_t voice, float seconds) = 0;
  virtual void Stop(uint32_t voice) = 0;
  // The voice has run its course: forget it without cutting its last samples.
  virtual void Release(uint32_t voice) = 0;
  virtual void StopAll() = 0;
};

}  // namespace engine
