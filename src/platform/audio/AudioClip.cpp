#include "platform/audio/AudioClip.h"

#include <map>

#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
using Library = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

// Makes the library's clips one a frame once the game runs.
struct WarmUp final : EngineSystem {
  void OnLateFrame() override {
    if (!done) done = !AudioClip::PrepareNext();
  }
  bool done = false;
};

const Library& TheLibrary() {
  static const Library lib = [] {
    Library l;
    for (const std::string& n : SynthesizedNames())
      l.emplace(n, std::make_shared<const AudioClip>(n, [n] { return Synthesize(n); }));
    static WarmUp* warmUp = new WarmUp();  // never destroyed: the engine may still call it at exit
    Engine::AddSystem(warmUp);
    return l;
  }();
  return lib;
}

uint32_t NextId() {
  static uint32_t next = 0;
  return ++next;
}
}  // namespace

AudioClip::AudioClip(SoundClip sound)
    : name_(sound.name), sound_(std::move(sound)), length_(sound_.Seconds()), id_(NextId()) {}

AudioClip::AudioClip(std::string name, std::function<SoundClip()> make)
    : name_(std::move(name)), make_(std::move(make)), id_(NextId()) {}

void AudioClip::Make() const {
  if (!make_) return;
  auto make = std::move(make_);
  make_ = nullptr;
  sound_ = make();
  sound_.name = name_;
  length_ = sound_.Seconds();
}

const SoundClip& AudioClip::sound() const {
  Make();
  return sound_;
}

float AudioClip::length() const {
  Make();
  return length_;
}

std::shared_ptr<const AudioClip> AudioClip::Get(std::string_view name) {
  const Library& lib = TheLibrary();
  auto it = lib.find(name);
  if (it == lib.end()) {
    Log::Write("Unknown sound: \"" + std::string(name) + "\"");
    return nullptr;
  }
  return it->second;
}

void AudioClip::Preload() {
  while (PrepareNext()) {
  }
}

bool AudioClip::PrepareNext() {
  for (const auto& [name, clip] : TheLibrary()) {
    if (clip->make_) {
      clip->Make();
      return true;
    }
  }
  return false;
}

std::shared_ptr<const AudioClip> AudioClip::Make(SoundClip sound) {
  return std::make_shared<const AudioClip>(std::move(sound));
}

}  // namespace engine
