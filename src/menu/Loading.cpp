/*
 * Loads the level scene when its object is enabled, so callers store the chosen level in
 * GameControllValues::levelPlaying before they activate the loading panel.
 */
#include "menu/Loading.h"

#include "common/SceneIndex.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<Loading>("Loading");
}  // namespace

void Loading::OnEnable() { StartCoroutine(LoadLevel()); }

engine::Coroutine Loading::LoadLevel() {
  engine::AsyncOperation* op = engine::SceneManager::LoadSceneAsync(SceneIndex::kLevel);
  co_await engine::WaitUntil([op] { return op->isDone(); });
}
