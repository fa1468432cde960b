// A killed process: a child changes and saves both stores in a loop and is killed at random
// moments; whatever Save() had returned for must be there afterwards, in both stores at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/StoreTest.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;
using engine::PrefsDatabase;
namespace fs = std::filesystem;

namespace {

class CrashSafetyTest : public StoreTest {
 protected:
  // A saved level that grows with the counter, so a torn write could not pass for a whole one.
  static std::string Cells(int n) {
    std::string s;
    for (int i = 0; i < 40 + n % 60; ++i) s += std::to_string((n + i) % 11) + ",";
    return s + std::to_string(n);
  }

  // Runs in the child until it is killed: every round changes both stores, saves through one
  // of them in turn, and only then reports the counter.
  [[noreturn]] static void SaveForever(int report) {
    int n = PlayerPrefs::GetInt("counter");
    for (;;) {
      ++n;
      PlayerPrefs::SetInt("counter", n);
      PlayerPrefs::SetString("h", Cells(n));
      PlayerPrefs::SetFloat("m", static_cast<float>(n) * 0.25f);
      PlayerPrefs::SetInt(std::to_string(n % 30 + 1), n % 4);  // a level's stars
      ObscuredPrefs::SetInt("diamonds", n);
      ObscuredPrefs::SetString("selectedSize", n % 2 ? "S" : "XL");
      if (n % 2)
        PlayerPrefs::Save();
      else
        ObscuredPrefs::Save();
      const int32_t saved = n;
      if (write(report, &saved, sizeof saved) != sizeof saved) std::_Exit(3);
    }
  }
};

TEST_F(CrashSafetyTest, EverySaveTheChildReportedSurvivesAKill) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 8000);
  int lastReported = 0;
  int roundsKilledMidLoop = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    PrefsDatabase::Close();  // no connection may cross the fork
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(fds[1]);
    }
    close(fds[1]);
    // Half the rounds die at start-up or in the first save, half in the middle of the loop.
    const bool midLoop = round % 2 == 1;
    int32_t value = 0;
    if (midLoop) {
      ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
          << "the child never saved";
      lastReported = std::max(lastReported, static_cast<int>(value));
      ++roundsKilledMidLoop;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own: " << status;
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
      lastReported = std::max(lastReported, static_cast<int>(value));
    close(fds[0]);

    engine::Log::Clear();
    PrefsDatabase::Open();
    const int counter = PlayerPrefs::GetInt("counter");
    ASSERT_GE(counter, lastReported) << LogText();
    // Both stores went to disk in one transaction, with everything written before it.
    EXPECT_EQ(ObscuredPrefs::GetInt("diamonds"), counter);
    EXPECT_EQ(ObscuredPrefs::GetString("selectedSize"), counter == 0 ? "" : counter % 2 ? "S" : "XL");
    EXPECT_EQ(PlayerPrefs::GetString("h"), counter == 0 ? "" : Cells(counter));
    EXPECT_EQ(PlayerPrefs::GetFloat("m"), static_cast<float>(counter) * 0.25f);
    EXPECT_FALSE(LogHas("not a valid store")) << LogText();
    EXPECT_FALSE(LogHas("reads as absent")) << LogText();
    lastReported = counter;  // the next child starts from here
  }
  EXPECT_EQ(roundsKilledMidLoop, 50);
  EXPECT_GT(lastReported, 100) << "the children saved too little to show anything";
  for (const auto& e : fs::directory_iterator(Dir()))
    EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
}

}  // namespace
