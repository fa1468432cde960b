#include "platform/audio/AudioClip.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/audio/SoundRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
std::atomic<bool> g_background{false};  // the preload thread has the making in hand

// Makes the library's clips one a frame once the game runs, unless a thread makes them.
struct WarmUp final : EngineSystem {
  void OnLateFrame() override {
    if (!done) done = g_background.load() || !AudioClip::PrepareNext();
  }
  bool done = false;
};

struct Library {
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::size_t known = 0;  // registered names already in `clips`
};

const Library& TheLibrary() {
  static Library lib;
  // Never destroyed, since the engine may still call it at exit; in static storage rather than on
  // the heap, so that it is no leak either.
  alignas(WarmUp) static unsigned char warmUpStorage[sizeof(WarmUp)];
  static const bool warming = [] {
    Engine::AddSystem(new (warmUpStorage) WarmUp());
    return true;
  }();
  (void)warming;
  // Names are only ever appended, so the ones not seen yet are the tail of the list.
  const std::vector<std::string>& names = RegisteredSoundNames();
  for (; lib.known < names.size(); ++lib.known) {
    const std::string& n = names[lib.known];
    lib.clips.emplace(n, std::make_shared<const AudioClip>(n, [n] { return Synthesize(n); }));
  }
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
  std::lock_guard<std::mutex> lock(making_);
  if (!make_) return;
  auto make = std::move(make_);
  make_ = nullptr;
  sound_ = make();
  sound_.name = name_;
  length_ = sound_.Seconds();
}

bool AudioClip::made() const {
  std::lock_guard<std::mutex> lock(making_);
  return !make_;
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
  const auto& clips = TheLibrary().clips;
  auto it = clips.find(name);
  if (it == clips.end()) {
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
  for (const auto& [name, clip] : TheLibrary().clips) {
    if (!clip->made()) {
      clip->Make();
      return true;
    }
  }
  return false;
}

namespace {
std::thread& PreloadThread() {
  static std::thread t;
  return t;
}
void JoinPreload() {
  if (PreloadThread().joinable()) PreloadThread().join();
}
}  // namespace

void AudioClip::PreloadInBackground() {
  static std::once_flag once;
  std::call_once(once, [] {
    // In the order they were registered, which a game gives as the order it needs them in (the
    // sounds of a volley before those of its end): a clip needed before the thread reached it is
    // made by the frame that plays it.
    const auto& library = TheLibrary().clips;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const std::string& name : RegisteredSoundNames())
      if (auto it = library.find(name); it != library.end()) clips.push_back(it->second);
    g_background = true;
    try {
      PreloadThread() = std::thread([clips = std::move(clips)] {
        for (const auto& clip : clips) clip->Make();
      });
    } catch (const std::system_error&) {
      // No threads (the browser build): the clips are made one a frame, as without a preload.
      g_background = false;
      return;
    }
    // Before the exit takes the library down, and before a fork copies a half-made clip's lock.
    std::atexit(JoinPreload);
    pthread_atfork(JoinPreload, nullptr, nullptr);
  });
}

std::shared_ptr<const AudioClip> AudioClip::Make(SoundClip sound) {
  return std::make_shared<const AudioClip>(std::move(sound));
}

}  // namespace engine
