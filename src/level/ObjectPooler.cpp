#include "level/ObjectPooler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using engine::GameObject;

void ObjectPooler::Initialize() {
  PooledObjects.clear();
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
  PooledObjects.push_back(copy);
  for (const auto& add : componentsToAdd)
    if (add) add(*copy);
  return copy;
}

GameObject* ObjectPooler::GetPooledObject() {
  for (size_t i = 0; i < PooledObjects.size(); ++i) {
    GameObject* g = PooledObjects[i];
    if (!GameObject::IsAlive(g)) {
      ForgetDeadCopies();
      return GetPooledObject();
    }
    if (!g->activeInHierarchy()) return g;
  }
  return CreateObjectInPool();
}

void ObjectPooler::DisableAllObject() {
  // Index loop: a copy's OnDisable may take another copy and grow the list.
  for (size_t i = 0; i < PooledObjects.size(); ++i) {
    GameObject* g = PooledObjects[i];
    if (GameObject::IsAlive(g) && g->activeInHierarchy()) g->SetActive(false);
  }
}

bool ObjectPooler::CheckPoolerObjectActive() {
  return std::any_of(PooledObjects.begin(), PooledObjects.end(),
                     [](GameObject* g) { return GameObject::IsAlive(g) && g->activeInHierarchy(); });
}

void ObjectPooler::ForgetDeadCopies() {
  const size_t dropped = std::erase_if(PooledObjects, [](GameObject* g) { return !GameObject::IsAlive(g); });
  engine::Log::Write(gameObject()->name() + " dropped " + std::to_string(dropped) +
                     (dropped == 1 ? " copy" : " copies") + " destroyed outside the pool");
}

namespace {
engine::Value NameOf(const GameObject* g) {
  return GameObject::IsAlive(g) ? engine::Value(g->name()) : engine::Value();
}

const bool reflected = [] {
  engine::Reflect<ObjectPooler>("ObjectPooler")
      .Getter("Parent", [](ObjectPooler* p) { return p->Parent ? NameOf(p->Parent->gameObject()) : engine::Value(); })
      .Getter("PooledObject",
              [](ObjectPooler* p) { return p->PooledObject ? engine::Value(p->PooledObject.name) : engine::Value(); })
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
      .Op("CheckPoolerObjectActive", &ObjectPooler::CheckPoolerObjectActive);
  // The two that hand back a copy answer with its name.
  engine::ClassInfo& info = *engine::Reflection::Find("ObjectPooler");
  auto copyOp = [](GameObject* (ObjectPooler::*op)()) {
    engine::ClassInfo::Op o;
    o.call = [op](engine::Behaviour* b, const std::vector<engine::Value>&, bool&) {
      return NameOf((static_cast<ObjectPooler*>(b)->*op)());
    };
    return o;
  };
  info.ops["CreateObjectInPool"] = copyOp(&ObjectPooler::CreateObjectInPool);
  info.ops["GetPooledObject"] = copyOp(&ObjectPooler::GetPooledObject);
  return true;
}();
}  // namespace
