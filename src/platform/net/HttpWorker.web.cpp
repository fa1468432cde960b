// The browser's HTTP client: each request is the page's own fetch(), which runs beside the
// frame loop; its answer waits in a queue until the main loop collects it, as on a desktop.
#include "platform/net/HttpWorker.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpAnswer.h"

namespace engine::detail {
namespace {
// StartFetch writes these as bare numbers in its script and Done switches on them, so a changed
// value has to change in both places.
enum Failure { kNone = 0, kNetwork = 1, kTimeout = 2, kTooLarge = 3 };

// Reads the body as it arrives, so an answer over the limit stops at the limit. The answer's
// bytes and any error text are handed over in memory the C++ side frees.
// clang-format off
EM_JS(void, StartFetch,
      (int id, const char* url, const char* method, const char* type, const char* body, int bodyLen,
       int timeoutMs, int limit),
      {
        const init = {method : UTF8ToString(method), cache : "no-store", credentials : "omit"};
        if (init.method === "POST") {
          init.headers = {"Content-Type" : UTF8ToString(type)};
          // slice copies the payload, so the upload no longer depends on the job's buffer once
          // StartFetch returns.
          init.body = HEAPU8.slice(body, body + bodyLen);
        }
        const abort = new AbortController();
        init.signal = abort.signal;
        let failure = 0;
        const timer = setTimeout(function() {
          // Set before the abort: the aborted fetch or read rejects into the catch below, which
          // overwrites failure only while it is 0, so Done reports a timeout and not a network
          // error.
          failure = 2;
          abort.abort();
        }, timeoutMs);
        const text = function(s) {
          const n = lengthBytesUTF8(s) + 1;
          const p = _malloc(n);
          stringToUTF8(s, p, n);
          return p;
        };
        const finish = function(status, chunks, size, why) {
          clearTimeout(timer);
          // Asks for at least one byte, since malloc(0) may return null; an empty answer still
          // hands over a real pointer.
          const p = _malloc(Math.max(size, 1));
          let at = p;
          for (const c of chunks) {
            HEAPU8.set(c, at);
            at += c.length;
          }
          _brickshot_fetch_done(id, status, p, size, failure, text(why || ""));
        };
        fetch(UTF8ToString(url), init)
            .then(function(answer) {
              if (!answer.body) return finish(answer.status, [], 0, "");  // 204, 304: no body
              const reader = answer.body.getReader();
              const chunks = [];
              let size = 0;
              const next = function() {
                return reader.read().then(function(part) {
                  if (part.done) return finish(answer.status, chunks, size, "");
                  size += part.value.length;
                  // A body of exactly the limit passes: with a limit of 100, chunks of 60 and 40
                  // are accepted, and one more byte makes 101 and ends the request with an empty
                  // body.
                  if (size > limit) {
                    failure = 3;
                    abort.abort();
                    return finish(answer.status, [], 0, "");
                  }
                  chunks.push(part.value);
                  return next();
                });
              };
              return next();
            })
            .catch(function(e) {
              if (failure === 0) failure = 1;
              finish(0, [], 0, String(e && e.message ? e.message : e));
            });
      });
// clang-format on

class Worker : public EngineSystem {
 public:
  static Worker& Get() {
    static Worker w;
    return w;
  }

  void Submit(std::shared_ptr<HttpJob> job) {
    // Collect compares this stamp with the current run, so a request submitted before OnRunReset
    // is still marked done afterwards but its callback is dropped.
    job->run = run_;
    HttpJob& j = *job;
    if (!j.url.starts_with("http://") && !j.url.starts_with("https://")) {
      j.outcome = HttpOutcome::ConnectionError;
      j.error = j.url + ": only http and https addresses are fetched";
      // A refused address takes the same queue as a real answer, so its callback runs from Collect
      // and not inside Submit.
      finished_.push_back(std::move(job));
      return;
    }
    const int id = nextId_++;
    StartFetch(id, j.url.c_str(), j.method.c_str(), j.contentType.c_str(), j.payload.data(),
               static_cast<int>(j.payload.size()), static_cast<int>(j.totalTimeoutMs),
               static_cast<int>(j.bodyLimit));
    // Filing the job after the fetch has started is early enough, because promise callbacks run
    // only once the current code has returned to the browser.
    inFlight_.emplace(id, std::move(job));
  }

  // The page's fetch finished (outside any frame): the answer waits for the main loop.
  void Done(int id, long status, std::string body, int failure, std::string why) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    std::shared_ptr<HttpJob> job = std::move(it->second);
    inFlight_.erase(it);
    HttpJob& j = *job;
    j.status = status;
    switch (failure) {
      case kNone:
        // An error status such as 404 arrives here too, since fetch does not reject for it;
        // SetAnswer gets the status along with the body.
        SetAnswer(j, status, std::move(body));
        break;
      case kTimeout:
        j.outcome = HttpOutcome::ConnectionError;
        j.error = j.url + ": no answer within " + std::to_string(j.totalTimeoutMs) + " ms";
        break;
      case kTooLarge:
        j.outcome = HttpOutcome::ConnectionError;
        j.error = j.url + ": the answer is larger than " + std::to_string(j.bodyLimit) + " bytes";
        break;
      default:
        j.outcome = HttpOutcome::ConnectionError;
        j.error = j.url + ": " + (why.empty() ? std::string("the request failed") : why);
        break;
    }
    finished_.push_back(std::move(job));
  }

  void Collect() {
    std::vector<std::shared_ptr<HttpJob>> done;
    // The swap empties the queue before any callback runs. A callback may submit a request that is
    // refused at once and appended to finished_; that one waits for the next Collect and leaves
    // this loop undisturbed.
    done.swap(finished_);
    for (auto& job : done) {
      job->done = true;
      auto callback = std::move(job->onDone);
      job->onDone = nullptr;
      if (callback && job->run == run_) callback(*job);
    }
  }

  int Pending() const { return static_cast<int>(inFlight_.size() + finished_.size()); }
  uint64_t run() const { return run_; }

  void OnLateFrame() override { Collect(); }
  void OnRunReset() override { ++run_; }

 private:
  Worker() { Engine::AddSystem(this); }

  std::map<int, std::shared_ptr<HttpJob>> inFlight_;
  std::vector<std::shared_ptr<HttpJob>> finished_;
  int nextId_ = 1;
  uint64_t run_ = 1;
};
}  // namespace

void HttpWorker::Submit(std::shared_ptr<HttpJob> job) { Worker::Get().Submit(std::move(job)); }
void HttpWorker::Collect() { Worker::Get().Collect(); }
int HttpWorker::Pending() { return Worker::Get().Pending(); }
uint64_t HttpWorker::run() { return Worker::Get().run(); }

}  // namespace engine::detail

extern "C" EMSCRIPTEN_KEEPALIVE void brickshot_fetch_done(int id, int status, char* body, int size,
                                                          int failure, char* why) {
  // The body is copied by length because it may hold zero bytes, while why ends at its terminator.
  // Both copies are made before the buffers that StartFetch allocated are freed.
  std::string bytes(body, static_cast<size_t>(size));
  std::string text(why);
  free(body);
  free(why);
  engine::detail::Worker::Get().Done(id, status, std::move(bytes), failure, std::move(text));
}
