/*
 * Starts an asynchronous load of the level scene whenever the object is enabled, and keeps a
 * coroutine waiting until that load reports done.
 */
#include "progress/Loading.h"

#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<Loading>("Loading");
constexpr int kLevelScene = 1;
}  // namespace

void Loading::OnEnable() { StartCoroutine(LoadLevel()); }

engine::Coroutine Loading::LoadLevel() {
  engine::AsyncOperation* op = engine::SceneManager::LoadSceneAsync(kLevelScene);
  co_await engine::WaitUntil([op] { return op->isDone(); });
}
