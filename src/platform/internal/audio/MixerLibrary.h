#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer calls the sound back end makes. Only a player at a window hears the game, so
// the library (with its decoders, synthesiser and sound servers) is opened when a device is
// first asked for, not at launch.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_GroupOldest) GroupOldest;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_ExpireChannel) ExpireChannel;
  decltype(&Mix_Volume) Volume;

  // Opened on the first call, from any thread; nullptr, with the reason in `error`, when the
  // library is missing or lacks a call.
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
