#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/SoundClip.h"

namespace engine {

// A named sound that audio sources play. Clips never change once made, so one clip is shared
// by every source that plays it.
class AudioClip {
 public:
  explicit AudioClip(SoundClip sound);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return sound_.name; }
  const SoundClip& sound() const { return sound_; }
  float length() const { return length_; }  // seconds
  // Unique for the life of the process, so back ends can cache their copy of the samples.
  uint32_t id() const { return id_; }

  // The game's effects by name, from a library synthesised once, on first use or by Preload.
  // An unknown name gives nothing and a log line.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  // Builds the library now (start-up), so the first sound of play doesn't pay for it.
  static void Preload();
  // A clip of one's own (tools, tests); not added to the library.
  static std::shared_ptr<const AudioClip> Make(SoundClip sound);

 private:
  SoundClip sound_;
  float length_ = 0;
  uint32_t id_ = 0;
};

}  // namespace engine
