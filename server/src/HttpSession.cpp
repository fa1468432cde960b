#include "HttpSession.h"

#include <boost/asio/write.hpp>

#include "Api.h"
#include "HttpRoutes.h"

namespace server {
namespace {

namespace asio = boost::asio;
using boost::system::error_code;

constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
// After a closing answer, what the client still sends is read and dropped for this long, so that
// closing does not reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds kDrainTime{2000};
constexpr std::size_t kSlowestBytesPerMs = 64;

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, std::string peer, const Api& api, const WebPage* web,
                         ConnectionLimits& limits, const HttpTimeouts& timeouts)
    : socket_(std::move(socket)),
      deadline_(socket_.get_executor()),
      peer_(std::move(peer)),
      api_(api),
      web_(web),
      limits_(limits),
      timeouts_(timeouts),
      parser_(std::make_unique<RequestParser>(Api::kMaxBodyBytes)) {}

HttpSession::~HttpSession() { Uncount(); }

void HttpSession::Uncount() {
  if (counted_) limits_.Close(peer_);
  counted_ = false;
}

void HttpSession::Start() {
  error_code ignored;
  socket_.non_blocking(true, ignored);  // a closing answer is first written at once (Send)
  // The first request has to come soon after the connection: an empty connection is not kept.
  Arm(Stage::kHeader, timeouts_.header);
  Read();
}

void HttpSession::Read() {
  socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](error_code error, std::size_t n) {
    if (self->closed_ || self->stage_ == Stage::kWriting || self->stage_ == Stage::kDraining) return;
    if (error) return self->Close();
    self->pending_.append(self->chunk_.data(), n);
    self->Parse();
  });
}

void HttpSession::Parse() {
  if (stage_ == Stage::kIdle && !pending_.empty()) Arm(Stage::kHeader, timeouts_.header);
  started_ = started_ || !pending_.empty();
  pending_.erase(0, parser_->Feed(pending_.data(), pending_.size()));
  switch (parser_->state()) {
    case RequestParser::State::kRefused:
      return Send(ResponseBytes(Api::Error(parser_->refusalStatus(), parser_->refusalReason()), false, true),
                  true);
    case RequestParser::State::kDone: {
      HttpRequest request = parser_->Take();
      const bool close = !request.keepAlive;
      return Send(Answer(api_, web_, std::move(request), peer_, close), close);
    }
    case RequestParser::State::kNeedMore:
      break;
  }
  if (parser_->HeaderDone() && stage_ == Stage::kHeader) {
    Arm(Stage::kBody, timeouts_.body);
    if (parser_->ExpectsContinue()) {
      asio::async_write(socket_, asio::buffer(kContinue, sizeof kContinue - 1),
                        [self = shared_from_this()](error_code error, std::size_t) {
                          if (self->closed_) return;
                          if (error) return self->Close();
                          self->Read();
                        });
      return;
    }
  }
  Read();
}

void HttpSession::Send(std::string bytes, bool close) {
  out_ = std::move(bytes);
  std::size_t sent = 0;
  if (close) {
    // The client may open its next connection the moment it has this answer, long before this
    // loop comes back to this one: by then this one must no longer count against its address.
    // So the count falls first; an answer the socket does not take whole (a client that does not
    // read) counts again until it is out.
    Uncount();
    error_code error;
    sent = socket_.write_some(asio::buffer(out_), error);
    if (error && error != asio::error::would_block) return Close();
    if (sent == out_.size()) return Drain();
    limits_.Reopen(peer_);
    counted_ = true;
  }
  // A big file (the browser build's module) gets longer, as long as the client takes 64 KB/s.
  Arm(Stage::kWriting, timeouts_.write + std::chrono::milliseconds(out_.size() / kSlowestBytesPerMs));
  asio::async_write(socket_, asio::buffer(out_) + sent,
                    [self = shared_from_this(), close](error_code error, std::size_t) {
                      if (self->closed_) return;
                      if (error) return self->Close();
                      if (close) return self->Drain();
                      self->parser_ = std::make_unique<RequestParser>(Api::kMaxBodyBytes);
                      self->started_ = false;
                      self->Arm(Stage::kIdle, self->timeouts_.idle);
                      if (self->pending_.empty())
                        self->Read();
                      else
                        self->Parse();  // the next request of a pipeline is already here
                    });
}

void HttpSession::Arm(Stage stage, std::chrono::milliseconds limit) {
  stage_ = stage;
  deadline_.expires_after(limit);
  deadline_.async_wait([self = shared_from_this(), generation = ++generation_](error_code error) {
    if (error || generation != self->generation_ || self->closed_) return;
    self->OnDeadline();
  });
}

void HttpSession::OnDeadline() {
  if ((stage_ == Stage::kHeader || stage_ == Stage::kBody) && started_) {
    error_code ignored;
    socket_.cancel(ignored);  // the pending read ends without effect: this answer is the last
    return Send(ResponseBytes(Api::Error(408, "request not complete in time"), false, true), true);
  }
  Close();
}

void HttpSession::Drain() {
  if (stage_ != Stage::kDraining) {
    Uncount();  // on its way out: the client may already be opening its next connection
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    Arm(Stage::kDraining, kDrainTime);
  }
  socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](error_code error, std::size_t) {
    if (self->closed_) return;
    if (error) return self->Close();
    self->Drain();
  });
}

void HttpSession::Close() {
  if (closed_) return;
  closed_ = true;
  Uncount();
  error_code ignored;
  deadline_.cancel();
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

}  // namespace server
