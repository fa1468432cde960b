/*
 * Prepares a burst of confetti and sets it off. Doitsthing gives each child that can shatter a
 * random sprite and a blast force, and Explode later breaks those children and moves their pieces
 * out to the level's shard parent. From then on the pieces clean up after themselves, through the
 * SelfDestructShatter added to each holder. Start lines the object and its walls up with the
 * screen-edge markers.
 */
#include "pieces/ParticleEndgame.h"

#include <vector>

#include "level/GameControll.h"
#include "pieces/SelfDestructShatter.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"

using engine::Transform;

namespace {
// Pieces draw on this layer so that they fall in front of the interface.
const char* const kPieceLayer = "Canvas";
const engine::Vector2 kExplosionForce{20, 20};

// Registered as a side effect of initialising this constant, which no code here reads. Reset
// clears `instance`, so a new run does not start with a pointer from the last one.
[[maybe_unused]] const bool kReflected = engine::Reflect<ParticleEndgame>("ParticleEndgame")
                                             .Instance(&ParticleEndgame::instance)
                                             .Field("blue", &ParticleEndgame::blue)
                                             .Field("green", &ParticleEndgame::green)
                                             .Field("lightYellow", &ParticleEndgame::lightYellow)
                                             .Field("purple", &ParticleEndgame::purple)
                                             .Field("red", &ParticleEndgame::red)
                                             .Field("yellow", &ParticleEndgame::yellow)
                                             .Field("orange", &ParticleEndgame::orange)
                                             .Field("pink", &ParticleEndgame::pink)
                                             .Field("pieceDrag", &ParticleEndgame::pieceDrag)
                                             .Field("pieceGravityScale", &ParticleEndgame::pieceGravityScale)
                                             .Op("Doitsthing", &ParticleEndgame::Doitsthing)
                                             .Op("Explode", &ParticleEndgame::Explode)
                                             .Reset([] { ParticleEndgame::instance = nullptr; });
}  // namespace

// Pointers to the members, not copies, so a sprite assigned later is still the one picked.
std::array<engine::SpritePtr*, 8> ParticleEndgame::colours() {
  return {&blue, &green, &lightYellow, &purple, &red, &yellow, &orange, &pink};
}

void ParticleEndgame::Awake() { instance = this; }

void ParticleEndgame::OnDestroy() {
  // If another copy has woken since, `instance` is already that one and must stay.
  if (instance == this) instance = nullptr;
}

// The marker's world position goes in as a local one, so the two match only under a parent at the
// origin, unturned and unscaled. Without its marker an object stays where the scene put it.
void ParticleEndgame::Start() {
  if (resizingHelperT) transform()->SetLocalPosition(resizingHelperT->position());
  if (wallR && resizingHelperR) wallR->transform()->SetLocalPosition(resizingHelperR->position());
  if (wallL && resizingHelperL) wallL->transform()->SetLocalPosition(resizingHelperL->position());
}

void ParticleEndgame::Doitsthing() {
  const auto palette = colours();
  for (Transform* child : transform()->children()) {
    auto* r = child->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* shatter = child->gameObject()->GetComponent<engine::SpriteShatter>();
    if (!r || !shatter) continue;
    // Eight colours ask for Range(0, 8), whose upper end is exclusive: indexes 0 to 7. The sprite
    // is set before SetUp, so the shatter is prepared with the new colour.
    r->sprite = *palette[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
    shatter->SetUp();
    shatter->explosionForce = kExplosionForce;
  }
}

void ParticleEndgame::Explode() {
  GameControll* g = GameControll::instane;
  Transform* shards = g && g->shateredParent ? g->shateredParent->transform() : nullptr;
  // Without the layer the pieces keep the sprite's own, rather than falling back behind the board.
  const bool toCanvas = engine::SortingLayer::Exists(kPieceLayer);
  // A copy, so that shattering and moving holders can't disturb the walk.
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children) {
    auto* shatter = child->gameObject()->GetComponent<engine::SpriteShatter>();
    if (!shatter) continue;
    shatter->Shatter();
    // No child means the shatter left no holder; otherwise the first child is taken to be it.
    if (child->childCount() == 0) continue;
    engine::GameObject* holder = child->GetChild(0)->gameObject();
    holder->AddComponent<SelfDestructShatter>();
    if (auto* fade = holder->GetComponent<engine::ShardHolder>()) fade->gravityScale = pieceGravityScale;
    for (Transform* piece : holder->transform()->children()) {
      if (auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>(); r && toCanvas)
        r->sortingLayerName = kPieceLayer;
      if (auto* body = piece->gameObject()->GetComponent<engine::Rigidbody2D>()) body->SetDrag(pieceDrag);
    }
    // Moved last, keeping its place in the world, so the pieces no longer hang on the sprite that
    // threw them.
    holder->transform()->SetParent(shards, true);
  }
}
