#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays nothing: for headless runs, tests and the driver. It keeps the voices it was asked
// for, so tests can see what a real device would be sounding.
class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    float volume = 1;
    bool loop = false;
    float endsAfter = -1;  // set by EndAfter; -1 while it loops on
  };

  const char* name() const override { return "null"; }
  uint32_t Start(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(uint32_t voice, float volume) override;
  void EndAfter(uint32_t voice, float seconds) override;
  void Stop(uint32_t voice) override;
  void Release(uint32_t voice) override;
  void StopAll() override;

  // In the order they started; a flat list reused from play to play, so playing allocates nothing.
  const std::vector<std::pair<uint32_t, Voice>>& voices() const { return voices_; }

 private:
  Voice* Find(uint32_t voice);
  std::vector<std::pair<uint32_t, Voice>> voices_;
  uint32_t next_ = 0;
};

}  // namespace engine
