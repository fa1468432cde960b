/*
 * Keeps one canvas per name alive across scene loads, using a static list of names and their
 * keepers. Awake either joins the list or destroys its canvas as a duplicate, and OnDestroy leaves
 * the list so that the name can be used again.
 */
#include "screen/KeepCamvas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<KeepCamvas>("KeepCamvas");

// The kept canvases, by name.
std::vector<std::pair<std::string, KeepCamvas*>>& Kept() {
  static std::vector<std::pair<std::string, KeepCamvas*>> kept;
  return kept;
}
[[maybe_unused]] const bool kReset = [] {
  // The list is static and outlives its objects, so an engine reset must empty it of old pointers.
  engine::Engine::RegisterReset([] { Kept().clear(); });
  return true;
}();
}  // namespace

void KeepCamvas::Awake() {
  if (!canvas) canvas = gameObject();
  for (auto& [name, keeper] : Kept()) {
    if (name == canvas->name() && keeper != this) {
      engine::Destroy(canvas);
      return;
    }
  }
  Kept().emplace_back(canvas->name(), this);
  // The whole tree up to the root is kept, not just the canvas.
  engine::DontDestroyOnLoad(canvas->transform()->root()->gameObject());
}

void KeepCamvas::OnDestroy() {
  auto& k = Kept();
  // A rejected duplicate was never listed, so nothing is removed for it.
  k.erase(std::remove_if(k.begin(), k.end(), [this](const auto& e) { return e.second == this; }), k.end());
}
