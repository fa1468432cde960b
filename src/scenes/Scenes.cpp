/*
 * Ties each build index to the function that fills that scene, so a scene can be built from its
 * index.
 */
#include "scenes/Scenes.h"

#include "common/SceneIndex.h"
#include "menu/Loading.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SharedObjects.h"

namespace scenes {

void RegisterScenes() {
  engine::SceneManager::Register(SceneIndex::kStart, "Start", [] {
    // Shared objects come first, so they exist before `Loading` is added.
    BuildSharedObjects();
    engine::GameObject::Create("Loading")->AddComponent<Loading>();
  });
  engine::SceneManager::Register(SceneIndex::kLevel, "Level", BuildLevelScene);
  engine::SceneManager::Register(SceneIndex::kMenu, "Menu", BuildMenuScene);
}

}  // namespace scenes
