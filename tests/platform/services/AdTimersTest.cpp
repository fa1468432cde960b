#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/services/AdTimers.h"

namespace {
using engine::AdTimers;

class AdTimersTest : public EngineTest {
 protected:
  void TearDown() override {
    AdTimers::Clear();
    EngineTest::TearDown();
  }
  std::shared_ptr<int> owner_ = std::make_shared<int>(0);
  std::vector<std::string> ran_;
};

// Calls run once, in the frame their span of real time ends, whatever the time scale; a call
// whose owner is gone is dropped. A call may schedule another, which waits for its own time.
TEST_F(AdTimersTest, CallsRunOnceWhenDueAndMayScheduleMore) {
  engine::Time::timeScale = 0;
  auto gone = std::make_shared<int>(0);
  AdTimers::After(0.55f, owner_, [this] { ran_.push_back("half"); });
  AdTimers::After(0.1f, gone, [this] { ran_.push_back("gone"); });
  AdTimers::After(0.19f, owner_, [this] {
    ran_.push_back("first");
    AdTimers::After(0, owner_, [this] { ran_.push_back("chained"); });
  });
  gone.reset();
  struct Step {
    int frames;
    std::vector<std::string> ran;
  };
  for (const Step& s : {Step{6, {}}, Step{6, {"first"}}, Step{1, {"first", "chained"}},
                        Step{30, {"first", "chained", "half"}}, Step{60, {"first", "chained", "half"}}}) {
    Frames(s.frames);
    EXPECT_EQ(ran_, s.ran) << "after " << engine::Time::realtimeSinceStartup() << " s";
  }
  engine::Time::timeScale = 1;
}

// A call that clears the timers drops the ones not yet due; those due in the same frame still run.
TEST_F(AdTimersTest, ClearFromACallDropsOnlyWhatIsNotDue) {
  AdTimers::After(0.1f, owner_, [this] {
    ran_.push_back("clear");
    AdTimers::Clear();
  });
  AdTimers::After(0.1f, owner_, [this] { ran_.push_back("same frame"); });
  AdTimers::After(1, owner_, [this] { ran_.push_back("later"); });
  Frames(120);
  EXPECT_EQ(ran_, (std::vector<std::string>{"clear", "same frame"}));
}
}  // namespace
