#pragma once
// A program a test starts, forked and executed so that the kernel ends it with the test: a test
// binary killed mid-run (a timeout, Ctrl-C, a crash) leaves no server or game behind.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// The child's standard input, output and error: -1 keeps the test's own.
struct ChildStreams {
  int in = -1, out = -1, err = -1;
};

// Runs `forkChild` on one thread kept for the test binary's whole life: the kernel's signal follows the
// thread that forked, and a test may start a program from a thread of its own that ends first.
inline pid_t OnForkingThread(std::function<pid_t()> forkChild) {
  // Never destroyed: the thread still waits on them while the binary exits.
  struct Queue {
    std::mutex m;
    std::condition_variable wake;
    std::deque<std::packaged_task<pid_t()>> jobs;
    pid_t owner = 0;  // the process the thread runs in: a forked copy of it has no such thread
  };
  static Queue* const q = new Queue;
  static std::once_flag started;
  if (q->owner != 0 && q->owner != getpid()) return forkChild();
  std::call_once(started, [] {
    q->owner = getpid();
    std::thread([] {
      for (;;) {
        std::unique_lock<std::mutex> hold(q->m);
        q->wake.wait(hold, [] { return !q->jobs.empty(); });
        std::packaged_task<pid_t()> job = std::move(q->jobs.front());
        q->jobs.pop_front();
        hold.unlock();
        job();
      }
    }).detach();
  });
  std::packaged_task<pid_t()> task(std::move(forkChild));
  std::future<pid_t> pid = task.get_future();
  {
    std::lock_guard<std::mutex> hold(q->m);
    q->jobs.push_back(std::move(task));
  }
  q->wake.notify_one();
  return pid.get();
}

// Starts `binary` with `args`; `closeInChild` are the test's ends of its pipes, `inChild` runs
// just before the program starts (limits, another user). Answers the child's pid, -1 on failure.
// The child gets SIGTERM when the test binary ends, however it ends.
inline pid_t SpawnChild(const std::string& binary, const std::vector<std::string>& args, ChildStreams streams,
                        std::initializer_list<int> closeInChild = {},
                        const std::function<void()>& inChild = {}) {
  // Built before the fork: the child of a threaded test only calls what is safe after one.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::vector<int> toClose(closeInChild);
  const pid_t parent = getpid();
  return OnForkingThread([&]() -> pid_t {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the test ended before the request took hold
    const int targets[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    const int sources[] = {streams.in, streams.out, streams.err};
    for (int i = 0; i < 3; ++i)
      if (sources[i] >= 0 && dup2(sources[i], targets[i]) < 0) _exit(127);
    for (int fd : toClose) close(fd);
    for (int fd : sources)
      if (fd > STDERR_FILENO) close(fd);
    if (inChild) inChild();
    execv(binary.c_str(), argv.data());
    _exit(127);
  });
}

}  // namespace test_support
