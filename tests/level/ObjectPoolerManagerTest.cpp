/*
 * Checks the manager that owns the object pools: what it builds on waking, how it empties the
 * pools, and how it stays the only one of its kind. Most tests build a manager through the
 * fixture, which lets them set templates or pools before it wakes, then take copies from the pools
 * and look at the result. The static Instance is the state they share, so the later tests follow
 * it through duplicates, scene loads, destruction and a new run. The last test reaches the same
 * fields and methods by name through reflection.
 */
#include <functional>
#include <string>
#include <vector>

#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

using engine::GameObject;
using engine::Prefab;

namespace {

// The pool objects' names, in the order the manager makes them. Other code finds pools by
// these names, odd spellings included.
const std::vector<std::string> kPoolNames = {
    "effectTouchTgtrPooler",
    "effectTouchTgtlPlooer",
    "effectTouchTgbtPooler",
    "effectTouchTgblPlooer",
    "effectTouchSquarePooler",
    "effectStartPooler",
    "effectPlusBallPooler",
    "brokenPooler",
    "effectLazerVerticalPooler",
    "effectLazerHorizontalPooler",
    "effectBoomSquarePooler",
    "effectBoomVerticalPooler",
    "effectBoomHorizontalPooler",
    "xoayPooler",
    "plusBallPooler",
    "laserCrossPooler",
    "laserVerticalPooler",
    "laserHorizontalPooler",
    "squarePooler",
    "ballPooler",
    "triangleBottomLeftPooler",
    "triagleBottomRightPooler",
    "triagleTopLeftPooler",
    "triagleTopRightPooler",
    "squareHorizontalBomPooler",
    "squareVerticalBomPooler",
    "squareCrossBomPooler",
    "squareSquareBomPooler",
};

class ObjectPoolerManagerTest : public EngineTest {
 protected:
  // As the scene set-up builds it: fields first, then it wakes.
  static ObjectPoolerManager* MakeManager(const std::function<void(ObjectPoolerManager&)>& setUp = {}) {
    GameObject* g = GameObject::Create("ObjectPooling");
    // Components added to an inactive object do not wake yet. Without this the pools would be
    // built before setUp could fill in templates or a ready-made pool.
    g->SetActive(false);
    auto* m = g->AddComponent<ObjectPoolerManager>();
    // Calling an empty std::function throws, so the default argument has to be skipped.
    if (setUp) setUp(*m);
    g->SetActive(true);
    return m;
  }
  static ObjectPooler* PoolNamed(ObjectPoolerManager* m, const std::string& name) {
    // A null result means either that no child has this name or that the child carries no pool.
    engine::Transform* t = m->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<ObjectPooler>() : nullptr;
  }
  static int AliveNamed(const std::string& name) {
    int n = 0;
    // A manager moves to the scene that survives loads, while a duplicate may still sit in the
    // active one, so both are counted. Only root objects are seen; the pools below a manager are
    // not.
    for (auto* s : {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::DontDestroyOnLoadScene()})
      for (GameObject* g : s->GetRootGameObjects()) n += g->name() == name && !g->destroyed();
    return n;
  }
};

TEST_F(ObjectPoolerManagerTest, MakesAll28PoolsInTableOrderWithTenCopiesEach) {
  ObjectPoolerManager* m = MakeManager();
  EXPECT_EQ(ObjectPoolerManager::Instance, m);
  EXPECT_EQ(m->gameObject()->scene(), &engine::SceneManager::DontDestroyOnLoadScene());
  ASSERT_EQ(m->transform()->childCount(), 28);
  for (int i = 0; i < 28; ++i) {
    GameObject* child = m->transform()->GetChild(i)->gameObject();
    EXPECT_EQ(child->name(), kPoolNames[i]) << "pool " << i + 1;
    auto* pool = child->GetComponent<ObjectPooler>();
    ASSERT_NE(pool, nullptr) << child->name();
    EXPECT_EQ(pool->PoolLength, 10);
    EXPECT_EQ(pool->PooledObjects.size(), 10u) << child->name();
    // The table row holds a pointer to a member, so this checks that row i fills its own field
    // with the pool made as child i. A swapped row would fail here even with correct names.
    EXPECT_EQ(m->*ObjectPoolerManager::Pools()[i].pool, pool) << "field of " << child->name();
  }
  // The field and its object are spelled differently, Tgbr against Tgbt. Lookups by field and by
  // object name therefore need different strings.
  EXPECT_EQ(m->effectTouchTgbrPooler->gameObject()->name(), "effectTouchTgbtPooler");
  EXPECT_EQ(m->ballPooler->gameObject()->name(), "ballPooler");
}

TEST_F(ObjectPoolerManagerTest, EachPoolCopiesItsOwnTemplate) {
  ObjectPoolerManager* m = MakeManager([](ObjectPoolerManager& mm) {
    mm.squareTemplate = Prefab{"square", [](GameObject&) {}};
    mm.effectTouchTgbtTemplate = Prefab{"hitBottomRight", [](GameObject&) {}};
    mm.ballTemplate = Prefab{"ball", [](GameObject&) {}};
  });
  // Copies take the name of their template, which shows which template reached which pool. Pools
  // left without one, such as xoayPooler, fill up with placeholders named after the pool.
  EXPECT_EQ(m->squarePooler->PooledObjects[0]->name(), "square");
  EXPECT_EQ(m->effectTouchTgbrPooler->PooledObjects[0]->name(), "hitBottomRight");
  EXPECT_EQ(m->ballPooler->PooledObjects[9]->name(), "ball");
  EXPECT_EQ(m->xoayPooler->PooledObjects[0]->name(), "xoayPooler PooledObject");
  EXPECT_EQ(m->effectTouchTgtrPooler->PooledObjects[0]->name(), "effectTouchTgtrPooler PooledObject");
}

TEST_F(ObjectPoolerManagerTest, PoolGivenByTheSceneIsUsedAsItIs) {
  ObjectPooler* given = nullptr;
  ObjectPoolerManager* m = MakeManager([&](ObjectPoolerManager& mm) {
    GameObject* g = GameObject::Create("myBalls", mm.transform());
    given = g->AddComponent<ObjectPooler>();
    mm.ballPooler = given;
  });
  EXPECT_EQ(m->ballPooler, given);
  EXPECT_EQ(PoolNamed(m, "ballPooler"), nullptr);
  // The manager neither renames nor fills a pool it was given, so this one stays empty because
  // nothing else initialized it.
  EXPECT_TRUE(given->PooledObjects.empty());
  EXPECT_EQ(m->transform()->childCount(), 28);  // its own child plus 27 made
}

TEST_F(ObjectPoolerManagerTest, OffAllObjectFreesEveryCopyAndPoolsKeepTheirSizes) {
  ObjectPoolerManager* m = MakeManager();
  // Each copy is switched on before the next is requested, so the ten ready copies run out and the
  // pool grows to 12. Three balls fit within the ten, so that pool keeps its size.
  for (int i = 0; i < 12; ++i) m->squarePooler->GetPooledObject()->SetActive(true);
  for (int i = 0; i < 3; ++i) m->ballPooler->GetPooledObject()->SetActive(true);
  m->effectStartPooler->GetPooledObject()->SetActive(true);
  m->OffAllObject();
  for (int i = 0; i < 28; ++i) {
    auto* pool = m->transform()->GetChild(i)->gameObject()->GetComponent<ObjectPooler>();
    EXPECT_FALSE(pool->CheckPoolerObjectActive()) << kPoolNames[i];
    for (GameObject* g : pool->PooledObjects) EXPECT_FALSE(g->activeSelf()) << kPoolNames[i];
  }
  // Switching off keeps the two extra copies for reuse instead of shrinking the pool back to ten.
  EXPECT_EQ(m->squarePooler->PooledObjects.size(), 12u);
  EXPECT_EQ(m->ballPooler->PooledObjects.size(), 10u);
}

TEST_F(ObjectPoolerManagerTest, OffAllObjectSkipsAChildThatIsNotAPool) {
  ObjectPoolerManager* m = MakeManager();
  // The stray has no ObjectPooler, so it must be logged and passed over, not used as a pool.
  GameObject::Create("stray", m->transform());
  m->ballPooler->GetPooledObject()->SetActive(true);
  m->OffAllObject();
  EXPECT_FALSE(m->ballPooler->CheckPoolerObjectActive());
  EXPECT_TRUE(engine::Log::Contains("child 'stray' is not a pool"));
}

// A manager made while the game runs (in a frame) goes at the end of that frame.
class SpawnsManager : public engine::Behaviour {
 public:
  GameObject* made = nullptr;
  void Update() override {
    // Update runs each frame, so this guard limits the spawner to a single extra manager.
    if (made) return;
    made = GameObject::Create("ObjectPooling");
    made->AddComponent<ObjectPoolerManager>();
    // Read straight after the component is added, within the same frame, to show that the
    // duplicate is not removed at once.
    stillThereInFrame = GameObject::IsAlive(made);
  }
  bool stillThereInFrame = false;
};

TEST_F(ObjectPoolerManagerTest, SecondManagerIsDestroyedAtTheEndOfTheFrame) {
  ObjectPoolerManager* first = MakeManager();
  auto* spawner = GameObject::Create("spawner")->AddComponent<SpawnsManager>();
  // The duplicate is made during a frame and goes when that frame ends, so the checks must wait
  // until the frames have run.
  Frames(2);
  ASSERT_NE(spawner->made, nullptr);
  EXPECT_TRUE(spawner->stillThereInFrame);
  EXPECT_FALSE(GameObject::IsAlive(spawner->made));
  EXPECT_EQ(ObjectPoolerManager::Instance, first);
  EXPECT_EQ(AliveNamed("ObjectPooling"), 1);
  EXPECT_EQ(first->transform()->childCount(), 28);
}

// Loading the scene that holds the manager again brings a second one; only the first stays.
TEST_F(ObjectPoolerManagerTest, ManagerOutlivesSceneLoadsAndReloadsKeepOnlyTheFirst) {
  engine::SceneManager::Register(1, "Level", [] {
    GameObject::Create("ObjectPooling")->AddComponent<ObjectPoolerManager>();
    GameObject::Create("levelStuff");
  });
  // Outside a frame the scene is built before this call returns, so Instance can be read on the
  // next line.
  engine::SceneManager::LoadScene(1);
  ObjectPoolerManager* first = ObjectPoolerManager::Instance;
  ASSERT_NE(first, nullptr);
  GameObject* piece = first->squarePooler->GetPooledObject();
  // Left switched on across the reload, to prove that the surviving manager keeps its pieces in
  // play as well as its pools.
  piece->SetActive(true);
  Frames(1);
  engine::SceneManager::LoadScene(1);
  // The reload builds another manager, and these frames give its delayed destruction time to
  // happen before the count.
  Frames(2);
  EXPECT_EQ(ObjectPoolerManager::Instance, first);
  EXPECT_EQ(AliveNamed("ObjectPooling"), 1);
  EXPECT_TRUE(piece->activeInHierarchy()) << "pooled pieces survive the load";
  EXPECT_EQ(first->transform()->childCount(), 28);
  engine::SceneManager::LoadScene(0);
  Frames(1);
  EXPECT_EQ(ObjectPoolerManager::Instance, first);
}

TEST_F(ObjectPoolerManagerTest, InstanceIsFreedWithItsManagerAndByANewRun) {
  ObjectPoolerManager* m = MakeManager();
  engine::Destroy(m->gameObject());
  Frames(1);
  // Instance must be cleared along with its manager; a stale pointer would make the next manager
  // look like a duplicate.
  EXPECT_EQ(ObjectPoolerManager::Instance, nullptr);
  ObjectPoolerManager* again = MakeManager();
  EXPECT_EQ(ObjectPoolerManager::Instance, again);
  EXPECT_EQ(again->transform()->childCount(), 28);
  // A new run has to clear the static too, or it would point at an object from the run before.
  engine::Engine::ResetRun();
  EXPECT_EQ(ObjectPoolerManager::Instance, nullptr);
}

TEST_F(ObjectPoolerManagerTest, ReflectionNamesEveryPoolAndTemplateField) {
  engine::ClassInfo* info = engine::Reflection::Find("ObjectPoolerManager");
  ASSERT_NE(info, nullptr);
  ObjectPoolerManager* m = MakeManager([](ObjectPoolerManager& mm) {
    mm.ballTemplate = Prefab{"ballM", [](GameObject&) {}};
  });
  ASSERT_EQ(info->instance(), m);
  for (const auto& row : ObjectPoolerManager::Pools()) {
    // Indexing a map with a missing name adds an empty entry, so both names are confirmed before
    // the reads below.
    ASSERT_TRUE(info->fields.count(row.field)) << row.field;
    ASSERT_TRUE(info->fields.count(row.templateField)) << row.templateField;
    // Reflection gives an object reference as the object's name, so the expected value is the pool
    // object's name, not the field's.
    EXPECT_EQ(info->fields[row.field].get(m), engine::Value(row.objectName));
  }
  EXPECT_EQ(info->fields["ballTemplate"].get(m), engine::Value("ballM"));
  EXPECT_TRUE(info->fields["squareTemplate"].get(m).isNull());
  // Instance is static, so it is read without an object.
  EXPECT_EQ(info->fields["Instance"].get(nullptr), engine::Value("ObjectPooling"));

  m->ballPooler->GetPooledObject()->SetActive(true);
  // The flag starts true and the call may clear it, so a later true means the call was accepted.
  bool ok = true;
  info->ops.at("OffAllObject").call(m, {}, ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(m->ballPooler->CheckPoolerObjectActive());

  engine::ClassInfo* pool = engine::Reflection::Find("ObjectPooler");
  ASSERT_NE(pool, nullptr);
  for (const char* f : {"Parent", "PooledObject", "PooledObjects", "PoolLength", "componentsToAdd"})
    EXPECT_TRUE(pool->fields.count(f)) << f;
  for (const char* op :
       {"Initialize", "CreateObjectInPool", "GetPooledObject", "DisableAllObject", "CheckPoolerObjectActive"})
    EXPECT_TRUE(pool->ops.count(op)) << op;
  // The call returns the copy as a value, which again reads as its name; this pool had no
  // template, hence the placeholder name.
  EXPECT_EQ(pool->ops.at("GetPooledObject").call(m->xoayPooler, {}, ok),
            engine::Value("xoayPooler PooledObject"));
}

}  // namespace
