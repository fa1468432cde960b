/*
 * Maps class names to their descriptions and C++ types to names, so a behaviour can be looked up
 * from either side. Lookups by type go through the name to the one stored ClassInfo, and the scene
 * search relies on that by comparing addresses.
 */
#include "platform/core/Reflection.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {
struct Registry {
  // A std::map does not move its entries, so pointers to a ClassInfo stay valid as more classes
  // are registered.
  std::map<std::string, ClassInfo> byName;
  std::unordered_map<std::type_index, std::string> byType;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

ClassInfo& Reflection::Register(const std::string& name, std::type_index type) {
  auto& r = R();
  // Registering a name again returns the existing entry to be filled further, not a fresh one.
  ClassInfo& info = r.byName[name];
  info.name = name;
  r.byType.insert_or_assign(type, name);
  return info;
}

ClassInfo* Reflection::Find(const std::string& name) {
  auto& r = R();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

ClassInfo* Reflection::Of(const Behaviour* b) {
  if (!b) return nullptr;
  auto& r = R();
  // typeid gives the object's actual class, so an unregistered subclass of a registered class
  // yields null.
  auto it = r.byType.find(std::type_index(typeid(*b)));
  return it == r.byType.end() ? nullptr : Find(it->second);
}

const std::map<std::string, ClassInfo>& Reflection::All() { return R().byName; }

namespace {
// Depth first, an object's own components before its children. Inactive objects count; a destroyed
// one is skipped with its subtree.
Behaviour* FirstIn(const GameObject* g, const ClassInfo& cls) {
  if (g->destroyed()) return nullptr;
  for (const auto& c : g->components())
    if (Reflection::Of(c.get()) == &cls) return c.get();
  for (const Transform* child : g->transform()->children())
    if (Behaviour* b = FirstIn(child->gameObject(), cls)) return b;
  return nullptr;
}
}  // namespace

Behaviour* Reflection::FirstLive(const ClassInfo& cls) {
  for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
    for (const GameObject* root : s->GetRootGameObjects())
      if (Behaviour* b = FirstIn(root, cls)) return b;
  return nullptr;
}

Behaviour* Reflection::Resolve(const ClassInfo& cls) {
  // A class with its own instance function is answered by that alone; even a null from it does not
  // start a scene search.
  return cls.instance ? cls.instance() : FirstLive(cls);
}

}  // namespace engine
