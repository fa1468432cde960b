// A test binary that dies mid-run (a timeout's SIGKILL, a crash) takes what it started with it:
// no server is left listening, no game left running.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/ChildProcess.h"

namespace {

// Gone, or a zombie waiting for whoever inherited it.
bool Ended(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  stat >> pidText >> name >> state;
  return !stat || state == "Z";
}

TEST(ChildProcess, EndsWhenTheTestThatStartedItIsKilled) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {  // a stand-in for a test binary: starts a long-lived program, then hangs
    close(report[0]);
    const pid_t child = test_support::SpawnChild("/bin/sleep", {"60"}, {});
    if (write(report[1], &child, sizeof child) != sizeof child) _exit(1);
    pause();
    _exit(0);
  }
  close(report[1]);
  pid_t child = -1;
  ASSERT_EQ(read(report[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  close(report[0]);
  ASSERT_GT(child, 0);
  EXPECT_FALSE(Ended(child));
  kill(test, SIGKILL);
  waitpid(test, nullptr, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Ended(child) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(Ended(child)) << "the program outlived the test that started it";
  kill(child, SIGKILL);  // never leave it behind, whatever the check said
}

}  // namespace
