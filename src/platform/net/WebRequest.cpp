/*
 * Builds HTTP requests and gives the game their answers through a job that the request shares with
 * its copies and the worker. The Get and Post functions fill in a job, SendWebRequest either fails
 * it on the spot or submits it to HttpWorker, and the answer becomes readable once the job is
 * marked done. Callers learn of that through OnDone, by awaiting the request or by polling. A
 * default-made request has no job, so job_ may be null.
 */
#include "platform/net/WebRequest.h"

#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpWorker.h"

namespace engine {
namespace {
constexpr size_t kTextLimit = 1u << 20;
constexpr size_t kPictureLimit = 8u << 20;
constexpr int kMaxPictureSide = 4096;
const std::string kEmpty;
const Image kNoPicture;

std::shared_ptr<detail::HttpJob> NewJob(std::string url) {
  auto j = std::make_shared<detail::HttpJob>();
  j->url = std::move(url);
  j->connectTimeoutMs = static_cast<long>(Settings::GetInt("httpConnectTimeoutMs", 5000));
  j->totalTimeoutMs = static_cast<long>(Settings::GetInt("httpTimeoutMs", 15000));
  j->maxRedirects = static_cast<long>(Settings::GetInt("httpMaxRedirects", 3));
  j->bodyLimit = kTextLimit;
  j->maxPictureSide = kMaxPictureSide;
  return j;
}

// A form field's text as the form encoding sends it: the unreserved characters of an address
// stay, every other byte is written as %XX (the browser build has no curl to ask).
std::string Escape(const std::string& s) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (const unsigned char c : s) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: a space (0x20) becomes %20 and '&' (0x26) becomes
      // %26. c has to be unsigned, or bytes from 0x80 up could turn negative and index outside
      // kHex.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

WebRequest WebRequest::Get(std::string url) { return WebRequest(NewJob(std::move(url))); }

WebRequest WebRequest::GetTexture(std::string url) {
  auto j = NewJob(std::move(url));
  j->body = detail::HttpBody::Picture;
  j->bodyLimit = kPictureLimit;
  return WebRequest(std::move(j));
}

WebRequest WebRequest::Post(std::string url, const std::vector<FormField>& form) {
  auto j = NewJob(std::move(url));
  j->method = "POST";
  j->contentType = "application/x-www-form-urlencoded";
  for (const FormField& f : form) {
    // Names and values are escaped, so a bare '&' or '=' is a separator: a with "1&2" and b with
    // "" give a=1%262&b=.
    if (!j->payload.empty()) j->payload += '&';
    j->payload += Escape(f.name) + "=" + Escape(f.value);
  }
  return WebRequest(std::move(j));
}

WebRequest WebRequest::PostJson(std::string url, std::string json) {
  auto j = NewJob(std::move(url));
  j->method = "POST";
  j->contentType = "application/json";
  j->payload = std::move(json);
  return WebRequest(std::move(j));
}

std::string WebRequest::Address(const std::string& host, const std::string& path) {
  std::string h = host;
  // No server set: the bare path, which SendWebRequest fails at once (a scheme before it would
  // make its first word a host name to look up).
  if (h.find_first_not_of('/') == std::string::npos) return path;
  if (h.find("://") == std::string::npos) h = "https://" + h;
  while (!h.empty() && h.back() == '/') h.pop_back();
  // No slash is put in between, so path brings its own: host "h//" and path "/a" end in h/a.
  return h + path;
}

WebRequest& WebRequest::SendWebRequest() {
  if (!job_ || sent_) return *this;
  sent_ = true;
  std::string why;
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    why = "no network (the device is offline)";
  } else if (job_->url.empty() || job_->url.front() == '/') {
    why = "no server address is set";
  }
  if (!why.empty()) {
    job_->outcome = detail::HttpOutcome::ConnectionError;
    job_->error = job_->url + ": " + why;
    // Set before the callback, which runs inside this call, so that error() already shows the
    // reason there. A co_await on the returned request then does not suspend.
    job_->done = true;
    if (job_->onDone) {
      auto callback = std::move(job_->onDone);
      job_->onDone = nullptr;
      callback(*job_);
    }
    return *this;
  }
  detail::HttpWorker::Submit(job_);
  return *this;
}

void WebRequest::OnDone(std::function<void(const WebRequest&)> callback) {
  if (!job_) return;
  // The job holds its callback, so the callback holds the job only weakly.
  std::weak_ptr<detail::HttpJob> weak = job_;
  auto wrapped = [weak, callback = std::move(callback)](const detail::HttpJob&) {
    if (auto job = weak.lock()) callback(WebRequest(job, true));
  };
  // If the answer is already in, the callback runs at once, inside OnDone; otherwise it is stored
  // and replaces an earlier one.
  if (job_->done) {
    wrapped(*job_);
  } else {
    job_->onDone = std::move(wrapped);
  }
}

WebRequestResult WebRequest::result() const {
  if (!job_) return WebRequestResult::InProgress;
  switch (job_->outcome) {
    case detail::HttpOutcome::InProgress:
      return WebRequestResult::InProgress;
    case detail::HttpOutcome::Success:
      return WebRequestResult::Success;
    case detail::HttpOutcome::ConnectionError:
      return WebRequestResult::ConnectionError;
    case detail::HttpOutcome::ProtocolError:
      return WebRequestResult::ProtocolError;
  }
  return WebRequestResult::InProgress;
}

const std::string& WebRequest::url() const { return job_ ? job_->url : kEmpty; }
// Until the job is done, the error, text and picture read as empty, so a partly filled answer is
// not shown.
const std::string& WebRequest::error() const { return job_ && job_->done ? job_->error : kEmpty; }
const std::string& WebRequest::text() const { return job_ && job_->done ? job_->text : kEmpty; }
const Image& WebRequest::texture() const { return job_ && job_->done ? job_->picture : kNoPicture; }

void WebRequest::await_suspend(Coroutine::Handle h) {
  // The condition keeps a plain pointer, so the awaited request has to keep the job alive until
  // the wait ends. The pointer is not null here, because await_ready lets a request without a job
  // carry on unsuspended.
  detail::SetWaitCondition(
      h, [](void* ctx) { return static_cast<detail::HttpJob*>(ctx)->done; }, job_.get());
}

int WebRequest::Pending() { return detail::HttpWorker::Pending(); }

}  // namespace engine
