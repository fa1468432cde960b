#include <optional>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {
// Kept outside the behaviours, because the totals are read after the objects that raised them are
// destroyed.
struct Counts {
  int awake = 0, start = 0, destroy = 0;
};
Counts g_persist, g_local;

class Persistent : public Behaviour {
 public:
  static inline Persistent* instance = nullptr;
  void Awake() override {
    ++g_persist.awake;
    // A second copy finds the pointer already taken, destroys its own object and returns before it
    // can claim the pointer or ask to be kept across loads.
    if (instance && instance != this) {
      Destroy(gameObject());  // keep only the first copy
      return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
  void Start() override { ++g_persist.start; }
  void OnDestroy() override {
    ++g_persist.destroy;
    // The duplicate also gets OnDestroy. Without this test it would clear the pointer to the first
    // copy, which is still alive.
    if (instance == this) instance = nullptr;
  }
};

class Local : public Behaviour {
 public:
  GameObject* wired = nullptr;
  bool wiredAtAwake = false;
  void Awake() override {
    ++g_local.awake;
    wiredAtAwake = wired != nullptr;
  }
  void Start() override { ++g_local.start; }
  void OnDestroy() override { ++g_local.destroy; }
};

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_persist = {};
    g_local = {};
    // The static pointer outlives a test. Left over from an earlier one, it would make the next
    // Keeper take itself for a duplicate.
    Persistent::instance = nullptr;
    SceneManager::Register(1, "First", [] {
      GameObject::Create("Keeper")->AddComponent<Persistent>();
      auto* l = GameObject::Create("Local")->AddComponent<Local>();
      l->wired = GameObject::Create("Other");  // wired after AddComponent, before Awake
    });
    SceneManager::Register(2, "Second", [] { GameObject::Create("Local2")->AddComponent<Local>(); });
  }
};

TEST_F(SceneTest, SceneBuildWiresBeforeAwakeAndStartsBeforeFirstFrame) {
  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  auto* l = GameObject::Find("Local")->GetComponent<Local>();
  EXPECT_TRUE(l->wiredAtAwake);
  EXPECT_EQ(g_local.start, 0);
  Frames(1);
  EXPECT_EQ(g_local.start, 1);
}

TEST_F(SceneTest, LoadKeepsPersistentObjectsAndOnlyTheFirstCopy) {
  SceneManager::LoadScene(1);
  Frames(1);
  Persistent* first = Persistent::instance;
  SceneManager::LoadScene(2);
  EXPECT_EQ(g_local.destroy, 1);
  EXPECT_EQ(GameObject::Find("Keeper"), first->gameObject());
  EXPECT_NE(GameObject::Find("Local2"), nullptr);
  SceneManager::LoadScene(1);  // brings a second Keeper, which removes itself
  Frames(1);
  EXPECT_EQ(Persistent::instance, first);
  // Both copies woke, but only the second was destroyed. It went during its own Awake, before any
  // Start, so start stays at 1.
  EXPECT_EQ(g_persist.awake, 2);
  EXPECT_EQ(g_persist.destroy, 1);
  EXPECT_EQ(g_persist.start, 1);
}

TEST_F(SceneTest, LoadDuringFrameWaitsForEndOfFrame) {
  class Loader : public Behaviour {
   public:
    bool stillHere = false;
    void Update() override {
      // The next line writes to this object after the call returns, so the load must not free it
      // before Update is over.
      SceneManager::LoadScene(2);
      stillHere = GameObject::Find("Loader") != nullptr;
    }
  };
  SceneManager::LoadScene(0);
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  bool* flag = &loader->stillHere;
  (void)flag;
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
  AsyncOperation* op = SceneManager::LoadSceneAsync(2);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
}

// A driver command or a test calling into the game between frames: what the call destroys or
// loads waits for the end of the outermost scope, so the caller is never freed under itself.
TEST_F(SceneTest, InAFrameScopeDestroysAndLoadsWaitForItsEnd) {
  class Leaver : public Behaviour {
   public:
    int afterLoad = 0;
    void Leave() {
      // The loop walks the child list while destroying its entries, which relies on the removal
      // being put off.
      for (Transform* child : transform()->children()) Destroy(child->gameObject());
      SceneManager::LoadScene(2);
      afterLoad = static_cast<int>(transform()->childCount());  // still whole: nothing freed yet
    }
  };
  auto* leaver = GameObject::Create("Leaver")->AddComponent<Leaver>();
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, leaver->transform());
  {
    FrameScope command;
    {
      FrameScope nested;
      leaver->Leave();
    }
    EXPECT_EQ(leaver->afterLoad, 3);
    EXPECT_NE(GameObject::Find("Leaver/a"), nullptr) << "the inner scope's end is not the end";
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  }
  // Closing the outer scope carries out the waiting load, with no frame run in between.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(GameObject::Find("Leaver"), nullptr);

  // An asynchronous load keeps its promise of a later frame.
  AsyncOperation* op = nullptr;
  {
    FrameScope command;
    op = SceneManager::LoadSceneAsync(1);
  }
  EXPECT_FALSE(op->isDone());
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

// Frames run inside one scope (a driver command of many frames) end as frames do: a copy that
// removes itself while its scene wakes at a frame's end is gone before the next frame.
TEST_F(SceneTest, FramesInsideAScopeFreeWhatTheirLoadsDestroy) {
  for (bool scoped : {false, true}) {
    SCOPED_TRACE(scoped ? "inside a scope" : "outside any scope");
    SceneManager::LoadScene(1);
    Frames(1);
    Persistent* first = Persistent::instance;
    SceneManager::LoadScene(2);
    SceneManager::LoadSceneAsync(1);  // arrives at the next frame's end with a second Keeper
    std::optional<FrameScope> command;
    if (scoped) command.emplace();
    Frames(1);
    std::vector<GameObject*> keepers;
    for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects())
      if (g->name() == "Keeper") keepers.push_back(g);
    for (GameObject* g : SceneManager::DontDestroyOnLoadScene().GetRootGameObjects())
      if (g->name() == "Keeper") keepers.push_back(g);
    EXPECT_EQ(keepers, std::vector<GameObject*>{first->gameObject()});
    command.reset();
    SetUp();
  }
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  SceneManager::LoadScene(7);
  // An unregistered index leaves the current scene active.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  EXPECT_TRUE(Log::Contains("build index 7"));
}
}  // namespace
