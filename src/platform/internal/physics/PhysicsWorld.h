#pragma once
// Engine-internal: the physics system. It owns the Box2D world, places bodies where their objects
// are, runs the fixed step (Box2D for dynamic bodies, the swept solver for balls, the trigger pass
// for still triggers) and hands contacts and trigger entries to behaviours after the step.
// Game code reaches it only through Physics2D, Rigidbody2D and the colliders.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "physics/ContactQueue.h"
#include "physics/StaticGrid.h"
#include "physics/SweptSolver.h"
#include "physics/TriggerPass.h"
#include "platform/core/Engine.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
struct ColliderState;
struct RigidbodyState;

// Collects the fixtures whose boxes meet a query box.
struct FixtureCollector final : b2QueryCallback {
  std::vector<b2Fixture*>* out = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    return true;
  }
};

// Layers are 0-31 but Box2D's filter bits are 16 wide, so pairs are filtered by our own matrix
// through Box2D's contact filter.
class PhysicsWorld final : public EngineSystem, public b2ContactListener, public b2ContactFilter {
 public:
  // Created, and registered with the engine, on first use.
  static PhysicsWorld& Get();

  b2World& world() { return *world_; }
  ContactQueue& contacts() { return contacts_; }

  // Collider life: the handle table lives from construction to destruction; the world holds
  // the collider while it is active and enabled.
  void RegisterCollider(Collider2D* c);
  void UnregisterCollider(Collider2D* c);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  // Outline, trigger flag or material changed.
  void RebuildCollider(Collider2D* c);
  // Its trigger flag changed.
  void TriggerFlagChanged(Collider2D* c);
  Collider2D* ColliderAt(uint32_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }

  // The in-world rigidbody on the collider's object or its nearest ancestor.
  static Rigidbody2D* FindBody(const Collider2D& c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  // Body type changed: take it out and put it back.
  void RebuildBody(Rigidbody2D* rb);
  // Mass of a dynamic body after its shape or mass setting changed.
  void UpdateMass(Rigidbody2D* rb);
  // The body was placed, or switched in or out of the simulation, outside the step.
  void BodyMoved(Rigidbody2D* rb);

  // Layer matrix: bit b of mask(a) is set when layers a and b collide.
  uint32_t LayerMask(int layer) const { return collide_[layer & 31]; }
  bool LayersCollide(int a, int b) const { return (collide_[a & 31] >> (b & 31)) & 1u; }
  void SetLayerMask(int layer, uint32_t mask);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  // Whether two colliders in the world may touch, by the layers they were filtered with.
  bool Collides(const Collider2D& a, const Collider2D& b) const;

  // Moves Box2D bodies to where their objects are now; queries call it too.
  void SyncTransforms();

  static ColliderState& StateOf(const Collider2D& c);
  static RigidbodyState& StateOf(const Rigidbody2D& rb);
  static ColliderRef RefOf(const Collider2D& c);
  // The collider a reference was taken from, if it is still in the world as it was then.
  Collider2D* Resolve(ColliderRef r) const;
  static Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

  const std::vector<Collider2D*>& statics() const { return statics_; }
  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
  const std::vector<Rigidbody2D*>& swept() const { return swept_; }
  const std::vector<Rigidbody2D*>& drifting() const { return drifting_; }
  // Box2D's world transform of the body a collider sits on (swept bodies: where they are now).
  b2Transform BodyTransform(const Collider2D& c) const;
  // Whether a collider in the world takes part in physics and queries now.
  static bool Simulated(const Collider2D& c);
  // On a static body or a kinematic one: the trigger pass's business (never a swept ball).
  static bool Still(const ColliderState& st);
  TriggerPass& triggers() { return triggers_; }
  // The still colliders without a rigidbody, in cells, as they stand now.
  StaticGrid& staticGrid() {
    grid_.Refresh(*this, staticsStamp_);
    return grid_;
  }
  // Whether any Box2D body of a rigidbody carries a fixture (those are not in the grid).
  bool BodiesHaveFixtures() const;

  void OnFixedStep() override;
  void OnLateFrame() override;
  void OnRunReset() override;

  // b2ContactListener: only queue, never touch the world here.
  void BeginContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  PhysicsWorld();
  void Attach(Collider2D* c, Rigidbody2D* rb);
  void Detach(Collider2D* c);
  void Rehome(GameObject* g, Rigidbody2D* rb);
  void CreateFixture(Collider2D* c, b2Body* body);
  void RefreshShape(Collider2D* c, b2Body* body);
  void Refilter(Collider2D* c);
  void WriteBack();
  void StillChanged(Collider2D* c);
  // Whether Box2D's step would move anything or has contacts to look after.
  bool Box2DHasWork();
  void NewWorld();

  b2World* world_ = nullptr;
  uint32_t collide_[32];
  uint32_t nextId_ = 0;
  std::vector<Collider2D*> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Collider2D*> statics_;    // colliders without a rigidbody, each on its own static body
  std::vector<Rigidbody2D*> bodies_;    // Box2D bodies
  std::vector<Rigidbody2D*> swept_;     // swept bodies
  std::vector<Rigidbody2D*> drifting_;  // swept bodies that meet nothing
  std::vector<Collider2D*> scratch_;
  ContactQueue contacts_;
  SweptSolver solver_;
  TriggerPass triggers_;
  StaticGrid grid_;
  uint64_t staticsStamp_ = 0;  // new whenever a still collider without a rigidbody changes
};

}  // namespace engine
