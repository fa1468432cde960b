#include "platform/net/HttpWorker.h"

#include <SDL_image.h>
#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpAnswer.h"

namespace engine::detail {
namespace {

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
  if (t->raw.size() + n > t->job->bodyLimit) {
    t->overLimit = true;
    return 0;  // ends the transfer with a write error
  }
  t->raw.append(data, n);
  return n;
}

void Finish(Transfer& t, CURLcode code) {
  HttpJob& j = *t.job;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  j.status = status;
  if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    j.outcome = HttpOutcome::ConnectionError;
    j.error = j.url + ": the answer is larger than " + std::to_string(j.bodyLimit) + " bytes";
  } else if (code != CURLE_OK) {
    j.outcome = HttpOutcome::ConnectionError;
    j.error = j.url + ": " + (t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code));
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
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

  void Collect() {
    std::vector<std::shared_ptr<HttpJob>> done;
    {
      std::lock_guard lock(mutex_);
      done.swap(finished_);
    }
    for (auto& job : done) {
      job->done = true;
      --pending_;
      auto callback = std::move(job->onDone);
      job->onDone = nullptr;
      if (callback && job->run == run_) callback(*job);
    }
  }

  int Pending() const { return pending_; }
  uint64_t run() const { return run_; }

  void OnLateFrame() override { Collect(); }
  void OnRunReset() override { ++run_; }

  ~Worker() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

 private:
  Worker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // once, here: the decoders' set-up is not thread-safe
    multi_ = curl_multi_init();
    Engine::AddSystem(this);
    thread_ = std::thread([this] { Loop(); });
  }

  void Start(std::shared_ptr<HttpJob> job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    HttpJob& j = *t->job;
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, j.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, j.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, j.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The game sends a request now and then: no idle connection is kept open on the server.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(j.bodyLimit));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Brickshot");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (j.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.payload.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, j.payload.data());
      t->headers = curl_slist_append(t->headers, ("Content-Type: " + j.contentType).c_str());
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_multi_add_handle(multi_, e);
    transfers_.push_back(std::move(t));
  }

  void Release(Transfer* t, bool deliver) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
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
        std::lock_guard lock(mutex_);
        if (stop_) break;
        fresh.swap(incoming_);
      }
      for (auto& job : fresh) Start(std::move(job));
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        Finish(*t, msg->data.result);
        Release(t, true);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    while (!transfers_.empty()) Release(transfers_.back().get(), false);
    // The picture decoders report through SDL's per-thread error text, which SDL frees only
    // for threads it started itself.
    SDL_TLSCleanup();
  }

  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  bool stop_ = false;
  std::vector<std::shared_ptr<HttpJob>> incoming_, finished_;  // guarded by mutex_
  std::vector<std::unique_ptr<Transfer>> transfers_;           // network thread only
  std::atomic<int> pending_{0};
  uint64_t run_ = 1;  // main thread only
};
}  // namespace

void HttpWorker::Submit(std::shared_ptr<HttpJob> job) { Worker::Get().Submit(std::move(job)); }
void HttpWorker::Collect() { Worker::Get().Collect(); }
int HttpWorker::Pending() { return Worker::Get().Pending(); }
uint64_t HttpWorker::run() { return Worker::Get().run(); }

}  // namespace engine::detail
