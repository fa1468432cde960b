#include "platform/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>

#include "audio/MixerLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {
constexpr size_t kPlayedKept = 4096;

struct AudioSystem : EngineSystem {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  std::vector<std::string> played;  // reserved once: kPlayedKept names
  std::vector<AudioSource*> tracked;
  std::vector<AudioSource*> scratch;
  std::thread mixerLoad;  // PrepareMixer's

  AudioSystem() {
    played.reserve(kPlayedKept);
    Engine::AddSystem(this);
  }
  void OnLateFrame() override;
  void OnRunReset() override {
    Audio::StopAll();
    played.clear();
  }
};

// Never destroyed: sources and the device may still be closing during exit.
AudioSystem& S() {
  static AudioSystem* s = new AudioSystem();
  return *s;
}
}  // namespace

void AudioSystem::OnLateFrame() { Audio::Update(); }

void Audio::Update() {
  auto& s = S();
  if (s.tracked.empty()) return;
  // A source that has fallen silent untracks itself, so walk a copy.
  s.scratch.assign(s.tracked.begin(), s.tracked.end());
  for (AudioSource* src : s.scratch) src->Sync();
}

void Audio::UseNullBackend() {
  StopAll();
  S().backend = std::make_unique<NullAudioBackend>();
}

void Audio::PrepareMixer() {
  auto& s = S();
  if (s.mixerLoad.joinable()) return;
  try {
    s.mixerLoad = std::thread([] {
      std::string error;  // UseMixer reports it
      MixerLibrary::Get(error);
    });
  } catch (const std::system_error&) {
    // No threads (the browser build): UseMixer loads it.
  }
}

bool Audio::UseMixer() {
  StopAll();
  auto& s = S();
  if (s.mixerLoad.joinable()) s.mixerLoad.join();
  s.backend.reset();  // a previous device closes before the next opens
  if (auto mixer = MixerAudioBackend::Open()) {
    s.backend = std::move(mixer);
    return true;
  }
  s.backend = std::make_unique<NullAudioBackend>();
  return false;
}

AudioBackend& Audio::backend() { return *S().backend; }
const char* Audio::backendName() { return S().backend->name(); }

const std::vector<std::string>& Audio::PlayedNames() { return S().played; }
void Audio::ClearPlayed() { S().played.clear(); }

void Audio::StopAll() {
  auto& s = S();
  std::vector<AudioSource*> all;
  all.swap(s.tracked);
  for (AudioSource* src : all) src->Stop();
  s.backend->StopAll();
}

void Audio::Shutdown() {
  if (S().mixerLoad.joinable()) S().mixerLoad.join();
  UseNullBackend();
}

uint32_t Audio::Start(const AudioClip& clip, float volume, bool loop, bool audible) {
  auto& s = S();
  if (audible) {
    // The record keeps the latest plays only, so a long session neither grows nor allocates.
    if (s.played.size() >= kPlayedKept) s.played.erase(s.played.begin(), s.played.begin() + kPlayedKept / 2);
    s.played.push_back(clip.name());
  }
  return s.backend->Start(clip, volume, loop);
}

void Audio::Track(AudioSource* source) {
  auto& t = S().tracked;
  if (std::find(t.begin(), t.end(), source) == t.end()) t.push_back(source);
}

void Audio::Untrack(AudioSource* source) { std::erase(S().tracked, source); }

}  // namespace engine
