/*
 * Keeps a list of touching pairs found by triggers on non-dynamic bodies and hands it to the
 * contact queue on each Run. Changed, Left and Invalidate note what happened since the last Run;
 * Run then rebuilds pairs_ with FullPass, patches it with Recheck, or reuses it as it stands. Both
 * passes gather into found_ through Push and reduce it to one entry per key, so pairs_ stays
 * sorted by key and free of duplicates, which the merge in Recheck relies on.
 */
#include "physics/TriggerPass.h"

#include <algorithm>

#include "physics/ColliderState.h"
#include "physics/ContactQueue.h"
#include "physics/PhysicsGeometry.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidbodyState.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
uint32_t High(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t Low(uint64_t key) { return static_cast<uint32_t>(key); }
}  // namespace

TriggerPass::TriggerPass() {
  pairs_.reserve(256);
  found_.reserve(256);
  candidates_.reserve(64);
  changed_.reserve(256);
  gone_.reserve(256);
}

// changedIndex is the collider's slot in changed_, negative while it is not listed, so repeated
// calls between two Runs list it once.
void TriggerPass::Changed(Collider2D& c) {
  ++version_;
  ColliderState& st = PhysicsWorld::StateOf(c);
  if (st.changedIndex >= 0) return;
  st.changedIndex = static_cast<int>(changed_.size());
  changed_.push_back(&c);
}

// Swap with the last entry and pop, so no search is needed: from [A, B, C], forgetting A leaves
// [C, B] with C's index now 0. The index of c is reset last because c may itself be the last
// entry.
void TriggerPass::Forget(Collider2D& c) {
  ColliderState& st = PhysicsWorld::StateOf(c);
  if (st.changedIndex < 0) return;
  Collider2D* last = changed_.back();
  changed_[static_cast<size_t>(st.changedIndex)] = last;
  PhysicsWorld::StateOf(*last).changedIndex = st.changedIndex;
  changed_.pop_back();
  st.changedIndex = -1;
}

// Takes c off changed_ so Recheck does not search for it, and keeps the id to void its pairs.
// Those pairs stay in pairs_ until the next Run, where Recheck drops them by key without following
// their pointers.
void TriggerPass::Left(Collider2D& c, uint32_t id) {
  ++version_;
  Forget(c);
  gone_.push_back(id);
}

void TriggerPass::Invalidate() {
  ++version_;
  all_ = true;
}

// The fixture test must come before the body tests, which go through the fixture.
bool TriggerPass::Searches(const Collider2D& trigger) {
  const ColliderState& st = PhysicsWorld::StateOf(trigger);
  return trigger.isTrigger() && st.fixture && st.fixture->GetBody()->IsEnabled() &&
         st.fixture->GetBody()->GetType() != b2_dynamicBody;
}

uint64_t TriggerPass::Rank(const Collider2D& trigger) {
  // Statics first, in list order, then the colliders of each body in body order: as FullPass visits.
  const ColliderState& st = PhysicsWorld::StateOf(trigger);
  // A static at index 5 ranks 5. The third collider (index 2) of body 1 ranks 2^62 + 2^31 + 2,
  // above the statics; indexes must be non-negative and below 2^31 to keep the fields apart.
  if (!st.rb) return static_cast<uint64_t>(st.listIndex);
  const auto body = static_cast<uint64_t>(PhysicsWorld::StateOf(*st.rb).listIndex);
  return (1ull << 62) | (body << 31) | static_cast<uint64_t>(st.listIndex);
}

void TriggerPass::Push(Collider2D* trigger, Collider2D* other) {
  // Ids 7 and 3 give the same key whichever of the two is the trigger, which lets SortUnique spot
  // a pair found from both sides.
  uint32_t a = PhysicsWorld::StateOf(*trigger).id, b = PhysicsWorld::StateOf(*other).id;
  found_.push_back({ContactQueue::Key(std::min(a, b), std::max(a, b)), Rank(*trigger), trigger, other});
}

void TriggerPass::Visit(PhysicsWorld& world, Collider2D* trigger) {
  if (!Searches(*trigger)) return;
  ColliderState& st = PhysicsWorld::StateOf(*trigger);
  b2Body* body = st.fixture->GetBody();
  const b2Transform& xf = body->GetTransform();
  const b2Shape* shape = st.fixture->GetShape();
  candidates_.clear();
  FixtureCollector collect;
  collect.out = &candidates_;
  // The query works on bounding boxes and may return fixtures that do not touch, so each candidate
  // still needs the Overlap test below, left to the end as the costliest.
  world.world().QueryAABB(&collect, PhysicsGeometry::ExactAABB(shape, xf));
  for (b2Fixture* f : candidates_) {
    // Pairs with a dynamic body are Box2D's own; swept bodies are not in Box2D's world.
    if (f->GetBody() == body || f->GetBody()->GetType() == b2_dynamicBody) continue;
    Collider2D* other = PhysicsWorld::ColliderOf(f);
    if (!other || !world.Collides(*trigger, *other)) continue;
    if (!PhysicsGeometry::Overlap(shape, xf, f->GetShape(), f->GetBody()->GetTransform())) continue;
    Push(trigger, other);
  }
}

// The reverse of Visit: finds the triggers that would find this collider. Recheck needs it because
// a trigger that did not change does not search again itself.
void TriggerPass::VisitAsOther(PhysicsWorld& world, Collider2D* other) {
  ColliderState& st = PhysicsWorld::StateOf(*other);
  if (!st.fixture) return;
  b2Body* body = st.fixture->GetBody();
  if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) return;
  const b2Transform& xf = body->GetTransform();
  const b2Shape* shape = st.fixture->GetShape();
  candidates_.clear();
  FixtureCollector collect;
  collect.out = &candidates_;
  world.world().QueryAABB(&collect, PhysicsGeometry::ExactAABB(shape, xf));
  for (b2Fixture* f : candidates_) {
    if (f->GetBody() == body) continue;
    Collider2D* trigger = PhysicsWorld::ColliderOf(f);
    if (!trigger || !Searches(*trigger) || !world.Collides(*trigger, *other)) continue;
    // The trigger's outline first, as its own search tests it.
    if (!PhysicsGeometry::Overlap(f->GetShape(), f->GetBody()->GetTransform(), shape, xf)) continue;
    Push(trigger, other);
  }
}

void TriggerPass::SortUnique(std::vector<Found>& list) {
  // Two triggers find each other twice; the one visited first keeps the finding.
  std::sort(list.begin(), list.end(),
            [](const Found& x, const Found& y) { return x.key != y.key ? x.key < y.key : x.rank < y.rank; });
  // unique keeps the first entry of each run of equal keys, which after the sort is the one with
  // the lowest rank.
  list.erase(
      std::unique(list.begin(), list.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
      list.end());
}

void TriggerPass::FullPass(PhysicsWorld& world) {
  found_.clear();
  for (Collider2D* c : world.statics()) Visit(world, c);
  for (Rigidbody2D* rb : world.bodies()) {
    if (rb->bodyType() == RigidbodyType2D::Dynamic) continue;
    for (Collider2D* c : PhysicsWorld::StateOf(*rb).colliders) Visit(world, c);
  }
  SortUnique(found_);
  // The swap leaves the old list in found_, whose storage the next pass reuses after clearing it.
  pairs_.swap(found_);
}

void TriggerPass::Recheck(PhysicsWorld& world) {
  // Every pair of a collider that changed or left is void; the changed ones search again.
  for (Collider2D* c : changed_) gone_.push_back(PhysicsWorld::StateOf(*c).id);
  // binary_search needs the order; an id listed twice does no harm.
  std::sort(gone_.begin(), gone_.end());
  auto voided = [this](uint32_t id) { return std::binary_search(gone_.begin(), gone_.end(), id); };
  std::erase_if(pairs_, [&](const Found& p) { return voided(High(p.key)) || voided(Low(p.key)); });
  found_.clear();
  for (Collider2D* c : changed_) {
    Visit(world, c);
    VisitAsOther(world, c);
  }
  SortUnique(found_);
  const size_t kept = pairs_.size();
  pairs_.insert(pairs_.end(), found_.begin(), found_.end());
  // Both halves are sorted by key and share none: every new pair holds a changed collider, and the
  // old pairs of those were just erased. So a merge is enough, with no second removal of
  // duplicates.
  std::inplace_merge(pairs_.begin(), pairs_.begin() + static_cast<std::ptrdiff_t>(kept), pairs_.end(),
                     [](const Found& x, const Found& y) { return x.key < y.key; });
}

void TriggerPass::Run(PhysicsWorld& world) {
  if (!tracking_ || all_) {
    FullPass(world);
  } else if (version_ != seen_) {
    // When most still colliders moved (the board's advance), one search per trigger is cheaper.
    if (changed_.size() * 2 > world.statics().size())
      FullPass(world);
    else
      Recheck(world);
  }
  // Without this reset, Changed would take these colliders for listed and skip them from now on.
  for (Collider2D* c : changed_) PhysicsWorld::StateOf(*c).changedIndex = -1;
  changed_.clear();
  gone_.clear();
  all_ = false;
  seen_ = version_;
  ContactQueue& q = world.contacts();
  // Runs even when nothing changed, so a lasting contact is passed to Touching on each Run, while
  // AddTrigger is called just for pairs that were not touching before.
  for (const Found& f : pairs_) {
    q.Touching(f.key);
    if (!q.WasTouching(f.key)) q.AddTrigger(*f.trigger, *f.other);
  }
}

}  // namespace engine
