/*
 * Checks how ObjectPooler hands out copies of a template. Initialize fills the pool with inactive
 * copies; GetPooledObject returns the earliest one not active in the hierarchy, or adds one when
 * none is free. The caller switches a copy on to take it and off to give it back, so being in use
 * is nothing but the active state, which a parent can change too. Short tests fix one rule at a
 * time, and a long pseudo-random run compares the pool with a plain walk over its list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "level/ObjectPooler.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"

using engine::GameObject;
using engine::Prefab;

namespace {

// Remembers what it saw when it woke, to tell whether a copy woke before it was configured.
class Piece : public engine::Behaviour {
 public:
  int value = 0;
  int awakes = 0;
  int enables = 0;
  // Starts at -1, which no test assigns to value, so a copy that was never enabled differs from
  // one enabled with value 0.
  int valueSeenOnEnable = -1;
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    valueSeenOnEnable = value;
  }
};

// Carries no behaviour; its presence on a copy shows which template or added component went into
// it.
class Marker : public engine::Behaviour {};

Prefab PieceTemplate(std::string name) {
  return Prefab{std::move(name), [](GameObject& g) { g.AddComponent<Piece>(); }};
}

class ObjectPoolerTest : public EngineTest {
 protected:
  ObjectPooler* MakePool(const std::string& name, Prefab tmpl = {}) {
    GameObject* g = GameObject::Create(name);
    auto* pool = g->AddComponent<ObjectPooler>();
    // The template has to be set before Initialize, which makes the first copies from it. Set
    // afterwards, it would reach only copies added by later growth.
    pool->PooledObject = std::move(tmpl);
    pool->Initialize();
    return pool;
  }
  // Counts by activeInHierarchy, the same test the pool uses, so a copy that is on under an
  // inactive parent is not in use.
  static int InUse(const ObjectPooler* pool) {
    int n = 0;
    for (GameObject* g : pool->PooledObjects) n += g->activeInHierarchy();
    return n;
  }
};

TEST_F(ObjectPoolerTest, FreshPoolHoldsTenFreeCopiesAndGrowsByOneWhenAllAreTaken) {
  ObjectPooler* pool = MakePool("squarePooler", PieceTemplate("square"));
  ASSERT_EQ(pool->PooledObjects.size(), 10u);
  for (GameObject* g : pool->PooledObjects) {
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform()->parent(), pool->transform());
  }
  std::vector<GameObject*> taken;
  // The first ten takes use up the fresh copies and the eleventh makes the pool grow by one. A
  // copy comes back inactive and stays free until SetActive(true), so without that call the next
  // take would return the same one.
  for (int i = 0; i < 11; ++i) {
    GameObject* g = pool->GetPooledObject();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->activeInHierarchy()) << "take " << i;
    EXPECT_EQ(std::count(taken.begin(), taken.end(), g), 0) << "take " << i << " handed out a copy in use";
    g->SetActive(true);
    taken.push_back(g);
  }
  EXPECT_EQ(pool->PooledObjects.size(), 11u);
  EXPECT_EQ(taken, pool->PooledObjects);  // creation order
  EXPECT_EQ(pool->transform()->childCount(), 11);
}

TEST_F(ObjectPoolerTest, EarliestFreeCopyIsReturnedAgain) {
  ObjectPooler* pool = MakePool("ballPooler", PieceTemplate("ball"));
  std::vector<GameObject*> taken;
  for (int i = 0; i < 4; ++i) {
    taken.push_back(pool->GetPooledObject());
    taken.back()->SetActive(true);
  }
  // Copy 2 is freed and taken first, but it is not switched on again. Once copy 1 is free as well,
  // the lower index wins, so the order of the list decides and not the order of returning.
  taken[2]->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(), taken[2]);
  taken[1]->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(), taken[1]);
  EXPECT_EQ(pool->PooledObjects.size(), 10u);
}

// Without a template a copy is an empty object with no components, named after the pool's object,
// so a pool with nothing configured still hands out something usable.
TEST_F(ObjectPoolerTest, PoolWithoutTemplateMakesEmptyCopiesNamedAfterItsObject) {
  ObjectPooler* pool = MakePool("squarePooler");
  for (GameObject* g : pool->PooledObjects) {
    EXPECT_EQ(g->name(), "squarePooler PooledObject");
    EXPECT_TRUE(g->components().empty());
  }
}

// With the pool object off, no child can be active in the hierarchy, even after SetActive(true) on
// it. The first copy therefore stays free, is given out again and again, and the pool never grows.
// A caller that needs distinct copies must have the pool active.
TEST_F(ObjectPoolerTest, InactivePoolTreatsEveryCopyAsFreeAndAlwaysGivesTheFirst) {
  ObjectPooler* pool = MakePool("brokenPooler", PieceTemplate("broken"));
  pool->gameObject()->SetActive(false);
  GameObject* first = pool->GetPooledObject();
  EXPECT_EQ(first, pool->PooledObjects.front());
  first->SetActive(true);
  EXPECT_FALSE(first->activeInHierarchy()) << "shows nothing while the pool object is off";
  EXPECT_EQ(pool->GetPooledObject(), first);
  EXPECT_EQ(pool->PooledObjects.size(), 10u);
  EXPECT_FALSE(pool->CheckPoolerObjectActive());
}

TEST_F(ObjectPoolerTest, ChangingTheTemplateAffectsOnlyLaterCopies) {
  ObjectPooler* pool = MakePool("ballPooler", PieceTemplate("ballM"));
  pool->PooledObject = Prefab{"ballL", [](GameObject& g) {
                                g.AddComponent<Piece>();
                                g.AddComponent<Marker>();
                              }};
  // Ten takes hand out the ballM copies made at the start; the eleventh finds none free and makes
  // a ballL. Existing copies are not rebuilt, so one pool can hold both kinds.
  for (int i = 0; i < 11; ++i) pool->GetPooledObject()->SetActive(true);
  ASSERT_EQ(pool->PooledObjects.size(), 11u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pool->PooledObjects[i]->name(), "ballM");
    EXPECT_EQ(pool->PooledObjects[i]->GetComponent<Marker>(), nullptr);
  }
  EXPECT_EQ(pool->PooledObjects[10]->name(), "ballL");
  EXPECT_NE(pool->PooledObjects[10]->GetComponent<Marker>(), nullptr);
}

// A block reads its number when it becomes active, so a copy must not wake in the pool.
TEST_F(ObjectPoolerTest, CopiesWakeOnlyWhenTakenAndActivatedAfterBeingConfigured) {
  ObjectPooler* pool = MakePool("squarePooler", PieceTemplate("square"));
  for (GameObject* g : pool->PooledObjects) {
    EXPECT_EQ(g->GetComponent<Piece>()->awakes, 0);
    EXPECT_EQ(g->GetComponent<Piece>()->enables, 0);
  }
  GameObject* g = pool->GetPooledObject();
  auto* piece = g->GetComponent<Piece>();
  // The value is set between taking and activating, the order callers must keep: OnEnable then
  // sees 7. On reuse Awake does not run again but OnEnable does, so anything that varies with each
  // use belongs in OnEnable.
  piece->value = 7;
  g->SetActive(true);
  EXPECT_EQ(piece->awakes, 1);
  EXPECT_EQ(piece->valueSeenOnEnable, 7);
  g->SetActive(false);
  piece->value = 3;
  EXPECT_EQ(pool->GetPooledObject(), g);
  g->SetActive(true);
  EXPECT_EQ(piece->awakes, 1);
  EXPECT_EQ(piece->enables, 2);
  EXPECT_EQ(piece->valueSeenOnEnable, 3);
}

TEST_F(ObjectPoolerTest, CopiesGoUnderParentAndGetTheAddedComponents) {
  GameObject* holder = GameObject::Create("holder");
  GameObject* g = GameObject::Create("effectStartPooler");
  auto* pool = g->AddComponent<ObjectPooler>();
  // Parent and PoolLength are read while Initialize makes the copies, so both are set before it.
  // With Parent set, the copies hang under holder and the pool's own object stays childless.
  pool->Parent = holder->transform();
  pool->PoolLength = 3;
  pool->Initialize({[](GameObject& c) { c.AddComponent<Marker>(); }});
  ASSERT_EQ(pool->PooledObjects.size(), 3u);
  EXPECT_EQ(holder->transform()->childCount(), 3);
  EXPECT_EQ(g->transform()->childCount(), 0);
  for (GameObject* c : pool->PooledObjects) {
    EXPECT_NE(c->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(c->name(), "effectStartPooler PooledObject");
  }
  // Grown copies get them too.
  for (int i = 0; i < 4; ++i) pool->GetPooledObject()->SetActive(true);
  // Four takes from a pool of three force one growth, and the last copy shows that the added
  // components and the chosen parent are remembered for it.
  EXPECT_NE(pool->PooledObjects.back()->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(holder->transform()->childCount(), 4);
}

TEST_F(ObjectPoolerTest, DisableAllObjectFreesEveryCopyInUse) {
  ObjectPooler* pool = MakePool("xoayPooler", PieceTemplate("xoay"));
  for (int i = 0; i < 12; ++i) pool->GetPooledObject()->SetActive(true);
  EXPECT_TRUE(pool->CheckPoolerObjectActive());
  pool->DisableAllObject();
  EXPECT_EQ(InUse(pool), 0);
  EXPECT_FALSE(pool->CheckPoolerObjectActive());
  EXPECT_EQ(pool->PooledObjects.size(), 12u);
}

TEST_F(ObjectPoolerTest, CopyDestroyedBehindThePoolsBackIsDroppedNotHandedOut) {
  ObjectPooler* pool = MakePool("squarePooler", PieceTemplate("square"));
  GameObject* doomed = pool->PooledObjects[0];
  engine::Destroy(doomed);
  // Destroy works at the end of a frame, so one frame has to pass before the pool can meet the
  // dead copy. It then drops that entry and returns the next free copy: 10 - 1 = 9, with no growth
  // to make up for it.
  Frames(1);
  GameObject* g = pool->GetPooledObject();
  ASSERT_TRUE(GameObject::IsAlive(g));
  EXPECT_EQ(pool->PooledObjects.size(), 9u);
  EXPECT_TRUE(engine::Log::Contains("squarePooler dropped 1 copy destroyed outside the pool"));
}

// The pool keeps track of its copies instead of walking them: over a long run of takes,
// returns, destroys, whole-pool switches and copies switched off through a parent, it must
// hand out exactly what a walk from the start of the list would.
TEST_F(ObjectPoolerTest, TakingACopyMatchesAWalkFromTheStartOfTheList) {
  GameObject* holder = GameObject::Create("holder");
  GameObject* g = GameObject::Create("ballPooler");
  auto* pool = g->AddComponent<ObjectPooler>();
  pool->PooledObject = PieceTemplate("ball");
  pool->PoolLength = 6;
  pool->Initialize();
  // A reference, so drops and growth inside the pool show here at once; dead must be kept in step
  // with it by index.
  std::vector<GameObject*>& list = pool->PooledObjects;
  // Destroyed copies by their place in the list: a freed address may come back as a new copy.
  std::vector<bool> dead(list.size(), false);
  // The fixed seed makes a run repeatable, so a failing step number can be reached again.
  uint32_t r = 7;
  auto next = [&](uint32_t n) {
    r = r * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after short cycles, so eight of them are shifted
    // out before the remainder is taken.
    return (r >> 8) % n;
  };
  for (int step = 0; step < 600; ++step) {
    const size_t i = next(static_cast<uint32_t>(list.size()));
    // This may be a destroyed copy still in the list, so the cases below look at dead[i] before
    // they use it.
    GameObject* some = list[i];
    // Out of eight equal draws, three take a copy, two return one, one may destroy, one switches
    // the pool and one moves a copy and switches holder.
    switch (next(8)) {
      case 0:
      case 1:
      case 2: {
        // The walk: a destroyed copy met before any free one drops every destroyed copy.
        std::vector<GameObject*> after;
        // For a list of active, destroyed, free, the walk meets the destroyed copy first: it is
        // dropped, and the free one is expected. For free, destroyed, it stops at once and the
        // destroyed entry stays in the list.
        bool drop = false;
        for (size_t k = 0; k < list.size(); ++k) {
          if (dead[k]) {
            drop = true;
            break;
          }
          if (!list[k]->activeInHierarchy()) break;
        }
        for (size_t k = 0; k < list.size(); ++k)
          if (!drop || !dead[k]) after.push_back(list[k]);
        GameObject* expected = nullptr;
        // Without a drop the walk stops at a free copy before any destroyed one.
        for (GameObject* c : after)
          if (!c->activeInHierarchy()) {
            expected = c;
            break;
          }
        GameObject* got = pool->GetPooledObject();
        if (expected) {
          ASSERT_EQ(got, expected) << "step " << step;
          ASSERT_EQ(list, after) << "step " << step;
        } else {
          // No copy was free, so the pool must have added exactly one at the end and left the
          // entries before it in place.
          ASSERT_EQ(list.size(), after.size() + 1) << "step " << step;
          ASSERT_TRUE(std::equal(after.begin(), after.end(), list.begin())) << "step " << step;
          ASSERT_EQ(got, list.back()) << "step " << step;
        }
        // A drop removes every destroyed entry, so the flags start afresh at the shortened length.
        // The resize afterwards adds an unset flag for a copy the pool has just made.
        if (drop) dead.assign(after.size(), false);
        dead.resize(list.size(), false);
        // If the pool or holder is off, the copy remains free in spite of this call, and a later
        // take may return it again.
        got->SetActive(true);
        break;
      }
      case 3:
      case 4:
        if (!dead[i]) some->SetActive(false);
        break;
      case 5:
        // The second draw keeps destruction rare, at most one step in 32. The pointer stays in the
        // list until a take drops it, and the flag records that it must not be used.
        if (!dead[i] && next(4) == 0) {
          engine::DestroyImmediate(some);
          dead[i] = true;
        }
        break;
      case 6:
        g->SetActive(!g->activeSelf());  // every copy free while the pool is off
        break;
      default:
        // Copies moved under another parent and that parent switched: free in the hierarchy.
        if (!dead[i]) some->transform()->SetParent(holder->transform(), false);
        holder->SetActive(!holder->activeSelf());
        break;
    }
  }
}

// Copies may outlive their pool, and the list may be changed from outside it.
TEST_F(ObjectPoolerTest, CopiesOutliveTheirPoolAndAListChangedOutsideIsFollowed) {
  GameObject* holder = GameObject::Create("holder");
  GameObject* g = GameObject::Create("effectStartPooler");
  auto* pool = g->AddComponent<ObjectPooler>();
  pool->Parent = holder->transform();
  pool->PoolLength = 3;
  pool->Initialize();
  // A copy of the pointers, which stays valid when the pool and its own list are gone.
  std::vector<GameObject*> copies = pool->PooledObjects;
  pool->PooledObjects.erase(pool->PooledObjects.begin());  // the first one no longer belongs
  // After the erase this copy is first in the list and in use, so the next free one is copies[2].
  // It is also the one that makes CheckPoolerObjectActive true.
  copies[1]->SetActive(true);
  EXPECT_EQ(pool->GetPooledObject(), copies[2]);
  EXPECT_TRUE(pool->CheckPoolerObjectActive());
  // The copies hang under holder, not under the pool's object, so they stay alive when it is
  // destroyed. Switching them afterwards must not reach into the pool that is gone.
  engine::DestroyImmediate(g);
  for (GameObject* c : copies) c->SetActive(!c->activeSelf());  // ASan: nobody hears it
  engine::DestroyImmediate(holder);
}

}  // namespace
