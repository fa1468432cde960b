#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The breaks of one volley as a rising run of notes: every block that breaks before the turn
// ends plays the next step up, on top of the touch and explosion sounds. A volley that breaks
// many blocks in a frame sounds a step at most every kGapSeconds, at the height the count has
// reached. Sound only, with the sound switch: play never reads it.
class BreakChain : public engine::Behaviour {
 public:
  static inline BreakChain* instance = nullptr;
  engine::AudioSource* source = nullptr;

  static constexpr float kGapSeconds = 0.05f;  // real time

  // A block broke (a hit or a blast).
  static void Broke();
  int breaks() const { return breaks_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void EndOfVolley();
  engine::Subscription endTurn_;
  std::vector<std::shared_ptr<const engine::AudioClip>> steps_;
  int breaks_ = 0;
  float lastNote_ = -1;
};
