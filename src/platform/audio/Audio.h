#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

// The game's one audio output. The front end picks the back end at start-up: the mixer for
// the window, the null one for headless and driver runs (also the default). Whatever the back
// end, the names of the clips played are recorded in order, so the driver and tests can tell
// what a player would have heard. Muted plays make no sound and are not recorded.
// A new run (Engine::ResetRun) stops every sound and empties the record.
class Audio {
 public:
  static void UseNullBackend();
  // Opens the audio device. When it can't, the reason is logged, the null back end stays,
  // and this returns false.
  static bool UseMixer();
  // Starts opening the mixer's library (with its decoders and sound servers, some forty more) on
  // a thread, so that it loads while the window opens and UseMixer() finds it ready.
  static void PrepareMixer();
  static AudioBackend& backend();
  static const char* backendName();

  // The latest plays (up to 4,096; older ones are dropped in halves).
  static const std::vector<std::string>& PlayedNames();
  static void ClearPlayed();

  // Every source falls silent and stops playing.
  static void StopAll();
  // Closes the device (back to the null back end); the front end calls it before SDL_Quit.
  static void Shutdown();

  // The frame loop's turn: volume and mute changes reach the sounding voices, and voices
  // whose time is up are let go.
  static void Update();

 private:
  friend class AudioSource;
  static uint32_t Start(const AudioClip& clip, float volume, bool loop, bool audible);
  // Sources with voices sounding, brought up to date once a frame.
  static void Track(AudioSource* source);
  static void Untrack(AudioSource* source);
};

}  // namespace engine
