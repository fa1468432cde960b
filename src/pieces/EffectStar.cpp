/*
 * Lights a star icon and makes it hop while spinning, then sets it upright where it began. Win
 * swaps the sprite and clears both end flags, and Update then moves the star up until end1 is set
 * and down until end2 is set. Reset returns it to rest at any point.
 */
#include "pieces/EffectStar.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

using engine::Vector2;
using engine::Vector3;

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<EffectStar>("EffectStar")
                                             .Field("startPos", &EffectStar::startPos)
                                             .Field("endPos", &EffectStar::endPos)
                                             .Field("end1", &EffectStar::end1)
                                             .Field("end2", &EffectStar::end2)
                                             .Getter("lit", [](EffectStar* s) { return s->lit(); })
                                             .Op("Win", &EffectStar::Win)
                                             .Op("Reset", &EffectStar::Reset);
constexpr float kHopHeight = 50.f;
constexpr float kTurnPerFrame = -10.f;  // clockwise as the player sees it
}  // namespace

void EffectStar::OnEnable() {
  if (!img) img = GetComponent<engine::ui::Image>();
  Reset();
  // The resting place is taken once, on the first activation; later ones could find the star in
  // mid-hop. It follows Reset, which on that first run has no place to restore.
  if (!placed_) {
    Vector3 p = transform()->localPosition();
    startPos = Vector3(p.x, p.y, 0);
    endPos = Vector3(startPos.x, p.y + kHopHeight, 0);
    placed_ = true;
  }
}

// The sprite must be non-null, or a star with neither sprite assigned would compare equal and
// count as lit.
bool EffectStar::lit() const { return img && img->sprite && img->sprite == starOn; }

void EffectStar::Reset() {
  if (img) img->sprite = starOff;
  end1 = end2 = true;
  // A zero startPos stands for "not placed yet".
  if (!(startPos == Vector3())) {
    transform()->SetLocalPosition(startPos);
    transform()->SetLocalRotation(0);
  }
}

void EffectStar::Win() {
  end1 = end2 = false;
  if (img) img->sprite = starOn;
}

void EffectStar::Update() {
  if (end2) return;
  transform()->Rotate(kTurnPerFrame);
  Vector2 here = transform()->localPosition();
  if (!end1) {
    // With no time elapsed the step is 0, which avoids a division by zero.
    float step = engine::Time::unscaledDeltaTime > 0 ? 0.1f / engine::Time::unscaledDeltaTime : 0.f;
    Vector2 now = Vector2::MoveTowards(here, endPos, step);
    transform()->SetLocalPosition(Vector3(now.x, now.y, 0));
    if (now == Vector2(endPos)) end1 = true;
  } else {
    float step = engine::Time::deltaTime > 0 ? 0.1f / engine::Time::deltaTime : 0.f;
    Vector2 now = Vector2::MoveTowards(here, startPos, step);
    transform()->SetLocalPosition(Vector3(now.x, now.y, 0));
    if (now == Vector2(startPos)) {
      end2 = true;
      // The spin rarely stops on a full turn, so the angle is cleared.
      transform()->SetLocalRotation(0);
    }
  }
}
