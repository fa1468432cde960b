#pragma once
#include <unordered_set>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class EngineSystem;

// Engine-internal bookkeeping behind the object model: live objects, the per-frame lists and
// the end-of-frame destroy queue. Game code never touches it.
class ObjectRegistry {
 public:
  static ObjectRegistry& Get();

  std::unordered_set<const GameObject*> live;
  std::vector<Behaviour*> updates;
  std::vector<Behaviour*> fixedUpdates;
  std::vector<Behaviour*> pendingStarts;
  std::vector<GameObject*> destroyQueue;
  std::vector<Behaviour*> destroyBehaviourQueue;
  std::vector<EngineSystem*> systems;
  int holdNewRoots = 0;                // > 0 while a scene is being built
  std::vector<GameObject*> heldRoots;  // released when the build ends
  bool inFrame = false;
  int scopes = 0;  // open frame scopes (a driver command, a test's call into the game)
  int busy = 0;    // > 0 while objects are being woken or a scene built: destroys wait
  // Inside a frame or a frame scope, destroys and loads wait for its end.
  bool deferring() const { return inFrame || scopes > 0 || busy > 0; }
  // Outside a frame, destroys asked for while busy run when the outermost scope ends.
  struct BusyScope {
    BusyScope() { ++Get().busy; }
    ~BusyScope() {
      ObjectRegistry& w = Get();
      if (--w.busy == 0 && !w.deferring()) w.FlushDestroyed();
    }
  };
  bool updatesDirty = false;
  bool fixedDirty = false;

  void AddUpdate(Behaviour* b);
  void RemoveUpdate(Behaviour* b);
  void AddFixed(Behaviour* b);
  void RemoveFixed(Behaviour* b);
  void AddStart(Behaviour* b);
  void RemoveStart(Behaviour* b);
  void RunPendingStarts();
  void RunUpdates();
  void RunFixedUpdates();
  void FlushDestroyed();
  void Release(GameObject* g);
  void FreeNow(GameObject* g);
  static void DestroyBehaviours(GameObject* g);
  static void CompactList(std::vector<Behaviour*>& list, bool fixed);
};

}  // namespace engine
