#include "scenes/Scenes.h"

#include "platform/core/Scene.h"

namespace scenes {

void RegisterScenes() {
  engine::SceneManager::Register(0, "Start", [] {});
  engine::SceneManager::Register(1, "Level", [] {});
  engine::SceneManager::Register(2, "Menu", [] {});
}

}  // namespace scenes
