#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Transform.h"

namespace engine {

class Behaviour;
class Scene;
struct Prefab;

// A scene object: name, tag, layer, activity, a transform and the behaviours on it.
// Objects are owned by the engine; Destroy() frees them at the end of the frame.
class GameObject {
 public:
  // A new, active object at the root of the scene being built (or the active scene),
  // or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* scene() const;
  bool destroyed() const { return destroyed_; }

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // The first behaviour that is a T. Answers, found or not, are remembered per type until the
  // object's list of behaviours changes, so only the first look-up of a type scans the list.
  template <typename T>
  T* GetComponent() const {
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_[nextLookup_] = {key, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
    return found;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  GameObject* parentObject() const {
    return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
  }
  // "a/b/c" from the top of the scenes, active objects only, like the engine it mirrors.
  static GameObject* Find(std::string_view nameOrPath);
  // Also inactive objects (the driver and tests address objects by path).
  static GameObject* FindByPath(std::string_view path, bool includeInactive = true);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // As many as FindGameObjectsWithTag finds, without building the list: cheap every step.
  static int CountGameObjectsWithTag(std::string_view tag);
  std::string Path() const;

  static bool IsAlive(const GameObject* g);
  // Unique for the whole run: a new object never takes an old one's id, even at its address.
  uint64_t instanceId() const { return id_; }
  static bool IsAlive(const GameObject* g, uint64_t instanceId) { return IsAlive(g) && g->id_ == instanceId; }

  // One watcher an object (a pool over its copies): told at once when the object becomes
  // active or inactive in the hierarchy, and when it is freed. `index` is the watcher's own.
  class Watcher {
   public:
    virtual void ActivityChanged(GameObject& g, int index, bool activeInHierarchy) = 0;
    virtual void Freed(GameObject& g, int index) = 0;

   protected:
    ~Watcher() = default;
  };
  void SetWatcher(Watcher* w, int index) {
    watcher_ = w;
    watcherIndex_ = index;
  }
  Watcher* watcher() const { return watcher_; }

 private:
  friend class Transform;
  friend class ObjectRegistry;
  friend class SceneManager;
  friend class Behaviour;
  friend GameObject* Instantiate(const Prefab&, Transform*);
  friend void DontDestroyOnLoad(GameObject*);
  void MoveToScene(Scene& s);
  explicit GameObject(std::string name);
  ~GameObject();
  void Attach(std::unique_ptr<Behaviour> c);
  void SetParentInternal(Transform* parent, bool worldPositionStays);
  int RootIndex() const;
  void SetRootIndex(int i);
  void RefreshActive();
  void PropagateActive(bool nowActive);
  bool ParentActive() const;

  void SetActiveInHierarchy(bool active);
  void ForgetLookups() const;

  // One address per type: the key of its remembered look-up.
  template <typename T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
  };
  static constexpr int kLookups = 8;

  uint64_t id_;
  Watcher* watcher_ = nullptr;
  int watcherIndex_ = -1;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool held_ = false;  // built but not yet released into the scene
  bool destroyed_ = false;
  Scene* scene_ = nullptr;  // for roots
  Transform transform_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  mutable Lookup lookups_[kLookups];
  mutable int nextLookup_ = 0;
};

// Prefabs are builders: Instantiate runs one on a fresh object, then brings it to life.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent = nullptr);
// End of frame: the object, its children and their behaviours.
void Destroy(GameObject* g);
void Destroy(Behaviour* b);
void DestroyImmediate(GameObject* g);
void DontDestroyOnLoad(GameObject* g);

}  // namespace engine
