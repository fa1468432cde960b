#include "platform/audio/AudioClip.h"

#include <map>

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
using Library = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

const Library& TheLibrary() {
  static const Library lib = [] {
    Library l;
    for (const std::string& n : SynthesizedNames()) l.emplace(n, AudioClip::Make(Synthesize(n)));
    return l;
  }();
  return lib;
}

uint32_t NextId() {
  static uint32_t next = 0;
  return ++next;
}
}  // namespace

AudioClip::AudioClip(SoundClip sound) : sound_(std::move(sound)), length_(sound_.Seconds()), id_(NextId()) {}

std::shared_ptr<const AudioClip> AudioClip::Get(std::string_view name) {
  const Library& lib = TheLibrary();
  auto it = lib.find(name);
  if (it == lib.end()) {
    Log::Write("Unknown sound: \"" + std::string(name) + "\"");
    return nullptr;
  }
  return it->second;
}

void AudioClip::Preload() { TheLibrary(); }

std::shared_ptr<const AudioClip> AudioClip::Make(SoundClip sound) {
  return std::make_shared<const AudioClip>(std::move(sound));
}

}  // namespace engine
