/*
 * Fills a table of SDL_mixer function pointers from a shared library at run time, and callers
 * reach the mixer through that table.
 */
#include "audio/MixerLibrary.h"

#include "core/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  return LoadedOnce<MixerLibrary>(error, [](SharedLibrary& l, MixerLibrary& m, std::string& e) {
    // The chain stops at the first step that fails, so one missing symbol makes the whole load
    // report false.
    return l.Open(BRICKSHOT_MIXER_LIBRARY, e) && l.Find(m.OpenAudio, "Mix_OpenAudio", e) &&
           l.Find(m.CloseAudio, "Mix_CloseAudio", e) &&
           l.Find(m.AllocateChannels, "Mix_AllocateChannels", e) &&
           l.Find(m.LoadWAV_RW, "Mix_LoadWAV_RW", e) && l.Find(m.FreeChunk, "Mix_FreeChunk", e) &&
           l.Find(m.PlayChannel, "Mix_PlayChannel", e) && l.Find(m.Playing, "Mix_Playing", e) &&
           l.Find(m.GroupOldest, "Mix_GroupOldest", e) && l.Find(m.HaltChannel, "Mix_HaltChannel", e) &&
           l.Find(m.ExpireChannel, "Mix_ExpireChannel", e) && l.Find(m.Volume, "Mix_Volume", e);
  });
}

}  // namespace engine
