/*
 * Keeps a list of template copies and tells which are free by listening to their activity changes.
 * Slot i of slots_ describes PooledObjects[i], and watched_ is the list as last seen. The watcher
 * callbacks keep the bits current, so taking and counting copies read bits instead of visiting
 * objects. PooledObjects is public, so those methods test Tracked() first and rebuild the
 * bookkeeping when it no longer matches.
 */
#include "level/ObjectPooler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using engine::GameObject;

ObjectPooler::~ObjectPooler() { Unwatch(); }

void ObjectPooler::Unwatch() {
  // The dead bit is tested first because a destroyed copy's pointer must not be followed. A copy
  // that now reports to another watcher is left with it.
  for (size_t i = 0; i < watched_.size(); ++i)
    if (!slots_.dead(i) && watched_[i]->watcher() == this) watched_[i]->SetWatcher(nullptr, -1);
  watched_.clear();
  slots_.Clear();
}

void ObjectPooler::WatchAll() {
  Unwatch();
  for (size_t i = 0; i < PooledObjects.size(); ++i) {
    GameObject* g = PooledObjects[i];
    const bool alive = GameObject::IsAlive(g);
    watched_.push_back(g);
    // A destroyed entry still gets a slot, so slot and list indices stay equal; the short circuit
    // keeps it from being asked for its state.
    slots_.Add(!alive || !g->activeInHierarchy());
    if (!alive) {
      slots_.SetDead(i);
      continue;
    }
    g->SetWatcher(this, static_cast<int>(i));
  }
}

void ObjectPooler::ActivityChanged(GameObject&, int index, bool activeInHierarchy) {
  if (index >= 0 && static_cast<size_t>(index) < slots_.size())
    slots_.SetFree(static_cast<size_t>(index), !activeInHierarchy);
}

void ObjectPooler::Freed(GameObject&, int index) {
  if (index >= 0 && static_cast<size_t>(index) < slots_.size()) slots_.SetDead(static_cast<size_t>(index));
}

void ObjectPooler::Initialize() {
  // Must come before the list is refilled, or the old copies would go on reporting indices that
  // now belong to new ones. The old copies are not destroyed here, they only leave the list.
  Unwatch();
  PooledObjects.clear();
  // A negative PoolLength cast to size_t would ask for an enormous reserve; clamped to 0, it
  // simply gives an empty pool.
  PooledObjects.reserve(static_cast<size_t>(std::max(PoolLength, 0)));
  for (int i = 0; i < PoolLength; ++i) CreateObjectInPool();
}

void ObjectPooler::Initialize(std::vector<ComponentFactory> components) {
  componentsToAdd = std::move(components);
  Initialize();
}

GameObject* ObjectPooler::CreateObjectInPool() {
  engine::Transform* attachTo = Parent ? Parent : transform();
  GameObject* copy = nullptr;
  if (!PooledObject) {
    copy = GameObject::Create(gameObject()->name() + " PooledObject", attachTo);
    copy->SetActive(false);
  } else {
    // Switched off inside the build, so nothing on the copy wakes before it is taken.
    const engine::Prefab& tmpl = PooledObject;
    engine::Prefab inactive{tmpl.name, [&tmpl](GameObject& g) {
                              tmpl.build(g);
                              g.SetActive(false);
                            }};
    copy = engine::Instantiate(inactive, attachTo);
  }
  // Read before the push, since the longer list would no longer match watched_. If the list was
  // already out of step, the copy stays unwatched here and the next query's WatchAll picks it up.
  const bool tracked = Tracked();
  PooledObjects.push_back(copy);
  if (tracked) {
    copy->SetWatcher(this, static_cast<int>(slots_.size()));
    watched_.push_back(copy);
    slots_.Add(!copy->activeInHierarchy());
  }
  // Runs after the copy is watched, so a factory that switches a tracked copy on is seen by
  // ActivityChanged.
  for (const auto& add : componentsToAdd)
    if (add) add(*copy);
  return copy;
}

GameObject* ObjectPooler::GetPooledObject() {
  if (!Tracked()) WatchAll();  // the list was changed from outside
  // The earliest free copy, as a walk from the start would meet it; a destroyed copy met first
  // is dropped with every other destroyed one.
  const size_t free = slots_.FirstFree(), dead = slots_.FirstDead();
  // With dead 2 and free 5 the list is compacted and searched again; with dead 5 and free 2, copy
  // 2 is handed out and the dead one waits. kNone is the largest size_t, so when nothing is free
  // any dead copy triggers the compaction before the pool grows.
  if (dead != PoolSlots::kNone && dead <= free) {
    ForgetDeadCopies();
    return GetPooledObject();
  }
  if (free != PoolSlots::kNone) return PooledObjects[free];
  return CreateObjectInPool();
}

void ObjectPooler::DisableAllObject() {
  if (!Tracked()) WatchAll();
  // Index loop: a copy's OnDisable may take another copy and grow the list.
  for (size_t i = 0; i < PooledObjects.size(); ++i) {
    // The bits may cover fewer entries than the list if it changes during the loop; entries beyond
    // them are checked on the object itself.
    if (i < slots_.size() && (slots_.dead(i) || slots_.free(i))) continue;
    GameObject* g = PooledObjects[i];
    if (GameObject::IsAlive(g) && g->activeInHierarchy()) g->SetActive(false);
  }
}

bool ObjectPooler::CheckPoolerObjectActive() {
  if (!Tracked()) WatchAll();
  return slots_.AnyInUse();
}

int ObjectPooler::CountInUse() {
  if (!Tracked()) WatchAll();
  return slots_.CountInUse();
}

// Closes the gaps while keeping creation order. Survivors change index (of A, dead, C, the last
// moves from 2 to 1), so WatchAll must give each its new number.
void ObjectPooler::ForgetDeadCopies() {
  size_t dropped = 0, kept = 0;
  for (size_t i = 0; i < PooledObjects.size(); ++i) {
    if (i < slots_.size() && slots_.dead(i)) {
      ++dropped;
      continue;
    }
    PooledObjects[kept++] = PooledObjects[i];
  }
  PooledObjects.resize(kept);
  WatchAll();
  engine::Log::Write(gameObject()->name() + " dropped " + std::to_string(dropped) +
                     (dropped == 1 ? " copy" : " copies") + " destroyed outside the pool");
}

namespace {
engine::Value NameOf(const GameObject* g) {
  return GameObject::IsAlive(g) ? engine::Value(g->name()) : engine::Value();
}

// The initializer runs during static initialization, which registers the class without an explicit
// call.
const bool reflected = [] {
  engine::Reflect<ObjectPooler>("ObjectPooler")
      .Getter("Parent",
              [](ObjectPooler* p) { return p->Parent ? NameOf(p->Parent->gameObject()) : engine::Value(); })
      .Getter("PooledObject",
              [](ObjectPooler* p) {
                return p->PooledObject ? engine::Value(p->PooledObject.name) : engine::Value();
              })
      .Getter("PooledObjects",
              [](ObjectPooler* p) {
                engine::Value::List names;
                for (GameObject* g : p->PooledObjects) names.push_back(NameOf(g));
                return engine::Value(std::move(names));
              })
      .Field("PoolLength", &ObjectPooler::PoolLength)
      .Getter("componentsToAdd", [](ObjectPooler* p) { return static_cast<int>(p->componentsToAdd.size()); })
      .Op("Initialize", static_cast<void (ObjectPooler::*)()>(&ObjectPooler::Initialize))
      .Op("DisableAllObject", &ObjectPooler::DisableAllObject)
      .Op("CheckPoolerObjectActive", &ObjectPooler::CheckPoolerObjectActive)
      // The two that hand back a copy answer with its name.
      .OpBy("CreateObjectInPool", [](ObjectPooler* p) { return NameOf(p->CreateObjectInPool()); })
      .OpBy("GetPooledObject", [](ObjectPooler* p) { return NameOf(p->GetPooledObject()); });
  return true;
}();
}  // namespace
