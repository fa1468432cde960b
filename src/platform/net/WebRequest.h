#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/net/HttpJob.h"
#include "platform/render/Image.h"

namespace engine {

struct FormField {
  std::string name;
  std::string value;
};

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError };

// One HTTP request. It runs on the network thread; the answer reaches the game on the main
// loop, at the end of a frame, so a timed sequence can wait for it and no frame waits on the
// network:
//   WebRequest www = WebRequest::Get(WebRequest::Address(host, "/datetime.php"));
//   co_await www.SendWebRequest();
//   if (www.error().empty()) use(www.text());
// Timeouts, redirects and the body limits come from the settings (see docs/driver.md). While
// the device is offline a request fails at once.
class WebRequest {
 public:
  static WebRequest Get(std::string url);
  static WebRequest GetTexture(std::string url);  // the body decoded as a picture
  static WebRequest Post(std::string url, const std::vector<FormField>& form);
  static WebRequest PostJson(std::string url, std::string json);
  // host (a setting, with or without a scheme: none means https) followed by path.
  static std::string Address(const std::string& host, const std::string& path);

  WebRequest() = default;

  // Starts the request (once) and returns it, to be awaited.
  WebRequest& SendWebRequest();
  // Main loop: called with the request once its answer has arrived (not after a new run).
  void OnDone(std::function<void(const WebRequest&)> callback);

  bool isDone() const { return job_ && job_->done; }
  WebRequestResult result() const;
  const std::string& url() const;
  // Empty on success; otherwise what went wrong (network, HTTP status, body, picture).
  const std::string& error() const;
  long responseCode() const { return job_ ? job_->status : 0; }
  const std::string& text() const;
  const Image& texture() const;

  bool await_ready() const { return !job_ || job_->done; }
  void await_suspend(Coroutine::Handle h);
  void await_resume() const {}

  // Requests on the network thread or not yet collected by the main loop (tests).
  static int Pending();

 private:
  explicit WebRequest(std::shared_ptr<detail::HttpJob> job, bool sent = false)
      : job_(std::move(job)), sent_(sent) {}
  std::shared_ptr<detail::HttpJob> job_;
  bool sent_ = false;
};

}  // namespace engine
