#include "platform/core/ParallelFor.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::detail {
namespace {
constexpr unsigned kMostWorkers = 3;

thread_local bool t_worker = false;

// One range at a time, on the caller's stack: the caller returns only when no worker still
// holds it.
struct Job {
  void (*run)(void*, int, int);
  void* body;
  int count, parts;
  std::atomic<int> next{0};
  int left;  // parts not finished, under the pool's mutex
};

class Pool {
 public:
  static Pool& Get() {
    static Pool pool;
    return pool;
  }

  // False when the range is left to the caller alone.
  bool Run(int count, int grain, void (*run)(void*, int, int), void* body) {
    // A forked child (a test's death check) has none of the parent's threads.
    if (workers_.empty() || t_worker || getpid() != pid_) return false;
    std::unique_lock busy(calls_, std::try_to_lock);
    if (!busy.owns_lock()) return false;
    const int parts = std::min(count / grain, static_cast<int>(workers_.size() + 1) * 4);
    Job job{run, body, count, parts, {}, parts};
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      ++generation_;
    }
    wake_.notify_all();
    const int mine = Work(job);
    std::unique_lock lock(mutex_);
    job.left -= mine;
    done_.wait(lock, [&] { return job.left == 0 && active_ == 0; });
    job_ = nullptr;
    return true;
  }

  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

 private:
  Pool() : pid_(getpid()) {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned n = std::min(kMostWorkers, cores > 1 ? cores - 1 : 0u);
    try {
      for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // No threads (the browser build): whatever started runs on.
    }
  }

  // Takes parts of the job until none is left; how many it finished.
  static int Work(Job& job) {
    int finished = 0;
    for (int part; (part = job.next.fetch_add(1)) < job.parts; ++finished) {
      const long first = static_cast<long>(job.count) * part / job.parts;
      const long last = static_cast<long>(job.count) * (part + 1) / job.parts;
      job.run(job.body, static_cast<int>(first), static_cast<int>(last));
    }
    return finished;
  }

  void Serve() {
    t_worker = true;
    unsigned long seen = 0;
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        job = job_;
        if (!job) continue;
        ++active_;
      }
      const int finished = Work(*job);
      {
        std::lock_guard lock(mutex_);
        job->left -= finished;
        --active_;
      }
      done_.notify_all();
    }
  }

  const pid_t pid_;
  std::vector<std::thread> workers_;
  std::mutex calls_;  // one range at a time
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  Job* job_ = nullptr;  // under mutex_, like the rest below
  unsigned long generation_ = 0;
  int active_ = 0;  // workers holding job_
  bool stop_ = false;
};
}  // namespace

void ParallelFor(int count, int grain, void (*run)(void*, int, int), void* body) {
  if (count <= 0) return;
  grain = std::max(grain, 1);
  if (count >= 2 * grain && Pool::Get().Run(count, grain, run, body)) return;
  run(body, 0, count);
}

}  // namespace engine::detail
