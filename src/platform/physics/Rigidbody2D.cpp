/*
 * Keeps a body's motion settings in plain fields and mirrors them into a b2Body while state_->body
 * is set. Velocity, pose and sleep are read from the b2Body first, since Box2D changes them during
 * a step; without one, the fields and the transform hold the truth, and SweptSolver works on
 * velocity_ and state_->force directly. A change of type or drifting takes the body out of
 * PhysicsWorld and adds it again.
 */
#include "platform/physics/Rigidbody2D.h"

#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidbodyState.h"

namespace engine {
namespace {
using G = PhysicsGeometry;
bool NonZero(Vector2 v) { return v.x != 0 || v.y != 0; }
}  // namespace

// state_ is created here and not replaced in this class, so the methods use it without a null
// check.
Rigidbody2D::Rigidbody2D() : state_(std::make_unique<RigidbodyState>()) {}

Rigidbody2D::~Rigidbody2D() {
  if (state_->inWorld) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::EngineEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody2D::EngineDisable() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  if (state_->inWorld) {
    PhysicsWorld& w = PhysicsWorld::Get();
    // The type changes between removal and adding: RemoveBody still sees the old type, AddBody the
    // new one.
    w.RemoveBody(this);
    type_ = type;
    w.AddBody(this);
  } else {
    type_ = type;
  }
}

void Rigidbody2D::SetDrifting(bool on) {
  if (drifting_ == on) return;
  if (state_->inWorld) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.RemoveBody(this);
    drifting_ = on;
    w.AddBody(this);
  } else {
    drifting_ = on;
  }
}

Vector2 Rigidbody2D::velocity() const {
  if (b2Body* b = state_->body) return G::FromB2(b->GetLinearVelocity());
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (type_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  if (b2Body* b = state_->body) {
    b->SetLinearVelocity(G::ToB2(v));
  } else if (NonZero(v)) {
    // SetLinearVelocity wakes a b2Body by itself; without one the flag must be cleared here, or
    // SweptSolver would go on skipping the body.
    sleeping_ = false;
  }
}

float Rigidbody2D::angularVelocity() const {
  // Box2D turns in radians, this class in degrees: pi per second reads as 180.
  if (b2Body* b = state_->body) return b->GetAngularVelocity() * Mathf::Rad2Deg;
  return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
  if (type_ == RigidbodyType2D::Static) return;
  angularVelocity_ = w;
  if (b2Body* b = state_->body) {
    b->SetAngularVelocity(w * Mathf::Deg2Rad);
  } else if (w != 0) {
    sleeping_ = false;
  }
}

void Rigidbody2D::Sleep() {
  sleeping_ = true;
  velocity_ = {};
  angularVelocity_ = 0;
  // Drops force still waiting for a step, so it cannot push the body after it wakes.
  state_->force = {};
  if (b2Body* b = state_->body) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  sleeping_ = false;
  if (b2Body* b = state_->body) b->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
  if (b2Body* b = state_->body) return !b->IsAwake();
  return sleeping_;
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (b2Body* b = state_->body) b->SetGravityScale(s);
}

void Rigidbody2D::SetMass(float m) {
  // Written this way round to refuse NaN as well as zero and negatives; AddForce divides by mass_.
  if (!(m > 0)) return;
  mass_ = m;
  if (state_->body) PhysicsWorld::Get().UpdateMass(this);
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d < 0 ? 0 : d;
  if (b2Body* b = state_->body) b->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  if (b2Body* b = state_->body) b->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (b2Body* b = state_->body) b->SetFixedRotation(f);
}

void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  if (b2Body* b = state_->body) {
    b->SetEnabled(s);
    PhysicsWorld::Get().BodyMoved(this);
  }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic && type_ != RigidbodyType2D::Swept) return;
  if (b2Body* b = state_->body) {
    if (mode == ForceMode2D::Impulse)
      b->ApplyLinearImpulseToCenter(G::ToB2(force), true);
    else
      b->ApplyForceToCenter(G::ToB2(force), true);
    return;
  }
  // Without a b2Body an impulse acts at once: (6, 0) on mass 2 adds (3, 0) to the velocity. A
  // force is summed until SweptSolver::NextVelocity applies dt * force / mass and clears it.
  if (mode == ForceMode2D::Impulse)
    velocity_ += force / mass_;
  else
    state_->force += force;
  if (NonZero(force)) sleeping_ = false;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = state_->body;
  // Torque is not stored: without a b2Body it is lost.
  if (!b || type_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
  if (b2Body* b = state_->body) return G::FromB2(b->GetPosition());
  return transform()->position();
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = state_->body) return b->GetAngle() * Mathf::Rad2Deg;
  return transform()->rotation();
}

void Rigidbody2D::SetPosition(Vector2 p) {
  Transform& t = *transform();
  t.SetPosition(Vector3{p.x, p.y, t.position().z});
  if (b2Body* b = state_->body) {
    b->SetTransform(G::ToB2(p), b->GetAngle());
    // Records the version this move gave the transform as already followed. Without a b2Body it
    // stays old, which makes SweptSolver::FollowTransform pick up the new place.
    state_->version = t.version();
    PhysicsWorld::Get().BodyMoved(this);
  }
}

}  // namespace engine
