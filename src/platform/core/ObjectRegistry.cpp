/*
 * Runs the Start, Update and FixedUpdate passes over lists of behaviours, and frees objects and
 * behaviours queued for destruction. A behaviour stores its own index in each list, with -1 for
 * absent, so removal just nulls its slot and nothing moves under a running loop. RunPendingStarts
 * feeds started behaviours into the two update lists, and the holes are squeezed out once a pass
 * or FlushDestroyed has finished its loop.
 */
#include "core/ObjectRegistry.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

ObjectRegistry& ObjectRegistry::Get() {
  static ObjectRegistry w;
  return w;
}

void ObjectRegistry::AddUpdate(Behaviour* b) {
  // A second add is ignored, which keeps one slot per behaviour.
  if (b->updateIndex_ >= 0 || b->noUpdate_) return;
  b->updateIndex_ = static_cast<int>(updates.size());
  updates.push_back(b);
}

void ObjectRegistry::RemoveUpdate(Behaviour* b) {
  if (b->updateIndex_ < 0) return;
  updates[static_cast<size_t>(b->updateIndex_)] = nullptr;
  b->updateIndex_ = -1;
  updatesDirty = true;
}

void ObjectRegistry::AddFixed(Behaviour* b) {
  if (b->fixedIndex_ >= 0 || b->noFixedUpdate_) return;
  b->fixedIndex_ = static_cast<int>(fixedUpdates.size());
  fixedUpdates.push_back(b);
}

void ObjectRegistry::RemoveFixed(Behaviour* b) {
  if (b->fixedIndex_ < 0) return;
  fixedUpdates[static_cast<size_t>(b->fixedIndex_)] = nullptr;
  b->fixedIndex_ = -1;
  fixedDirty = true;
}

void ObjectRegistry::AddStart(Behaviour* b) {
  if (b->startIndex_ >= 0) return;
  b->startIndex_ = static_cast<int>(pendingStarts.size());
  pendingStarts.push_back(b);
}

void ObjectRegistry::RemoveStart(Behaviour* b) {
  if (b->startIndex_ < 0) return;
  pendingStarts[static_cast<size_t>(b->startIndex_)] = nullptr;
  b->startIndex_ = -1;
}

// Closes the gaps in order and rewrites the stored indices to match: [A, null, C] becomes [A, C],
// and C's index goes from 2 to 1.
void ObjectRegistry::CompactList(std::vector<Behaviour*>& list, bool fixed) {
  size_t out = 0;
  for (Behaviour* b : list) {
    if (!b) continue;
    (fixed ? b->fixedIndex_ : b->updateIndex_) = static_cast<int>(out);
    list[out++] = b;
  }
  list.resize(out);
}

void ObjectRegistry::RunPendingStarts() {
  // Starts may enable more behaviours; they join this pass.
  for (size_t i = 0; i < pendingStarts.size(); ++i) {
    Behaviour* b = pendingStarts[i];
    if (!b) continue;
    // The slot is given up before Start runs, so an AddStart made from inside it takes a new slot.
    pendingStarts[i] = nullptr;
    b->startIndex_ = -1;
    // A behaviour that is no longer live stays unstarted and can be queued again later.
    if (b->started_ || !b->live_) continue;
    b->started_ = true;
    b->Start();
    // Start may have switched the behaviour off, so it is checked again.
    if (b->live_) {
      AddUpdate(b);
      AddFixed(b);
    }
  }
  pendingStarts.clear();
}

void ObjectRegistry::RunUpdates() {
  const size_t n = updates.size();  // behaviours added now wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updates[i];
    if (!b) continue;
    b->Update();
    // The flag may be set by the time Update returns; AddUpdate then refuses the behaviour from
    // here on.
    if (b->noUpdate_ && b->updateIndex_ >= 0) RemoveUpdate(b);
  }
  if (updatesDirty) {
    CompactList(updates, false);
    updatesDirty = false;
  }
}

void ObjectRegistry::RunFixedUpdates() {
  const size_t n = fixedUpdates.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = fixedUpdates[i];
    if (!b) continue;
    b->FixedUpdate();
    if (b->noFixedUpdate_ && b->fixedIndex_ >= 0) RemoveFixed(b);
  }
  if (fixedDirty) {
    CompactList(fixedUpdates, true);
    fixedDirty = false;
  }
}

void ObjectRegistry::Release(GameObject* g) {
  if (!g->held_) return;
  g->held_ = false;
  std::erase(heldRoots, g);
  g->RefreshActive();
}

void ObjectRegistry::DestroyBehaviours(GameObject* g) {
  // Children first, as the engine it mirrors tears down from the leaves.
  for (Transform* c : g->transform()->children()) DestroyBehaviours(c->gameObject());
  for (auto& b : g->components()) b->RunDestroy();
}

void ObjectRegistry::FreeNow(GameObject* g) {
  // An object queued twice, or already freed along with its parent, is not in `live`; the test
  // uses the pointer without reading through it.
  if (!live.count(g)) return;
  // Switch the tree off first (OnDisable), then OnDestroy, then free it.
  if (g->activeInHierarchy()) g->PropagateActive(false);
  DestroyBehaviours(g);
  // Detach from the hierarchy.
  if (g->transform()->parent()) {
    g->transform()->Detach();
  } else if (g->scene_) {
    std::erase(g->scene_->roots_, g);
  }
  std::erase(heldRoots, g);
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* cur = stack.back();
    stack.pop_back();
    // Children are collected before `cur` is deleted, since its transform is part of it.
    for (Transform* c : cur->transform()->children()) stack.push_back(c->gameObject());
    cur->destroyed_ = true;
    if (cur->watcher_) cur->watcher_->Freed(*cur, cur->watcherIndex_);
    live.erase(cur);
    for (auto& b : cur->components_) {
      RemoveUpdate(b.get());
      RemoveFixed(b.get());
      RemoveStart(b.get());
    }
    delete cur;
  }
}

void ObjectRegistry::FlushDestroyed() {
  // Destroying may queue more (OnDestroy of a behaviour destroying another object).
  while (!destroyQueue.empty() || !destroyBehaviourQueue.empty()) {
    std::vector<Behaviour*> behaviours;
    // Swapping leaves the member queue free to take new entries during the loop; the outer loop
    // picks them up in its next round.
    behaviours.swap(destroyBehaviourQueue);
    for (Behaviour* b : behaviours) {
      GameObject* g = b->gameObject();
      if (!GameObject::IsAlive(g)) continue;
      auto& comps = g->components_;
      auto it = std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == b; });
      if (it == comps.end()) continue;
      b->RunDestroy();
      RemoveUpdate(b);
      RemoveFixed(b);
      RemoveStart(b);
      comps.erase(it);
      // Remembered look-ups hold raw pointers, which could still point to the behaviour just
      // freed.
      g->ForgetLookups();
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue);
    for (GameObject* g : objects) FreeNow(g);
  }
  if (updatesDirty) {
    CompactList(updates, false);
    updatesDirty = false;
  }
  if (fixedDirty) {
    CompactList(fixedUpdates, true);
    fixedDirty = false;
  }
}

}  // namespace engine
