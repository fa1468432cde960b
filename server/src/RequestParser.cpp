/*
 * Drives Beast's push parser over the caller's buffer and gathers one request. Feed hands the
 * bytes to put, which calls the on_ methods below; they fill the request or call Refuse. The state
 * leaves kNeedMore once, for kDone or kRefused, and Feed takes no bytes after that, so what
 * follows a finished request stays with the caller.
 */
#include "RequestParser.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <string_view>

namespace server {
namespace {

namespace http = boost::beast::http;

constexpr std::size_t kShortestChunkedEnd = 5;

std::string Lower(boost::beast::string_view text) {
  std::string lower(text.data(), text.size());
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

RequestParser::RequestParser(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
  // Without eager, put would return after each element, such as the header, and leave body bytes
  // already in the buffer unparsed.
  eager(true);
  header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
  body_limit(maxBodyBytes);
}

std::size_t RequestParser::Feed(const char* data, std::size_t size) {
  if (state_ != State::kNeedMore) return 0;
  // An endless request line is stopped here with 414; left to the header limit, it would run on to
  // 16384 bytes and be answered 431.
  if (!requestLineDone_ && size > kMaxRequestLine &&
      std::string_view(data, kMaxRequestLine).find('\n') == std::string_view::npos) {
    state_ = State::kRefused;
    refusalStatus_ = 414;
    refusalReason_ = "request line over " + std::to_string(kMaxRequestLine) + " bytes";
    return 0;
  }
  // The shortest end of a chunked body is "0\r\n\r\n", and Beast's chunk parser asserts that it
  // is handed at least that much again once it has seen the last chunk: wait for 5 bytes.
  if (is_header_done() && chunked() && size < kShortestChunkedEnd) return 0;
  error_code ec;
  const std::size_t used = put(boost::asio::const_buffer(data, size), ec);
  if (ec == http::error::need_more) return used;
  if (ec) {
    // A callback has already set its own status, such as 414 or 431; going on would overwrite it
    // with 400.
    if (state_ == State::kRefused) return used;
    state_ = State::kRefused;
    if (ec == http::error::header_limit) {
      refusalStatus_ = 431;
      refusalReason_ = "headers over " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if (ec == http::error::body_limit) {
      refusalStatus_ = 413;
      refusalReason_ = "body over " + std::to_string(maxBodyBytes_) + " bytes";
    } else {
      refusalStatus_ = 400;
      refusalReason_ = "malformed request: " + ec.message();
    }
    return used;
  }
  if (is_done()) {
    request_.keepAlive = keep_alive();
    state_ = State::kDone;
  }
  return used;
}

// The error code only makes put stop; Feed sees kRefused and never turns bad_value into a message.
void RequestParser::Refuse(int status, std::string reason, error_code& ec) {
  state_ = State::kRefused;
  refusalStatus_ = status;
  refusalReason_ = std::move(reason);
  ec = http::error::bad_value;
}

void RequestParser::on_request_impl(http::verb, string_view method, string_view target, int version,
                                    error_code& ec) {
  // The sizeof is 10, as it counts the closing NUL, which stands for the space between method and
  // target: GET with a target of 8179 bytes makes 3 + 8179 + 10 = 8192 and passes, one byte more
  // is refused.
  if (method.size() + target.size() + sizeof " HTTP/1.1" > kMaxRequestLine)
    return Refuse(414, "request line over " + std::to_string(kMaxRequestLine) + " bytes", ec);
  requestLineDone_ = true;
  request_.method.assign(method.data(), method.size());
  request_.target.assign(target.data(), target.size());
  request_.version = version;
}

void RequestParser::on_response_impl(int, string_view, int, error_code& ec) { ec = http::error::bad_method; }

void RequestParser::on_field_impl(http::field name, string_view nameText, string_view value, error_code& ec) {
  if (request_.headers.size() >= kMaxHeaders)
    return Refuse(431, "more than " + std::to_string(kMaxHeaders) + " headers", ec);
  // Two lengths (even equal ones) or a coding we do not speak would let a proxy in front and this
  // server disagree on where the request ends.
  if (name == http::field::content_length && ++lengths_ > 1)
    return Refuse(400, "repeated Content-Length", ec);
  // The whole value must be the one word, in any case of letters, so "gzip, chunked" is refused
  // too.
  if (name == http::field::transfer_encoding && (++codings_ > 1 || !boost::beast::iequals(value, "chunked")))
    return Refuse(400, "unsupported Transfer-Encoding", ec);
  if (name == http::field::expect && boost::beast::iequals(value, "100-continue")) expectContinue_ = true;
  request_.headers.emplace_back(Lower(nameText), std::string(value.data(), value.size()));
}

void RequestParser::on_header_impl(error_code&) {}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code&) {
  // A chunked body comes without a length and simply grows as it is appended.
  if (length) request_.body.reserve(static_cast<std::size_t>(*length));
}

std::size_t RequestParser::on_body_impl(string_view body, error_code&) {
  request_.body.append(body.data(), body.size());
  return body.size();
}

// Chunks are joined without their framing, so the body reads the same as one sent with a
// Content-Length.
std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, string_view body, error_code&) {
  request_.body.append(body.data(), body.size());
  return body.size();
}

}  // namespace server
