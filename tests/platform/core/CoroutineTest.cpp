/*
 * Checks when coroutine sequences resume, nest, stop and die with the behaviour that owns them.
 * Seq offers one sequence per kind of wait, and each appends to marks when it gets past its wait,
 * so a test starts some, steps frames and looks for the marks. Steps are a sixtieth of a second,
 * and frame counts are chosen a little short of or past a wait.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
class Seq : public Behaviour {
 public:
  std::vector<std::string> marks;
  bool flag = false;
  Coroutine Game(float s) {
    co_await WaitForSeconds(s);
    marks.push_back("game");
  }
  Coroutine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    marks.push_back("real");
  }
  Coroutine Until() {
    // The condition reads the flag through this, so the sequence must not outlive its Seq.
    co_await WaitUntil([this] { return flag; });
    marks.push_back("until");
  }
  Coroutine Fixed() {
    co_await WaitForFixedUpdate{};
    marks.push_back("fixed");
  }
  Coroutine Inner() {
    marks.push_back("inner start");
    co_await WaitForSeconds(0.1f);
    marks.push_back("inner end");
  }
  Coroutine Outer() {
    co_await Inner();
    marks.push_back("outer after inner");
  }
  Coroutine Immediate() {
    marks.push_back("ran at once");
    co_return;
  }
  // Ending it (when it is stopped) runs `onEnd` from its frame's destructor.
  struct OnEnd {
    std::function<void()> f;
    ~OnEnd() {
      if (f) f();
    }
  };
  // The parameters are taken by value so that they live in the coroutine's own frame; references
  // to the caller's temporaries would dangle after the first wait. The guard lives there too, so
  // it fires when the frame is destroyed early as well as on a normal end.
  Coroutine Guarded(std::string name, std::function<void()> onEnd) {
    OnEnd guard{std::move(onEnd)};
    co_await WaitForSeconds(10.f);
    marks.push_back(name + " done");
  }
  Coroutine StopsItself() {
    marks.push_back("before stop");
    StopAllCoroutines();
    co_await NextFrame{};
    marks.push_back("after stop");  // never: a stopped sequence ends at its wait
  }
};

class CoroutineTest : public EngineTest {
 protected:
  Seq* seq = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    seq = GameObject::Create("s")->AddComponent<Seq>();
  }
  bool Has(const std::string& m) const {
    return std::find(seq->marks.begin(), seq->marks.end(), m) != seq->marks.end();
  }
};

TEST_F(CoroutineTest, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
  seq->StartCoroutine(seq->Game(0.5f));
  seq->StartCoroutine(seq->Real(0.5f));
  Time::timeScale = 0;
  // Sixty frames are one second of real time, twice the wait, while game time stands still.
  Frames(60);
  EXPECT_FALSE(Has("game"));
  EXPECT_TRUE(Has("real"));
  Time::timeScale = 1;
  // Thirty frames make 0.5 s exactly; one more leaves room for rounding in the summed steps.
  Frames(31);
  EXPECT_TRUE(Has("game"));
}

TEST_F(CoroutineTest, GameWaitEndsAfterItsTime) {
  seq->StartCoroutine(seq->Game(0.5f));
  // 29 frames are about 0.483 s, just short of the wait; two more make about 0.517 s.
  Frames(29);
  EXPECT_FALSE(Has("game"));
  Frames(2);
  EXPECT_TRUE(Has("game"));
}

TEST_F(CoroutineTest, ConditionFixedStepAndNesting) {
  seq->StartCoroutine(seq->Until());
  seq->StartCoroutine(seq->Fixed());
  seq->StartCoroutine(seq->Outer());
  // Starting a sequence runs it up to its first wait at once, here through Outer into Inner.
  EXPECT_TRUE(Has("inner start"));
  // Two frames are about 0.033 s, enough for one fixed step of 0.02 s.
  Frames(2);
  EXPECT_FALSE(Has("until"));
  EXPECT_TRUE(Has("fixed"));
  seq->flag = true;
  Frames(10);
  EXPECT_TRUE(Has("until"));
  ASSERT_TRUE(Has("outer after inner"));
  auto in = std::find(seq->marks.begin(), seq->marks.end(), "inner end");
  auto out = std::find(seq->marks.begin(), seq->marks.end(), "outer after inner");
  EXPECT_LT(in, out);
}

TEST_F(CoroutineTest, AwaitingAStartedSequenceAndStoppingOne) {
  CoroutineHandle h = seq->StartCoroutine(seq->Game(10.f));
  EXPECT_TRUE(h.running());
  seq->StopCoroutine(h);
  EXPECT_FALSE(h.running());
  CoroutineHandle done = seq->StartCoroutine(seq->Immediate());
  EXPECT_TRUE(Has("ran at once"));
  EXPECT_FALSE(done.running());
}

TEST_F(CoroutineTest, StopAllFromInsideEndsAtTheNextWait) {
  seq->StartCoroutine(seq->Game(0.1f));
  seq->StartCoroutine(seq->StopsItself());
  // 20 frames are about 0.33 s, so the 0.1 s wait would have ended had it not been stopped.
  Frames(20);
  EXPECT_TRUE(Has("before stop"));
  EXPECT_FALSE(Has("after stop"));
  EXPECT_FALSE(Has("game"));
  EXPECT_EQ(seq->runningCoroutines(), 0);
}

// Switching an object off stops its behaviours' sequences, and only theirs; ending one may stop
// or start another of the same behaviour from its destructors.
TEST_F(CoroutineTest, StoppingAllEndsOnlyTheOwnersSequencesInStartOrder) {
  auto* other = GameObject::Create("other")->AddComponent<Seq>();
  std::vector<std::string> ended;
  CoroutineHandle second;
  // The handle is captured by reference because it is assigned only further down, when b starts.
  // Ending a then stops b from inside the walk, and b must still be recorded once and before c.
  seq->StartCoroutine(seq->Guarded("a", [&] {
    ended.push_back("a");
    seq->StopCoroutine(second);  // the next one in the walk goes first
  }));
  // Started between a and b, so the walk has another owner's sequence to pass over.
  other->StartCoroutine(other->Game(0.2f));
  second = seq->StartCoroutine(seq->Guarded("b", [&] { ended.push_back("b"); }));
  seq->StartCoroutine(seq->Guarded("c", [&] {
    ended.push_back("c");
    if (seq->isActiveAndEnabled()) seq->StartCoroutine(seq->Game(0.1f));  // refused: switching off
  }));
  seq->StartCoroutine(seq->Guarded("d", [&] { ended.push_back("d"); }));
  EXPECT_EQ(seq->runningCoroutines(), 4);
  seq->gameObject()->SetActive(false);
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(seq->runningCoroutines(), 0);
  EXPECT_EQ(other->runningCoroutines(), 1);
  // The slots are reused cleanly: a fresh start after switching back on runs to its end.
  seq->gameObject()->SetActive(true);
  seq->StartCoroutine(seq->Game(0.1f));
  // About 0.33 s covers both the new 0.1 s wait and the other object's 0.2 s one.
  Frames(20);
  EXPECT_TRUE(Has("game"));
  EXPECT_EQ(other->marks, std::vector<std::string>{"game"});
  EXPECT_EQ(Coroutines::ActiveCount(), 0);
}

TEST_F(CoroutineTest, InactiveObjectCannotStartSequences) {
  seq->gameObject()->SetActive(false);
  CoroutineHandle h = seq->StartCoroutine(seq->Game(0.1f));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(CoroutineTest, DestroyedOwnerTakesItsSequencesWith) {
  seq->StartCoroutine(seq->Game(0.1f));
  DestroyImmediate(seq->gameObject());
  // The behaviour is gone with its object, so the pointer is cleared and Has must not be called
  // from here on.
  seq = nullptr;
  Frames(20);  // nothing resumes into freed memory (ASan watches)
  EXPECT_EQ(Coroutines::ActiveCount(), 0);
}
}  // namespace
