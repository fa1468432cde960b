/*
 * Pins down when the engine calls into behaviours and what becomes of objects as they are
 * switched, destroyed, copied, searched and moved. Recorder objects append to one shared list, so
 * a test can compare the order of calls across objects; the fixture empties it before each test.
 * Frames moves the engine on: checks made before it see what happens inside a call, checks after
 * it see what waits for a frame. The closing tests follow event handlers, which must go when their
 * behaviour is switched off or destroyed, or when their Subscription is dropped.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/ObjectRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

// The id is normally set after AddComponent has returned. On an active object Awake and OnEnable
// have run by then and are logged under "r", while later calls carry the new id.
class Recorder : public Behaviour {
 public:
  std::string id = "r";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Overrides nothing, so the engine can find out that it has no Update of its own.
class Quiet : public Behaviour {};

// Counts frames in a sequence, to see sequences stop with their object.
class Ticker : public Behaviour {
 public:
  int ticks = 0;
  void OnEnable() override { StartCoroutine(Tick()); }
  // The loop has no exit, so the count stops growing only when the engine ends the sequence.
  Coroutine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base SetUp, so that calls logged between tests or during that set-up do
    // not count.
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, AwakeEnableAtOnceStartBeforeFirstUpdate) {
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  // 1/60 s is less than a fixed step: no FixedUpdate yet in the first frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  GameObject::Create("a")->AddComponent<Recorder>();
  g_calls.clear();
  Frames(60);  // one second of game time: fifty 0.02 s steps
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.FixedUpdate"), 50);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 60);
  // With no game time passing, no fixed step ever fills up, but frames still go by and Update
  // keeps its one call in each.
  Time::timeScale = 0;
  g_calls.clear();
  Frames(30);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.FixedUpdate"), 0);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 30);
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  // Nothing is logged for a behaviour added to an inactive object, however many frames pass. Awake
  // and OnEnable then run inside SetActive(true), before the next frame.
  auto* r = g->AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(g_calls.empty());
  g->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  EXPECT_EQ(g_calls.back(), "r.Update");
  g->SetActive(false);
  g->SetActive(true);
  // Awake and Start run once in a behaviour's life; OnEnable every time.
  Frames(1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Awake"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);
  // Once for the first activation and once for the switch off and on just above.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.OnEnable"), 2);
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DeactivatingParentStopsChildrenAndTheirSequences) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  GameObject* grandchild = GameObject::Create("grandchild", child->transform());
  auto* t1 = child->AddComponent<Ticker>();
  auto* t2 = grandchild->AddComponent<Ticker>();
  Frames(3);
  int before1 = t1->ticks, before2 = t2->ticks;
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // activeSelf is the object's own flag and is untouched by the parent; activeInHierarchy also
  // takes the ancestors into account.
  EXPECT_TRUE(child->activeSelf());
  // No frame has run since SetActive(false), so the sequences must have been ended inside that
  // call, at both depths.
  EXPECT_EQ(t1->runningCoroutines(), 0);
  EXPECT_EQ(t2->runningCoroutines(), 0);
  Frames(3);
  EXPECT_EQ(t1->ticks, before1);
  EXPECT_EQ(t2->ticks, before2);
  parent->SetActive(true);  // OnEnable starts a new sequence
  Frames(2);
  EXPECT_GT(t1->ticks, before1);
}

TEST_F(LifecycleTest, ChildSwitchedOffStaysOffWhenParentReturns) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  // Switching the parent must not write to the child's own flag, or the child would come back on
  // with it.
  child->SetActive(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrame) {
  // Calls Destroy in the middle of a frame and looks at the victim straight afterwards. Clearing
  // the pointer keeps later updates from touching an object that is gone by then.
  class Destroyer : public Behaviour {
   public:
    GameObject* victim = nullptr;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      Destroy(victim);
      // IsAlive comes first so that GetComponent is called only on an object that still exists.
      sawAliveAfterDestroy = GameObject::IsAlive(victim) && victim->GetComponent<Recorder>() != nullptr;
      victim = nullptr;
    }
  };
  GameObject* v = GameObject::Create("victim");
  GameObject::Create("child", v->transform())->AddComponent<Recorder>()->id = "c";
  v->AddComponent<Recorder>()->id = "v";
  auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
  d->victim = v;
  Frames(1);
  EXPECT_TRUE(d->sawAliveAfterDestroy);
  EXPECT_FALSE(GameObject::IsAlive(v));
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "c.OnDestroy"), g_calls.end());
  // Switched off before being destroyed.
  auto dis = std::find(g_calls.begin(), g_calls.end(), "v.OnDisable");
  auto des = std::find(g_calls.begin(), g_calls.end(), "v.OnDestroy");
  // If OnDisable was never logged, dis is end(), which is less than nothing in the list, so the
  // check fails in that case too.
  EXPECT_LT(dis, des);
}

TEST_F(LifecycleTest, BehaviourWithoutUpdateLeavesTheFrameList) {
  // A reference to the engine's own list, so the checks below see it as the frames leave it.
  auto& updates = ObjectRegistry::Get().updates;
  auto* quiet = GameObject::Create("q")->AddComponent<Quiet>();
  class Busy : public Behaviour {
   public:
    // An empty body is still an override: staying in the list depends on having an Update, not on
    // what it does.
    void Update() override {}
  };
  auto* busy = GameObject::Create("b")->AddComponent<Busy>();
  auto listed = [&](Behaviour* b) { return std::find(updates.begin(), updates.end(), b) != updates.end(); };
  Frames(2);  // the first frame finds out that it has no Update; later frames skip it
  EXPECT_FALSE(listed(quiet));
  EXPECT_TRUE(listed(busy));
  EXPECT_EQ(std::count(updates.begin(), updates.end(), nullptr), 0) << "the list is compacted";
}

TEST_F(LifecycleTest, PrefabBuildsTreeBeforeAnythingWakes) {
  std::vector<std::string> seenAtAwake;
  class Looker : public Behaviour {
   public:
    std::vector<std::string>* out = nullptr;
    void Awake() override { out->push_back(transform()->Find("inner") ? "inner there" : "inner missing"); }
  };
  Prefab p{"thing", [&](GameObject& g) {
             // Awake writes through out, which is set only after AddComponent returns, and looks
             // for a child created one line later. Both work only because waking is held back
             // until the builder has finished.
             g.AddComponent<Looker>()->out = &seenAtAwake;
             GameObject::Create("inner", g.transform());
           }};
  GameObject* parent = GameObject::Create("parent");
  GameObject* made = Instantiate(p, parent->transform());
  EXPECT_EQ(made->name(), "thing");
  EXPECT_EQ(made->parentObject(), parent);
  EXPECT_EQ(seenAtAwake, (std::vector<std::string>{"inner there"}));
  // Under an inactive parent the copy sleeps until the parent wakes.
  parent->SetActive(false);
  seenAtAwake.clear();
  Instantiate(p, parent->transform());
  EXPECT_TRUE(seenAtAwake.empty());
  parent->SetActive(true);
  // The first copy is switched on again here as well, but its Awake has already run, so only the
  // new copy adds an entry.
  EXPECT_EQ(seenAtAwake.size(), 1u);
}

TEST_F(LifecycleTest, FindByNameTagAndPath) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C", b->transform());
  c->SetTag("bottom");
  EXPECT_EQ(GameObject::Find("C"), c);
  EXPECT_EQ(GameObject::Find("A/B/C"), c);
  EXPECT_EQ(GameObject::FindWithTag("bottom"), c);
  EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
  EXPECT_EQ(c->Path(), "A/B/C");
  // C's own flag stays on; it drops out of the searches because its parent is off.
  b->SetActive(false);
  // Finding by name or tag sees active objects only; a path from the driver sees all.
  EXPECT_EQ(GameObject::Find("C"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("bottom"), nullptr);
  EXPECT_EQ(GameObject::FindByPath("A/B/C"), c);
  EXPECT_EQ(GameObject::FindByPath("A/X"), nullptr);
}

// Counting by tag sees exactly the objects the list does: active ones in every root, not those
// switched off or under a switched-off parent.
TEST_F(LifecycleTest, CountByTagMatchesTheListByTag) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* other = GameObject::Create("Other");
  // A is a root with the tag itself, C and D sit under B, and E sits under a second root. B gets a
  // different tag and must not be counted.
  GameObject* tagged[] = {a, GameObject::Create("C", b->transform()), GameObject::Create("D", b->transform()),
                          GameObject::Create("E", other->transform())};
  for (GameObject* g : tagged) g->SetTag("ball");
  b->SetTag("board");
  struct Case {
    const char* what;
    GameObject* off;
    int balls;
  };
  // The cases build on each other, as nothing is switched back on: 4 at first, 3 without E, 1 when
  // B hides C and D and only A is left, 0 when A goes too.
  for (const Case& c : {Case{"all on", nullptr, 4}, Case{"one off", tagged[3], 3},
                        Case{"their parent off", b, 1}, Case{"the root off", a, 0}}) {
    if (c.off) c.off->SetActive(false);
    EXPECT_EQ(GameObject::CountGameObjectsWithTag("ball"), c.balls) << c.what;
    EXPECT_EQ(GameObject::CountGameObjectsWithTag("ball"),
              static_cast<int>(GameObject::FindGameObjectsWithTag("ball").size()))
        << c.what;
    EXPECT_EQ(GameObject::CountGameObjectsWithTag("none"), 0) << c.what;
  }
}

TEST_F(LifecycleTest, WorldPositionFollowsParentMoveRotateScale) {
  GameObject* board = GameObject::Create("board");
  GameObject* piece = GameObject::Create("piece", board->transform());
  piece->transform()->SetLocalPosition({1, 0, 0});
  board->transform()->SetLocalPosition({0, -2, 0});
  EXPECT_FLOAT_EQ(piece->transform()->position().y, -2.f);
  // Scale applies first, then rotation, then the move: (1, 0) grows to (2, 0), turns to (0, 2) and
  // shifts by (0, -2) to (0, 0).
  board->transform()->SetLocalRotation(90);
  board->transform()->SetLocalScale(2.f);
  auto p = piece->transform()->position();
  EXPECT_NEAR(p.x, 0.f, 1e-5f);
  EXPECT_NEAR(p.y, 0.f, 1e-5f);
  // Re-parenting keeps the world position by default.
  piece->transform()->SetParent(nullptr);
  EXPECT_NEAR(piece->transform()->position().y, 0.f, 1e-5f);
}
}  // namespace

namespace {
Event<int> g_event;

// Listens while enabled, the way pooled pieces do.
class Listener : public Behaviour {
 public:
  std::vector<int> heard;
  // Holds the current handler and is filled again at each enabling. The handler captures a bare
  // this, so it must be gone before the behaviour is freed; there is no OnDisable here, so the
  // engine has to empty the slot.
  Subscription slot;
  void OnEnable() override {
    Listen(slot, g_event, [this](int v) { heard.push_back(v); });
  }
};
}  // namespace

TEST_F(LifecycleTest, ASubscriptionLastsWhileItsBehaviourIsOnAndNeverOutlivesIt) {
  GameObject* g = GameObject::Create("listener");
  auto* l = g->AddComponent<Listener>();
  g_event.Invoke(1);
  g->SetActive(false);  // through the object
  g_event.Invoke(2);
  // A count of zero shows that the handler was removed, not merely skipped while the object is
  // off.
  EXPECT_EQ(g_event.Count(), 0u);
  g->SetActive(true);
  l->SetEnabled(false);  // through the behaviour
  g_event.Invoke(3);
  l->SetEnabled(true);
  g_event.Invoke(4);
  EXPECT_EQ(l->heard, (std::vector<int>{1, 4}));
  EXPECT_EQ(g_event.Count(), 1u);  // the handler of the first enabling went with it

  l->slot.Drop();  // early, by hand
  g_event.Invoke(5);
  EXPECT_EQ(l->heard, (std::vector<int>{1, 4}));
  // Off and on again subscribes anew after the drop by hand, so that DestroyImmediate has a live
  // handler to remove.
  l->SetEnabled(false);
  l->SetEnabled(true);
  DestroyImmediate(g);
  EXPECT_EQ(g_event.Count(), 0u);
  g_event.Invoke(6);  // would reach freed memory under ASan if the handler stayed
}

TEST(SubscriptionTest, MovingOrReassigningKeepsExactlyOneHandler) {
  Event<> ev;
  int calls = 0;
  Subscription a = ev.Subscribe([&] { ++calls; });
  Subscription b = std::move(a);
  EXPECT_FALSE(a.active());
  ev.Invoke();
  // The first Invoke added 1 and the next adds 10, giving 11; had the replaced handler stayed, the
  // total would be 12.
  b = ev.Subscribe([&] { calls += 10; });  // the first handler goes
  ev.Invoke();
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(ev.Count(), 1u);
  { Subscription scoped = std::move(b); }
  // The handler moved into a variable local to the block above, whose end destroyed it and so
  // unsubscribed.
  EXPECT_EQ(ev.Count(), 0u);
}
