#include "scenes/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "progress/Loading.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SharedObjects.h"

namespace scenes {

void RegisterScenes() {
  engine::SceneManager::Register(0, "Start", [] {
    BuildSharedObjects();
    engine::GameObject::Create("Loading")->AddComponent<Loading>();
  });
  engine::SceneManager::Register(1, "Level", BuildLevelScene);
  engine::SceneManager::Register(2, "Menu", BuildMenuScene);
}

}  // namespace scenes
