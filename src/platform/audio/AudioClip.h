#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/audio/SoundClip.h"

namespace engine {

// A named sound that audio sources play. Clips never change once made, so one clip is shared
// by every source that plays it.
class AudioClip {
 public:
  explicit AudioClip(SoundClip sound);
  // Made by `make` the first time its samples or length are needed.
  AudioClip(std::string name, std::function<SoundClip()> make);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const SoundClip& sound() const;
  float length() const;  // seconds
  // Unique for the life of the process, so back ends can cache their copy of the samples.
  uint32_t id() const { return id_; }

  // The registered sounds (RegisterSound) by name. Each is synthesised once: when first played,
  // or a clip a frame from the first frame after the library is first asked for, so start-up does
  // not wait for sounds and play rarely does. An unknown name gives nothing and a log line.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  // Synthesises every clip of the library now.
  static void Preload();
  // Synthesises every clip of the library on a thread of its own, once per process; a clip
  // needed before its turn is made at once by whoever needs it. Sounds are registered from static
  // initialisers, before this runs. A fork waits for the thread to finish.
  static void PreloadInBackground();
  // Synthesises the next clip of the library not made yet; false when all are.
  static bool PrepareNext();
  // A clip of one's own (tools, tests); not added to the library.
  static std::shared_ptr<const AudioClip> Make(SoundClip sound);

 private:
  void Make() const;
  bool made() const;
  std::string name_;
  mutable std::mutex making_;  // the background preload and the main loop may both ask
  mutable std::function<SoundClip()> make_;
  mutable SoundClip sound_;
  mutable float length_ = 0;
  uint32_t id_ = 0;
};

}  // namespace engine
