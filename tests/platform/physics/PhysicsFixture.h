/*
 * Common ground for the physics tests: a behaviour that records contacts, and a fixture that
 * builds bodies and advances time. A test makes objects with Box, Ball or Walls, moves the world
 * on with Steps, then reads what each Recorder noted. Objects must be made after SetUp, which
 * resets the engine and loads an empty scene. A test may also hang a function on a Recorder to act
 * in the middle of event delivery.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

// Writes down every contact and trigger entry its object hears; a test can hook in to act.
struct Recorder : engine::Behaviour {
  // Holds copies, not the collision itself, so a test can read it after the other object has been
  // destroyed.
  struct Hit {
    std::string other;
    engine::Vector2 normal, point, relativeVelocity;
    engine::Vector2 ownVelocity;  // of this object's body, read inside the handler
    engine::Vector2 ownPosition;
    float time = 0;
  };
  std::vector<Hit> hits;
  std::vector<std::string> triggers;
  std::function<void(const engine::Collision2D&)> onCollision;
  std::function<void(engine::Collider2D*)> onTrigger;

  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    Hit h;
    h.other = c.gameObject->name();
    h.normal = c.normal();
    h.point = c.point();
    h.relativeVelocity = c.relativeVelocity;
    // The collision's gameObject is the object that was met, while its "other" members belong to
    // this side. A plain Box has no rigidbody, so the pointer may be null and ownVelocity then
    // keeps its default.
    if (c.otherRigidbody) h.ownVelocity = c.otherRigidbody->velocity();
    h.ownPosition = transform()->position();
    h.time = engine::Time::fixedTime;
    hits.push_back(h);
    // Called after the hit is stored, so the record is complete even if the hook switches off or
    // destroys this object.
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    triggers.push_back(other->gameObject()->name());
    if (onTrigger) onTrigger(other);
  }
  int HitsFrom(const std::string& name) const {
    int n = 0;
    for (auto& h : hits) n += h.other == name;
    return n;
  }
  int TriggersFrom(const std::string& name) const {
    int n = 0;
    for (auto& t : triggers) n += t == name;
    return n;
  }
};

// A clean run with one empty scene; frames of exactly one fixed step.
class PhysicsTest : public ::testing::Test {
 protected:
  // The log is cleared after the reset, so messages from the reset don't count for the test. Some
  // tests call SetUp and TearDown again in a loop, so both must stand being repeated.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    engine::Log::Clear();
    engine::SceneManager::Register(0, "Physics", [] {});
    engine::SceneManager::LoadScene(0);
  }
  void TearDown() override { engine::Engine::ResetRun(); }

  static void Steps(int n) {
    // Each frame is as long as one fixed step. The gravity test expects 9.81 units/s after 50
    // steps, so 50 steps make one second.
    for (int i = 0; i < n; ++i) engine::Engine::Step(engine::Time::fixedDeltaTime);
  }

  // A static box (no rigidbody): a wall, a block, or with `trigger` a still trigger.
  static engine::GameObject* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                                 int layer = 0, bool trigger = false, engine::Transform* parent = nullptr) {
    auto* g = engine::GameObject::Create(name, parent);
    g->SetLayer(layer);
    // Layer and position are set before the collider is added, so it starts out in its final
    // place.
    g->transform()->SetPosition(pos);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    g->AddComponent<Recorder>();
    return g;
  }

  // A ball as the game makes it: swept body, no gravity, circle collider, bounce 1.
  static engine::GameObject* Ball(const std::string& name, engine::Vector2 pos, engine::Vector2 velocity,
                                  float radius = 0.1f, int layer = 9, engine::Transform* parent = nullptr) {
    auto* g = engine::GameObject::Create(name, parent);
    g->SetLayer(layer);
    g->transform()->SetPosition(pos);
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    // Without gravity the ball keeps its straight course until it hits something. At 25 units/s it
    // covers 0.5 in a step of 0.02 s.
    rb->SetBodyType(engine::RigidbodyType2D::Swept);
    rb->SetGravityScale(0);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetSharedMaterial(BallMaterial());
    rb->SetVelocity(velocity);
    g->AddComponent<Recorder>();
    return g;
  }

  // Makes a new material on each call, so balls don't share one.
  static std::shared_ptr<engine::PhysicsMaterial2D> BallMaterial() {
    return std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{"ball", 1.f, 0.f});
  }

  // Four walls around the rectangle [-w/2, w/2] x [-h/2, h/2], `t` thick, outside it.
  static void Walls(float w, float h, float t = 0.5f, int layer = 0) {
    // For w = 10, h = 6 and t = 0.5 the centre is at x = -5.25, so the wall spans -5.5 to -5 and
    // its inner face lies on the edge of the rectangle. The height of 7 covers the corners,
    // leaving no gap for a ball to slip through.
    Box("left", {-w / 2 - t / 2, 0}, {t, h + 2 * t}, layer);
    Box("right", {w / 2 + t / 2, 0}, {t, h + 2 * t}, layer);
    Box("bottom", {0, -h / 2 - t / 2}, {w + 2 * t, t}, layer);
    Box("top", {0, h / 2 + t / 2}, {w + 2 * t, t}, layer);
  }

  // Box and Ball both attach a Recorder, so this suits either. Body below is for objects with a
  // rigidbody, which Box doesn't add.
  static Recorder* Rec(engine::GameObject* g) { return g->GetComponent<Recorder>(); }
  static engine::Rigidbody2D* Body(engine::GameObject* g) { return g->GetComponent<engine::Rigidbody2D>(); }
  static engine::Vector2 Pos(engine::GameObject* g) { return g->transform()->position(); }
};
