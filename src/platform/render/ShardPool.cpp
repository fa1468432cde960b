#include "platform/render/ShardPool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

struct Kept {
  GameObject* g;
  uint64_t id;
};

struct Pool {
  GameObject* root = nullptr;
  uint64_t rootId = 0;
  std::vector<Kept> pieces, holders;
  int promisedPieces = 0, promisedHolders = 0;
  int mostPieces = 0;  // the largest promise: what a holder made ahead has room for
  void (*holderSetUp)(GameObject&) = nullptr;
};

Pool& P() {
  static Pool pool;
  return pool;
}

// The root, made again when a new run or a test cleared every object.
Transform* Root() {
  Pool& p = P();
  if (!GameObject::IsAlive(p.root, p.rootId)) {
    p.pieces.clear();
    p.holders.clear();
    p.promisedPieces = p.promisedHolders = 0;  // their sprites went with the objects
    p.root = GameObject::Create("ShardPool");
    p.root->SetActive(false);
    DontDestroyOnLoad(p.root);
    p.rootId = p.root->instanceId();
  }
  return p.root->transform();
}

// A kept object that is still ours (something may have destroyed it under the root).
GameObject* Pop(std::vector<Kept>& list) {
  while (!list.empty()) {
    const Kept k = list.back();
    list.pop_back();
    if (GameObject::IsAlive(k.g, k.id) && k.g->transform()->parent() == P().root->transform()) return k.g;
  }
  return nullptr;
}

GameObject* MakePiece(Transform* parent) {
  GameObject* p = GameObject::Create("Shard", parent);
  p->SetActive(false);
  p->AddComponent<SpriteRenderer>();
  p->AddComponent<Rigidbody2D>();
  // The look-ups a break and the physics make on a piece, remembered now rather than at its first
  // break (none finds a collider: the piece has none).
  (void)p->GetComponent<SpriteRenderer>();
  (void)p->GetComponent<Rigidbody2D>();
  (void)p->GetComponent<Collider2D>();
  return p;
}

GameObject* MakeHolder(Transform* parent) {
  GameObject* h = GameObject::Create("Shards", parent);
  h->transform()->ReserveChildren(P().mostPieces);
  h->AddComponent<ShardHolder>()->SetEnabled(false);
  if (P().holderSetUp) P().holderSetUp(*h);
  return h;
}

// Free ones up to what is promised, kept under the root.
void Keep() {
  Pool& p = P();
  Transform* root = Root();
  while (static_cast<int>(p.pieces.size()) < p.promisedPieces) {
    GameObject* g = MakePiece(root);
    p.pieces.push_back({g, g->instanceId()});
  }
  while (static_cast<int>(p.holders.size()) < p.promisedHolders) {
    GameObject* h = MakeHolder(root);
    for (const auto& c : h->components()) c->SetEnabled(false);
    p.holders.push_back({h, h->instanceId()});
  }
}

void Place(GameObject& g, Transform* parent) {
  g.transform()->SetParent(parent, false);
  g.transform()->SetLocalPosition({0, 0, 0});
  g.transform()->SetLocalRotation(0);
  g.transform()->SetLocalScale(1);
  g.SetLayer(0);
}

// A free piece (or a new one) under `holder`, as fresh; the root is known to be alive.
GameObject* Fresh(Transform* holder) {
  GameObject* p = Pop(P().pieces);
  if (!p)
    p = MakePiece(holder);
  else
    Place(*p, holder);
  auto* r = p->GetComponent<SpriteRenderer>();
  if (!r) r = p->AddComponent<SpriteRenderer>();
  r->SetEnabled(true);
  r->color = Color::white();
  r->flipX = r->flipY = false;
  r->sortingLayerName = "Default";
  r->sortingOrder = 0;
  auto* rb = p->GetComponent<Rigidbody2D>();
  if (!rb) rb = p->AddComponent<Rigidbody2D>();
  // Moved by the engine's own solver: no Box2D body, and nothing to collide with.
  rb->SetBodyType(RigidbodyType2D::Swept);
  rb->SetDrifting(true);
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  rb->SetGravityScale(0);
  return p;
}
}  // namespace

GameObject* ShardPool::TakePiece(Transform* holder) {
  Root();
  return Fresh(holder);
}

void ShardPool::TakePieces(Transform* holder, int count, GameObject** out) {
  Root();
  for (int i = 0; i < count; ++i) out[i] = Fresh(holder);
}

void ShardPool::GivePiece(GameObject* piece) {
  if (!GameObject::IsAlive(piece)) return;
  Transform* root = Root();
  piece->SetActive(false);
  if (auto* r = piece->GetComponent<SpriteRenderer>()) r->sprite.reset();  // the picture may go
  piece->transform()->SetParent(root, false);
  P().pieces.push_back({piece, piece->instanceId()});
}

GameObject* ShardPool::TakeHolder(Transform* parent) {
  Root();
  GameObject* h = Pop(P().holders);
  if (!h) return MakeHolder(parent);
  Place(*h, parent);
  return h;
}

void ShardPool::GiveHolder(GameObject* holder) {
  if (!GameObject::IsAlive(holder)) return;
  Transform* root = Root();
  while (holder->transform()->childCount() > 0) GivePiece(holder->transform()->GetChild(0)->gameObject());
  for (const auto& c : holder->components()) c->SetEnabled(false);
  holder->transform()->SetParent(root, false);
  P().holders.push_back({holder, holder->instanceId()});
}

int ShardPool::freePieces() {
  Root();
  return static_cast<int>(P().pieces.size());
}

int ShardPool::freeHolders() {
  Root();
  return static_cast<int>(P().holders.size());
}

void ShardPool::Promise(int pieces) {
  if (pieces <= 0) return;
  Root();
  P().promisedPieces += pieces;
  P().promisedHolders += 1;
  P().mostPieces = std::max(P().mostPieces, pieces);
  Keep();
}

void ShardPool::Withdraw(int pieces) {
  if (pieces <= 0) return;
  Root();
  Pool& p = P();
  p.promisedPieces = std::max(0, p.promisedPieces - pieces);
  p.promisedHolders = std::max(0, p.promisedHolders - 1);
}

int ShardPool::promisedPieces() {
  Root();
  return P().promisedPieces;
}

void ShardPool::SetHolderSetUp(void (*setUp)(GameObject& holder)) { P().holderSetUp = setUp; }

}  // namespace engine
