#include "audio/MixerLibrary.h"

#include "core/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  static std::string failure;
  static const MixerLibrary* loaded = []() -> const MixerLibrary* {
    static MixerLibrary m;
    SharedLibrary lib;
    const bool ok =
        lib.Open(BRICKSHOT_MIXER_LIBRARY, failure) && lib.Find(m.OpenAudio, "Mix_OpenAudio", failure) &&
        lib.Find(m.CloseAudio, "Mix_CloseAudio", failure) &&
        lib.Find(m.AllocateChannels, "Mix_AllocateChannels", failure) &&
        lib.Find(m.LoadWAV_RW, "Mix_LoadWAV_RW", failure) &&
        lib.Find(m.FreeChunk, "Mix_FreeChunk", failure) &&
        lib.Find(m.PlayChannel, "Mix_PlayChannel", failure) && lib.Find(m.Playing, "Mix_Playing", failure) &&
        lib.Find(m.GroupOldest, "Mix_GroupOldest", failure) &&
        lib.Find(m.HaltChannel, "Mix_HaltChannel", failure) &&
        lib.Find(m.ExpireChannel, "Mix_ExpireChannel", failure) && lib.Find(m.Volume, "Mix_Volume", failure);
    return ok ? &m : nullptr;
  }();
  if (!loaded) error = failure;
  return loaded;
}

}  // namespace engine
