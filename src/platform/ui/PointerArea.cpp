/*
 * Keeps a list of enabled areas and finds the topmost one under a world point.
 */
#include "platform/ui/PointerArea.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Affine2D.h"

namespace engine {
namespace {
std::vector<PointerArea*>& Live() {
  static std::vector<PointerArea*> v;
  return v;
}
}  // namespace

bool PointerArea::Contains(Vector2 world) const {
  if (size.x <= 0 && size.y <= 0) return true;
  const Affine2D m = Affine2D::World(*transform());
  // An object scaled to 0 has no inverse and takes no hits.
  if (!m.Invertible()) return false;
  // Measured in the object's own space, edges included: a width of 4 accepts x from -2 to 2.
  const Vector2 l = m.InverseApply(world) - offset;
  return std::fabs(l.x) <= size.x * 0.5f && std::fabs(l.y) <= size.y * 0.5f;
}

PointerArea* PointerArea::At(Vector2 world) {
  PointerArea* best = nullptr;
  // On equal order the area enabled later wins, as it stands later in the list.
  for (PointerArea* a : Live())
    if (a->isActiveAndEnabled() && a->Contains(world) && (!best || a->order >= best->order)) best = a;
  return best;
}

void PointerArea::EngineEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}
void PointerArea::EngineDisable() { std::erase(Live(), this); }

}  // namespace engine
