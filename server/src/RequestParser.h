#pragma once

#include <boost/beast/http/basic_parser.hpp>
#include <cstddef>
#include <string>

#include "HttpRequest.h"

namespace server {

// Reads one request from bytes as they arrive and refuses, as early as it can tell, what the
// server will not take: a request line, headers or a body over the limits, and any framing a
// proxy in front could read differently from us (repeated or malformed Content-Length, a length
// together with chunked, a transfer coding other than chunked).
class RequestParser : private boost::beast::http::basic_parser<true> {
 public:
  static constexpr std::size_t kMaxRequestLine = 8192;
  static constexpr std::size_t kMaxHeaderBytes = 16384;  // request line and every header line
  static constexpr std::size_t kMaxHeaders = 64;

  enum class State { kNeedMore, kDone, kRefused };

  explicit RequestParser(std::size_t maxBodyBytes);

  // Takes what it can of `size` bytes at `data`; answers how many it used. Bytes of a header that
  // is not complete yet are not used: call again with them and more.
  std::size_t Feed(const char* data, std::size_t size);

  State state() const { return state_; }
  // The whole header is in (the body may still be on its way).
  bool HeaderDone() const { return is_header_done(); }
  bool ExpectsContinue() const { return expectContinue_; }
  // With kRefused: the status to answer (400, 413, 414, 431) and why.
  int refusalStatus() const { return refusalStatus_; }
  const std::string& refusalReason() const { return refusalReason_; }
  // With kDone: the request (moved out).
  HttpRequest Take() { return std::move(request_); }

 private:
  using string_view = boost::beast::string_view;
  using error_code = boost::beast::error_code;

  void Refuse(int status, std::string reason, error_code& ec);

  void on_request_impl(boost::beast::http::verb, string_view method, string_view target, int version,
                       error_code& ec) override;
  void on_response_impl(int, string_view, int, error_code& ec) override;
  void on_field_impl(boost::beast::http::field name, string_view nameText, string_view value,
                     error_code& ec) override;
  void on_header_impl(error_code& ec) override;
  void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code& ec) override;
  std::size_t on_body_impl(string_view body, error_code& ec) override;
  void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
  std::size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code& ec) override;
  void on_finish_impl(error_code&) override {}

  std::size_t maxBodyBytes_;
  HttpRequest request_;
  State state_ = State::kNeedMore;
  int refusalStatus_ = 0;
  std::string refusalReason_;
  bool requestLineDone_ = false;
  bool expectContinue_ = false;
  int lengths_ = 0;
  int codings_ = 0;
};

}  // namespace server
