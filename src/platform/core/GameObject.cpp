/*
 * Builds the object tree and keeps each object's effective activity in step with its own switch,
 * its parent, and whether it is held or destroyed. A root is listed in its scene and keeps scene_,
 * while a child is listed in its parent's transform and has no scene_ of its own. Changes of
 * switch or parent go through RefreshActive, which calls PropagateActive to wake or disable
 * components down the tree. Searches walk the roots of the active scene, then those of the
 * keep-alive scene. ObjectRegistry holds the live set, the held roots and the destroy queues
 * shared by creation and removal.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "core/ObjectRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

GameObject::GameObject(std::string name) : id_(g_nextId++), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto& w = ObjectRegistry::Get();
  auto* g = new GameObject(std::move(name));
  w.live.insert(g);
  if (parent) {
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
    g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    Scene& s = SceneManager::GetActiveScene();
    g->scene_ = &s;
    s.roots_.push_back(g);
    // While a scene build holds new roots, they start inactive, so components attached to them do
    // not wake yet.
    if (w.holdNewRoots > 0) {
      g->held_ = true;
      w.heldRoots.push_back(g);
    }
    g->activeInHierarchy_ = !g->held_;
  }
  return g;
}

bool GameObject::IsAlive(const GameObject* g) {
  // The address is looked up before the object is read, so a pointer that has left the live set is
  // not dereferenced.
  return g && ObjectRegistry::Get().live.count(g) && !g->destroyed_;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parentObject()) g = g->parentObject();
  return g->scene_;
}

bool GameObject::ParentActive() const {
  // A held object acts as if its parent were inactive, whatever its own switch says.
  if (held_) return false;
  GameObject* p = parentObject();
  return p ? p->activeInHierarchy_ : true;
}

void GameObject::Attach(std::unique_ptr<Behaviour> c) {
  ObjectRegistry::BusyScope busy;
  Behaviour* b = c.get();
  b->gameObject_ = this;
  components_.push_back(std::move(c));
  // Done before Awake, so a GetComponent call made there does not get an answer remembered from
  // before this component was added.
  ForgetLookups();
  if (activeInHierarchy_) {
    b->RunAwake();
    // Checked again because Awake may have switched the object off, or disabled or destroyed the
    // component. On an inactive object both calls wait for PropagateActive.
    if (activeInHierarchy_ && b->enabled_ && !b->destroyed_) b->RunEnable();
  }
}

void GameObject::ForgetLookups() const {
  for (Lookup& l : lookups_) l = {};
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  ObjectRegistry::BusyScope busy;
  bool now = activeSelf_ && ParentActive() && !destroyed_;
  // Switching an object under an inactive parent changes activeSelf_ but not the effective state,
  // so no callbacks run.
  if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::SetActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  if (watcher_) watcher_->ActivityChanged(*this, watcherIndex_, active);
}

void GameObject::PropagateActive(bool nowActive) {
  SetActiveInHierarchy(nowActive);
  // Behaviours may add components or children, or switch objects, while being told.
  for (size_t i = 0; i < components_.size(); ++i) {
    Behaviour* b = components_[i].get();
    if (b->destroyed_) continue;
    if (nowActive) {
      // A callback switched the object back, and that nested call has already told the components,
      // so this outdated pass stops.
      if (!activeInHierarchy_) break;
      if (!b->awoken_) b->RunAwake();
      if (activeInHierarchy_ && b->enabled_ && !b->live_) b->RunEnable();
    } else {
      if (activeInHierarchy_) break;
      if (b->live_) b->RunDisable();
    }
  }
  if (activeInHierarchy_ != nowActive) return;
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    GameObject* c = transform_.children_[i]->gameObject_;
    bool want = nowActive && c->activeSelf_ && !c->destroyed_;
    // A child already in the wanted state is skipped with its whole subtree. For example, when a
    // parent turns on, a child whose own switch is off stays as it is.
    if (c->activeInHierarchy_ != want) c->PropagateActive(want);
    if (activeInHierarchy_ != nowActive) return;
  }
}

void GameObject::SetParentInternal(Transform* parent, bool worldPositionStays) {
  if (parent == transform_.parent_) return;
  // Refused before anything is changed, since a cycle would make the walks up to the root endless.
  if (parent && parent->IsChildOf(&transform_)) {
    Log::Write("Cannot parent " + name_ + " under its own child");
    return;
  }
  // Where it stands now matters only if it is to stay there (the pools' moves skip the walk).
  Vector3 worldPos{}, worldScale{};
  float worldRot = 0;
  if (worldPositionStays) {
    worldPos = transform_.position();
    worldRot = transform_.rotation();
    worldScale = transform_.lossyScale();
  }
  if (transform_.parent_) {
    transform_.Detach();
  } else if (scene_) {
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  Scene* oldScene = scene_;
  scene_ = nullptr;
  if (parent) {
    transform_.MarkChainStale();
    transform_.parent_ = parent;
    parent->children_.push_back(&transform_);
  } else {
    // A former child has no scene_, so it joins the active scene even if its old root stood in
    // another one.
    scene_ = oldScene ? oldScene : &SceneManager::GetActiveScene();
    scene_->roots_.push_back(this);
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    // Local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. A parent axis
    // of 0 cannot be divided by, so the world value is kept.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale(
        Vector3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  } else {
    transform_.Touch();
  }
  // Comes last, so components woken or disabled by the move see the new parent and the final
  // placement.
  RefreshActive();
}

int GameObject::RootIndex() const {
  if (!scene_) return 0;
  auto& r = scene_->roots_;
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int i) {
  if (!scene_) return;
  auto& r = scene_->roots_;
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  // Clamped after the removal: with three roots two remain, so an index of 5 becomes 2 and puts
  // the object last.
  i = std::clamp(i, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + i, this);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* g = parentObject(); g; g = g->parentObject()) p = g->name_ + "/" + p;
  return p;
}

namespace {
// Visits roots until f returns true, which ends the search in both scenes.
template <typename F>
void ForEachRoot(F&& f) {
  for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
    for (GameObject* g : s->GetRootGameObjects())
      if (!g->destroyed() && f(g)) return;
}
template <typename F>
bool Walk(GameObject* g, bool includeInactive, F&& f) {
  // An inactive object cuts off its whole subtree, as nothing below it can be active in the
  // hierarchy.
  if (g->destroyed() || (!includeInactive && !g->activeInHierarchy())) return false;
  if (f(g)) return true;
  for (Transform* c : g->transform()->children())
    if (Walk(c->gameObject(), includeInactive, f)) return true;
  return false;
}
}  // namespace

GameObject* GameObject::FindByPath(std::string_view path, bool includeInactive) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // "/UI/Panel" gives the head "UI", matched against root names, and "Panel" is left for
  // Transform::Find. If that fails, the search goes on to other roots of the same name.
  std::string_view head = path.substr(0, slash);
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* r) {
    if (r->name() != head || (!includeInactive && !r->activeInHierarchy())) return false;
    if (slash == std::string_view::npos) {
      found = r;
      return true;
    }
    Transform* t = r->transform()->Find(path.substr(slash + 1));
    if (t && (includeInactive || t->gameObject()->activeInHierarchy()) && !t->gameObject()->destroyed()) {
      found = t->gameObject();
      return true;
    }
    return false;
  });
  return found;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath, false);
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* r) {
    return Walk(r, false, [&](GameObject* g) {
      if (g->name() == nameOrPath) found = g;
      return found != nullptr;
    });
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* r) {
    return Walk(r, false, [&](GameObject* g) {
      if (g->tag() == tag) found = g;
      return found != nullptr;
    });
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachRoot([&](GameObject* r) {
    Walk(r, false, [&](GameObject* g) {
      if (g->tag() == tag) out.push_back(g);
      // Returning false keeps the walk going, so all matches are collected and not just the first.
      return false;
    });
    return false;
  });
  return out;
}

int GameObject::CountGameObjectsWithTag(std::string_view tag) {
  int count = 0;
  ForEachRoot([&](GameObject* r) {
    Walk(r, false, [&](GameObject* g) {
      count += g->tag() == tag;
      return false;
    });
    return false;
  });
  return count;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  auto& w = ObjectRegistry::Get();
  GameObject* g = GameObject::Create(prefab.name.empty() ? "GameObject" : prefab.name);
  // Build inactive so nothing wakes before the whole tree exists.
  if (!g->held_) {
    // Held through the build, so a SetActive call made there cannot wake the half-built tree.
    g->held_ = true;
    g->SetActiveInHierarchy(false);
  } else {
    // Create has already held and listed this root. It comes off the list during the build and
    // goes back below only if it stays a root.
    std::erase(w.heldRoots, g);
  }
  if (prefab.build) prefab.build(*g);
  // Still held here, so joining an active parent does not wake it. Its local placement is kept
  // relative to the new parent.
  if (parent) g->SetParentInternal(parent, false);
  if (w.holdNewRoots > 0 && !parent) {
    w.heldRoots.push_back(g);  // the scene build releases it
  } else {
    w.Release(g);
  }
  return g;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent) {
  GameObject* g = Instantiate(prefab, parent);
  // Applied after the other overload returns, so code that ran during instantiation saw the
  // prefab's own placement.
  g->transform()->SetPosition(position);
  return g;
}

void Destroy(GameObject* g) {
  if (!GameObject::IsAlive(g)) return;
  auto& w = ObjectRegistry::Get();
  // Called from outside any frame or scope (a test's or a front end's own set-up), the call is
  // a frame scope of its own.
  if (!w.deferring()) {
    DestroyImmediate(g);
    return;
  }
  // Asking twice queues the object once. Until the queue is flushed it still counts as alive and
  // keeps its active state.
  if (std::find(w.destroyQueue.begin(), w.destroyQueue.end(), g) == w.destroyQueue.end())
    w.destroyQueue.push_back(g);
}

void Destroy(Behaviour* b) {
  if (!b) return;
  auto& w = ObjectRegistry::Get();
  w.destroyBehaviourQueue.push_back(b);
  // With no frame or scope open, nothing later would flush the queue, so it is done at once.
  if (!w.deferring()) w.FlushDestroyed();
}

void DestroyImmediate(GameObject* g) {
  if (!GameObject::IsAlive(g)) return;
  ObjectRegistry::Get().FreeNow(g);
}

void DontDestroyOnLoad(GameObject* g) {
  if (!GameObject::IsAlive(g)) return;
  while (g->parentObject()) g = g->parentObject();
  // The root is what moves, because scene membership is kept there; the whole tree follows it.
  Scene& keep = SceneManager::DontDestroyOnLoadScene();
  if (g->scene() == &keep) return;
  g->MoveToScene(keep);
}

void GameObject::MoveToScene(Scene& s) {
  // Changes just the root lists and scene_, so no activity callbacks run.
  if (scene_) std::erase(scene_->roots_, this);
  scene_ = &s;
  s.roots_.push_back(this);
}

}  // namespace engine
