#pragma once
#include <functional>
#include <vector>

#include "level/PoolSlots.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// A pool of inactive copies of one template. A caller takes a copy with GetPooledObject,
// configures it, activates it, and gives it back by deactivating it. A copy counts as free
// when it is not active in the hierarchy, so a pool whose own object is switched off treats
// every copy as free.
//
// Copies are built inactive: their behaviours wake on the first activation, after the caller
// has configured the copy. Pieces reset themselves in OnEnable, never in Awake.
//
// The pool watches its copies switch on and off, so taking one costs the same with a thousand
// copies in use as with none.
class ObjectPooler : public engine::Behaviour, private engine::GameObject::Watcher {
 public:
  // Adds a behaviour (or anything else) to a fresh copy.
  using ComponentFactory = std::function<void(engine::GameObject&)>;
  ~ObjectPooler() override;

  // Where new copies are attached; the pool's own object when not set.
  engine::Transform* Parent = nullptr;
  // The template; an empty prefab makes empty copies. Changing it affects later copies only.
  engine::Prefab PooledObject;
  // Every copy the pool ever made, in creation order.
  std::vector<engine::GameObject*> PooledObjects;
  int PoolLength = 10;
  std::vector<ComponentFactory> componentsToAdd;

  // Starts a new, empty list and makes PoolLength copies.
  void Initialize();
  void Initialize(std::vector<ComponentFactory> components);
  engine::GameObject* CreateObjectInPool();
  // The first free copy in creation order; the pool grows by one when every copy is in use.
  engine::GameObject* GetPooledObject();
  void DisableAllObject();
  bool CheckPoolerObjectActive();
  // Copies in use now, counted without visiting them.
  int CountInUse();

 private:
  // Copies destroyed behind the pool's back would leave dangling entries; drop them.
  void ForgetDeadCopies();
  void ActivityChanged(engine::GameObject& g, int index, bool activeInHierarchy) override;
  void Freed(engine::GameObject& g, int index) override;
  // Watches every copy in the list afresh (after the list changed under the pool).
  void WatchAll();
  void Unwatch();
  // The list as the pool last saw it; a list changed from outside is watched afresh.
  bool Tracked() const {
    return watched_.size() == PooledObjects.size() &&
           (watched_.empty() || watched_.back() == PooledObjects.back());
  }
  std::vector<engine::GameObject*> watched_;
  PoolSlots slots_;
};
