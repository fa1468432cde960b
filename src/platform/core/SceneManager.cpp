/*
 * Swaps the active scene by running builders registered under build indices, while a second scene
 * keeps its objects across loads. A request only fills a single pending slot; ProcessPendingLoad
 * empties it and hands the index to DoLoad, which frees the old roots, runs the builder and then
 * releases the new roots. A later request overwrites the index of one that has not run yet. All
 * state sits in one static State.
 */
#include <map>

#include "core/ObjectRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {
struct Registered {
  std::string name;
  SceneManager::Builder build;
};
struct State {
  std::map<int, Registered> scenes;
  Scene active;
  Scene keep;
  // Holds a build index, or -1 for none; any negative value counts as no request.
  int pending = -1;
  AsyncOperation* pendingOp = nullptr;
  bool pendingAsync = false;
  // Owns the operations whose raw pointers LoadSceneAsync hands out. When a load leaves more than
  // 16, the 8 oldest are destroyed, so a caller must not keep a pointer for long.
  std::vector<std::unique_ptr<AsyncOperation>> ops;
  bool loading = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  S().scenes[buildIndex] = {std::move(name), std::move(build)};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().scenes.size()); }

Scene& SceneManager::GetActiveScene() { return S().active; }
Scene& SceneManager::DontDestroyOnLoadScene() {
  Scene& k = S().keep;
  if (!k.loaded_) {
    k.name_ = "DontDestroyOnLoad";
    k.loaded_ = true;
  }
  return k;
}
bool SceneManager::HasPendingLoad() { return S().pending >= 0; }

void SceneManager::LoadScene(int buildIndex) {
  auto& s = S();
  if (!s.scenes.count(buildIndex)) {
    Log::Write("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: it is not in the build");
    return;
  }
  s.pending = buildIndex;
  s.pendingAsync = false;
  // While the registry defers or another load runs, the request just waits in the slot.
  if (!ObjectRegistry::Get().deferring() && !s.loading) ProcessPendingLoad();
}

AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
  auto& s = S();
  s.ops.push_back(std::make_unique<AsyncOperation>());
  AsyncOperation* op = s.ops.back().get();
  if (!s.scenes.count(buildIndex)) {
    Log::Write("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: it is not in the build");
    // Marked done at once, so a caller polling isDone does not wait for a load that will not come.
    op->done_ = true;
    return op;
  }
  // Asynchronous loads finish at the end of the next frame, never inside the caller.
  s.pending = buildIndex;
  s.pendingAsync = true;
  s.pendingOp = op;
  return op;
}

void SceneManager::ProcessPendingLoad(bool includeAsync) {
  auto& s = S();
  if (s.pending < 0 || s.loading || (s.pendingAsync && !includeAsync)) return;
  int index = s.pending;
  AsyncOperation* op = s.pendingOp;
  // The slot is emptied before DoLoad because a builder may request another load; clearing it
  // afterwards would lose that request.
  s.pending = -1;
  s.pendingOp = nullptr;
  DoLoad(index);
  if (op) op->done_ = true;
  // Operations nobody can be waiting on any more are dropped after a while.
  if (s.ops.size() > 16) s.ops.erase(s.ops.begin(), s.ops.begin() + 8);
}

void SceneManager::DoLoad(int buildIndex) {
  auto& s = S();
  auto& w = ObjectRegistry::Get();
  ObjectRegistry::BusyScope busy;
  s.loading = true;
  // The old scene goes, with everything in it; the kept objects stay.
  std::vector<GameObject*> roots = s.active.roots_;
  // Walks a copy, so the loop stays valid even if freeing a root changes roots_.
  for (GameObject* g : roots) w.FreeNow(g);
  s.active.roots_.clear();
  s.active.loaded_ = false;
  // The index was checked when it was requested, and Clear drops the pending index along with the
  // scenes, so this finds an existing entry.
  auto& reg = s.scenes[buildIndex];
  s.active.buildIndex_ = buildIndex;
  s.active.name_ = reg.name;
  w.holdNewRoots++;
  if (reg.build) reg.build();
  w.holdNewRoots--;
  s.active.loaded_ = true;
  // Bring the scene to life in root order, as a loaded scene file would.
  std::vector<GameObject*> held = w.heldRoots;
  // Releasing one root may destroy a later one, hence the copied list and the liveness test before
  // each release.
  for (GameObject* g : held)
    if (GameObject::IsAlive(g)) w.Release(g);
  s.loading = false;
  // Picks up a synchronous request made during this load. The loading flag must already be false,
  // or ProcessPendingLoad would return at once; passing false leaves asynchronous requests for the
  // frame's end.
  if (s.pending >= 0 && !w.deferring()) ProcessPendingLoad(false);
}

// Frees the kept objects too, but leaves the builders registered. The slot is cleared after the
// objects are freed, which also drops a load requested during their teardown.
void SceneManager::UnloadAll() {
  auto& s = S();
  auto& w = ObjectRegistry::Get();
  for (Scene* sc : {&s.active, &s.keep}) {
    std::vector<GameObject*> roots = sc->roots_;
    for (GameObject* g : roots) w.FreeNow(g);
    sc->roots_.clear();
  }
  s.active.loaded_ = false;
  s.active.buildIndex_ = -1;
  s.pending = -1;
  s.pendingOp = nullptr;
  s.ops.clear();
}

void SceneManager::Clear() {
  UnloadAll();
  S().scenes.clear();
}

}  // namespace engine
