#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {
struct MixerLibrary;

// Sound on the device through SDL2_mixer (opened with the first device, see MixerLibrary):
// 44100 Hz, 16-bit stereo (mono clips are spread to both sides). Each clip becomes a mixer chunk the first
// time it plays and stays cached until the device closes.
class MixerAudioBackend : public AudioBackend {
 public:
  // Enough that a burst of hit ticks can't take every channel from the longer effects;
  // when all are busy, the one that has sounded longest gives way.
  static constexpr int kChannels = 32;

  // Opens the default audio device; nothing (and a log line) when it can't.
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;

  const char* name() const override { return "mixer"; }
  uint32_t Start(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(uint32_t voice, float volume) override;
  void EndAfter(uint32_t voice, float seconds) override;
  void Stop(uint32_t voice) override;
  void Release(uint32_t voice) override;
  void StopAll() override;

 private:
  explicit MixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  // The channel the voice still holds, or -1 when it has ended or was taken over.
  int ChannelOf(uint32_t voice) const;
  int FreeChannel();

  const MixerLibrary& mix_;
  std::unordered_map<uint32_t, Mix_Chunk*> chunks_;  // by clip id
  std::unordered_map<uint32_t, int> channelOf_;      // by voice
  std::vector<uint32_t> voiceOn_;                    // by channel
  uint32_t next_ = 0;
  bool open_ = false;
  bool initedSdlAudio_ = false;
};

}  // namespace engine
