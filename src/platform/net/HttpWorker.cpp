/*
 * Runs HTTP requests on one network thread through libcurl's multi interface, so the main loop
 * need not wait for a server. Submit queues a job in incoming_; Loop gives it a Transfer, drives
 * it until libcurl reports it finished, lets Finish write the answer and moves the job to
 * finished_; Collect, called from OnLateFrame, marks it done and calls back. Jobs cross between
 * the threads through those two queues, under one mutex. When the library cannot start, jobs take
 * the same route and come back as connection errors.
 */
#include "platform/net/HttpWorker.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "net/CurlLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpAnswer.h"

namespace engine::detail {
namespace {

// Everything one request needs until libcurl is finished with it. libcurl holds pointers to this
// object and its error buffer, so it stays at one heap address and must not be moved or copied.
struct Transfer {
  std::shared_ptr<HttpJob> job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string raw;
  bool overLimit = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Counts what has arrived, so it also stops answers that declare no length. With a limit of 1000
  // bytes and 900 held, a piece of 200 is refused whole.
  if (t->raw.size() + n > t->job->bodyLimit) {
    t->overLimit = true;
    return 0;  // ends the transfer with a write error
  }
  t->raw.append(data, n);
  return n;
}

void Finish(const CurlLibrary& curl, Transfer& t, CURLcode code) {
  HttpJob& j = *t.job;
  long status = 0;
  curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  j.status = status;
  // Tested first: a stop made by Receive arrives here as a plain write error, which would hide the
  // real reason.
  if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    j.outcome = HttpOutcome::ConnectionError;
    j.error = j.url + ": the answer is larger than " + std::to_string(j.bodyLimit) + " bytes";
  } else if (code != CURLE_OK) {
    j.outcome = HttpOutcome::ConnectionError;
    // The buffer has the more detailed message but may be empty, and then the code's general text
    // serves.
    j.error = j.url + ": " + (t.errorBuffer[0] ? std::string(t.errorBuffer) : curl.easy_strerror(code));
  } else {
    SetAnswer(j, status, std::move(t.raw));
  }
}

class Worker : public EngineSystem {
 public:
  static Worker& Get() {
    static Worker w;
    return w;
  }

  void Submit(std::shared_ptr<HttpJob> job) {
    job->run = run_;
    ++pending_;
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
      multi = multi_;
    }
    // A thread with the library sleeps in multi_poll, which only this call interrupts early; one
    // without it sleeps on wake_. Both are signalled after the lock is released.
    if (multi) curl_->multi_wakeup(multi);
    wake_.notify_one();
  }

  void Collect() {
    std::vector<std::shared_ptr<HttpJob>> done;
    {
      std::lock_guard lock(mutex_);
      // The jobs are taken out under the lock and called back without it, so a callback may submit
      // another request without locking mutex_ twice.
      done.swap(finished_);
      if (opened_ && !told_) {
        told_ = true;
        if (multi_)
          Log::Debug("Network: " BRICKSHOT_CURL_LIBRARY " loaded for the first request");
        else
          Log::Write("Network: " + unavailable_ + "; every request fails until the game restarts");
      }
    }
    for (auto& job : done) {
      job->done = true;
      --pending_;
      // Moved out first, so the job no longer holds what the callback captured, even a reference
      // to the job itself.
      auto callback = std::move(job->onDone);
      job->onDone = nullptr;
      // A job sent in run 1 and collected after a reset to run 2 is still marked done and counted
      // off, but its callback is dropped.
      if (callback && job->run == run_) callback(*job);
    }
  }

  int Pending() const { return pending_; }
  uint64_t run() const { return run_; }

  void OnLateFrame() override { Collect(); }
  void OnRunReset() override { ++run_; }

  ~Worker() override {
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      multi = multi_;
    }
    if (multi) curl_->multi_wakeup(multi);
    wake_.notify_one();
    // The thread must end before the multi handle is cleaned up, because on its way out it still
    // removes its transfers from that handle.
    thread_.join();
    if (multi) {
      curl_->multi_cleanup(multi);
      curl_->global_cleanup();
    }
  }

 private:
  // Here, on the main thread, as the first request is made: the set-up (TLS's among it) adds its
  // own clean-up at exit, which must come after this worker's (the reverse of their order here).
  Worker() {
    OpenLibrary();
    Engine::AddSystem(this);
    thread_ = std::thread([this] { Loop(); });
  }

  void OpenLibrary() {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Get(error);
    CURLM* multi = nullptr;
    // A null multi_ stands for both failures, a library that did not load and one that did not
    // start, and the other methods test only that.
    if (curl && curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi = curl->multi_init();
    if (curl && !multi) error = BRICKSHOT_CURL_LIBRARY " did not start";
    std::lock_guard lock(mutex_);
    curl_ = curl;
    multi_ = multi;
    unavailable_ = "no network library (" + error + ")";
    opened_ = true;
  }

  // Without the library every request fails at once, as a request to an unreachable server does.
  void FailWithoutLibrary(std::vector<std::shared_ptr<HttpJob>>& jobs) {
    for (auto& job : jobs) {
      job->outcome = HttpOutcome::ConnectionError;
      job->error = job->url + ": " + unavailable_;
    }
    std::lock_guard lock(mutex_);
    for (auto& job : jobs) finished_.push_back(std::move(job));
  }

  void Start(std::shared_ptr<HttpJob> job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    HttpJob& j = *t->job;
    CURL* e = curl_->easy_init();
    t->easy = e;
    curl_->easy_setopt(e, CURLOPT_URL, j.url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, j.maxRedirects);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, j.connectTimeoutMs);
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, j.totalTimeoutMs);
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The game sends a request now and then: no idle connection is kept open on the server.
    curl_->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    // Lets libcurl refuse an answer whose declared size is too large before reading it; Receive
    // covers the rest.
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(j.bodyLimit));
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Brickshot");
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, Receive);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Loop gets from a finished easy handle back to its Transfer through this pointer.
    curl_->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (j.method == "POST") {
      curl_->easy_setopt(e, CURLOPT_POST, 1L);
      curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.payload.size()));
      // libcurl does not copy this data, so the payload must stay unchanged until the transfer
      // ends; the Transfer's share in the job keeps it alive. The explicit size lets it contain
      // zero bytes.
      curl_->easy_setopt(e, CURLOPT_POSTFIELDS, j.payload.data());
      t->headers = curl_->slist_append(t->headers, ("Content-Type: " + j.contentType).c_str());
      curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_->multi_add_handle(multi_, e);
    transfers_.push_back(std::move(t));
  }

  // The handle leaves the multi before it is cleaned up, and the headers go after the handle that
  // uses them. `t` is destroyed by the last line. Without `deliver`, at shutdown, the job is
  // dropped unanswered.
  void Release(Transfer* t, bool deliver) {
    curl_->multi_remove_handle(multi_, t->easy);
    curl_->easy_cleanup(t->easy);
    curl_->slist_free_all(t->headers);
    if (deliver) {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(t->job));
    }
    std::erase_if(transfers_, [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
  }

  void Loop() {
    for (;;) {
      std::vector<std::shared_ptr<HttpJob>> fresh;
      {
        std::unique_lock lock(mutex_);
        // Only a thread without the library waits here; otherwise it must go on to serve its
        // running transfers.
        if (!multi_) wake_.wait(lock, [this] { return stop_ || !incoming_.empty(); });
        if (stop_) break;
        fresh.swap(incoming_);
      }
      if (!multi_) {
        FailWithoutLibrary(fresh);
        continue;
      }
      for (auto& job : fresh) Start(std::move(job));
      int running = 0;
      curl_->multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is read before Release, since removing the handle makes `msg` invalid.
        Finish(*curl_, *t, msg->data.result);
        Release(t, true);
      }
      // Sleeps until there is traffic, a wakeup or a second has passed. A wakeup sent before the
      // poll begins is remembered, so a job queued just after the swap does not wait out the
      // second.
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    while (!transfers_.empty()) Release(transfers_.back().get(), false);
    // The picture decoders and the library loader report through SDL's per-thread error text,
    // which SDL frees only for threads it started itself.
    SDL_TLSCleanup();
  }

  // Set once, before the network thread starts.
  const CurlLibrary* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  std::string unavailable_;
  bool opened_ = false;
  bool told_ = false;  // main thread: the log has the library's outcome
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a job or the stop, for a thread without the library
  bool stop_ = false;
  std::vector<std::shared_ptr<HttpJob>> incoming_, finished_;  // guarded by mutex_
  std::vector<std::unique_ptr<Transfer>> transfers_;           // network thread only
  // Counts jobs from Submit until Collect, so finished ones not yet collected are included.
  std::atomic<int> pending_{0};
  uint64_t run_ = 1;  // main thread only
};
}  // namespace

void HttpWorker::Submit(std::shared_ptr<HttpJob> job) { Worker::Get().Submit(std::move(job)); }
void HttpWorker::Collect() { Worker::Get().Collect(); }
int HttpWorker::Pending() { return Worker::Get().Pending(); }
uint64_t HttpWorker::run() { return Worker::Get().run(); }

}  // namespace engine::detail
