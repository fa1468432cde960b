/*
 * Turns block breaks into notes, choosing each clip by how many blocks have already broken in the
 * turn. Awake loads the clips in order, and the static Broke counts and plays through the current
 * instance. The end-of-turn event or a new enable sets the count back to zero.
 */
#include "pieces/BreakChain.h"

#include <algorithm>

#include "common/GameSounds.h"
#include "common/SettingPauseValues.h"
#include "pieces/BallControll.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<BreakChain>("BreakChain")
                                             .Instance(&BreakChain::instance)
                                             .Getter("breaks", [](BreakChain* c) { return c->breaks(); })
                                             .Reset([] { BreakChain::instance = nullptr; });
}  // namespace

void BreakChain::Awake() {
  instance = this;
  for (std::string_view name : GameSounds::kChain) steps_.push_back(engine::AudioClip::Get(name));
}

void BreakChain::OnEnable() {
  breaks_ = 0;
  Listen(endTurn_, BallControll::eventEndTurn, [this] { EndOfVolley(); });
}

void BreakChain::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BreakChain::EndOfVolley() { breaks_ = 0; }

void BreakChain::Broke() {
  BreakChain* c = instance;
  if (!c || !c->gameObject()->activeInHierarchy()) return;
  // With 8 clips the first break takes index 0, and the ninth and later ones stay on 7; with no
  // clips the result is -1, which the check below stops.
  const int step = std::min(c->breaks_, static_cast<int>(c->steps_.size()) - 1);
  // Counted before the sound and gap checks, so a silent break still raises the next note.
  ++c->breaks_;
  const float now = engine::Time::unscaledTime;
  if (!SettingPauseValues::sound || !c->source || step < 0 ||
      (c->lastNote_ >= 0 && now - c->lastNote_ < kGapSeconds))
    return;
  c->lastNote_ = now;
  c->source->clip = c->steps_[static_cast<size_t>(step)];
  c->source->Play();
}
