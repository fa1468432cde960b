/*
 * Plays clips on SDL_mixer's channels and hands out voice numbers, so a caller holding an old
 * number can't touch a sound that has since taken over its channel. voiceOn_ (channel to voice)
 * and channelOf_ (voice to channel) mirror each other and have to change together. Each clip is
 * wrapped as a WAV once, and its loaded chunk is kept by clip id until the back end closes.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/MixerLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
constexpr int kRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: quick enough for a hit tick

// Low byte first, as WAV wants on any machine: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The clip as a WAV file in memory, so the mixer's own loader converts it to whatever format
// the device settled on.
std::vector<uint8_t> AsWav(const SoundClip& s) {
  const uint32_t channels = static_cast<uint32_t>(std::max(1, s.channels));
  const uint32_t rate = static_cast<uint32_t>(std::max(1, s.sampleRate));
  const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
  std::vector<uint8_t> w;
  // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format block, 8 for the data tag and
  // size. The RIFF size leaves out its own first 8 bytes, hence 36 + dataBytes below.
  w.reserve(44 + dataBytes);
  PutTag(w, "RIFF");
  Put32(w, 36 + dataBytes);
  PutTag(w, "WAVE");
  PutTag(w, "fmt ");
  Put32(w, 16);
  Put16(w, 1);  // PCM
  Put16(w, channels);
  Put32(w, rate);
  Put32(w, rate * channels * 2);
  Put16(w, channels * 2);
  Put16(w, 16);
  PutTag(w, "data");
  Put32(w, dataBytes);
  for (int16_t v : s.samples) Put16(w, static_cast<uint16_t>(v));
  return w;
}

// Mixer volumes run from 0 to 128, so 0.5 gives 64; anything outside 0 to 1 is clamped.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  std::string error;
  const MixerLibrary* mix = MixerLibrary::Get(error);
  if (!mix) {
    Log::Write("Audio could not start: " + error + "; the game plays silent");
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend(*mix));
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Write(std::string("Audio could not start: ") + SDL_GetError());
      return nullptr;
    }
    b->initedSdlAudio_ = true;
  }
  if (mix->OpenAudio(kRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
    Log::Write(std::string("Audio could not start: ") + SDL_GetError());
    // The destructor does nothing until open_ is set, so a failed open has to undo the SDL start
    // here.
    if (b->initedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    b->initedSdlAudio_ = false;
    return nullptr;
  }
  b->open_ = true;
  Log::Debug("Audio: the mixer's library is loaded and the device open");
  int got = mix->AllocateChannels(kChannels);
  // Sized by the channels really granted, which may be fewer than asked for.
  b->voiceOn_.assign(static_cast<size_t>(std::max(got, 0)), 0);
  return b;
}

// The order matters: silence the channels before freeing the chunks they read, then close the
// device, then SDL audio, and that only if Open started it.
MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  mix_.HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) mix_.FreeChunk(chunk);
  chunks_.clear();
  mix_.CloseAudio();
  if (initedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  std::vector<uint8_t> wav = AsWav(clip.sound());
  // The 1 makes the loader free the stream, but not `wav`, which lives only until this method
  // returns; the chunk holds its own converted samples. A failed load is not cached, so the next
  // play tries again.
  Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Write("Sound \"" + clip.name() + "\" could not be loaded: " + SDL_GetError());
    return nullptr;
  }
  chunks_.emplace(clip.id(), chunk);
  return chunk;
}

int MixerAudioBackend::FreeChannel() {
  const int n = static_cast<int>(voiceOn_.size());
  for (int ch = 0; ch < n; ++ch)
    if (!mix_.Playing(ch)) return ch;
  // All channels are busy: the longest-playing sound is cut to make room. With no channels at all
  // this gives -1, and Start then returns 0.
  int oldest = mix_.GroupOldest(-1);
  if (oldest >= 0) mix_.HaltChannel(oldest);
  return oldest;
}

uint32_t MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
  if (clip.sound().samples.empty()) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int ch = FreeChannel();
  if (ch < 0) return 0;
  // Set before playing, so the first samples don't sound at the channel's previous volume.
  mix_.Volume(ch, MixerVolume(volume));
  if (mix_.PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::Write("Sound \"" + clip.name() + "\" could not play: " + SDL_GetError());
    return 0;
  }
  // 0 means no voice, so the count skips it when it wraps round.
  if (++next_ == 0) ++next_;
  // The channel may still carry a voice that ended without a Release; dropping it keeps the old
  // number from steering the new sound.
  if (uint32_t old = voiceOn_[static_cast<size_t>(ch)]) channelOf_.erase(old);
  voiceOn_[static_cast<size_t>(ch)] = next_;
  channelOf_[next_] = ch;
  return next_;
}

int MixerAudioBackend::ChannelOf(uint32_t voice) const {
  auto it = channelOf_.find(voice);
  return it == channelOf_.end() ? -1 : it->second;
}

void MixerAudioBackend::SetVolume(uint32_t voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) mix_.Volume(ch, MixerVolume(volume));
}

void MixerAudioBackend::EndAfter(uint32_t voice, float seconds) {
  if (int ch = ChannelOf(voice); ch >= 0)
    mix_.ExpireChannel(ch, std::max(1, static_cast<int>(std::lround(seconds * 1000.f))));
}

void MixerAudioBackend::Stop(uint32_t voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  mix_.HaltChannel(ch);
  Release(voice);
}

// Only the bookkeeping goes; the channel sounds on, and FreeChannel passes over it until it falls
// idle.
void MixerAudioBackend::Release(uint32_t voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  voiceOn_[static_cast<size_t>(ch)] = 0;
  channelOf_.erase(voice);
}

// Loaded chunks stay cached, so later plays need no new conversion.
void MixerAudioBackend::StopAll() {
  mix_.HaltChannel(-1);
  std::fill(voiceOn_.begin(), voiceOn_.end(), 0);
  channelOf_.clear();
}

}  // namespace engine
