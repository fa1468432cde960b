#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

class AudioClip;

// Plays a clip on its object. Whether it is playing follows real time, not the audio device:
// from Play until the clip's length has passed (forever while it loops), and the game's time
// scale doesn't hold it back. So play is the same, bit for bit, on any back end.
// A muted source goes on playing silently: it is still "playing", and unmuting it in the middle
// makes the rest heard.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool mute = false;
  float volume = 1;          // 0 to 1
  bool loop = false;         // read by Play; switching it off lets the current round finish
  bool playOnAwake = false;  // plays `clip` each time the source becomes active

  ~AudioSource() override;

  // Starts `clip` from its beginning, cutting the previous Play short.
  void Play();
  // Everything this source is sounding stops, one-shots included.
  void Stop();
  // True while the clip of the last Play, or a one-shot, still has time to run.
  bool isPlaying() const;
  // Plays a clip over whatever this source is playing, once; `clip` stays as it is.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale = 1);

  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class Audio;
  struct Voice {
    uint32_t id = 0;      // the back end's voice; 0 when it couldn't start one
    float startedAt = 0;  // real time
    float endsAt = 0;     // real time; ignored while `looping`
    float length = 0;
    float scale = 1;       // one-shot volume scale
    float sentVolume = 0;  // last volume the back end was given
    bool looping = false;
    bool main = false;  // from Play, not PlayOneShot
  };
  bool CanPlay(const AudioClip* c) const;
  void Begin(const AudioClip& c, float scale, bool main);
  float VolumeFor(const Voice& v) const;
  void StopMain();
  // Once a frame: pass on volume and mute, let go of voices whose time is up.
  void Sync();

  std::vector<Voice> voices_;
};

}  // namespace engine
