/*
 * Supplies the mixer function table from functions linked into the program, so no lookup can fail
 * and the error string is left untouched.
 */
#include "audio/MixerLibrary.h"

namespace engine {

// The browser build links SDL_mixer into the page.
const MixerLibrary* MixerLibrary::Get(std::string&) {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // for callers that hold it.
  static const MixerLibrary m{.OpenAudio = &Mix_OpenAudio,
                              .CloseAudio = &Mix_CloseAudio,
                              .AllocateChannels = &Mix_AllocateChannels,
                              .LoadWAV_RW = &Mix_LoadWAV_RW,
                              .FreeChunk = &Mix_FreeChunk,
                              .PlayChannel = &Mix_PlayChannel,
                              .Playing = &Mix_Playing,
                              .GroupOldest = &Mix_GroupOldest,
                              .HaltChannel = &Mix_HaltChannel,
                              .ExpireChannel = &Mix_ExpireChannel,
                              .Volume = &Mix_Volume};
  return &m;
}

}  // namespace engine
