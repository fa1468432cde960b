#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: signed 16-bit samples in native byte order, channels interleaved.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  float Seconds() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0f;
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
  }
};

}  // namespace engine
