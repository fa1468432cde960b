#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>

#include "ConnectionLimits.h"
#include "HttpTimeouts.h"
#include "RequestParser.h"

namespace server {

class Api;
class WebPage;

// One client connection: reads requests one after the other (pipelined ones too), answers each
// in order, and closes the connection when a stage overruns its deadline. It holds no thread
// while it waits, so a slow or idle client costs only its socket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  // `web` may be null (no browser build served).
  HttpSession(boost::asio::ip::tcp::socket socket, std::string peer, const Api& api, const WebPage* web,
              ConnectionLimits& limits, const HttpTimeouts& timeouts);
  ~HttpSession();

  // Starts serving; call on the executor (the loop of the socket).
  void Start();
  boost::asio::any_io_executor executor() { return socket_.get_executor(); }

 private:
  enum class Stage { kIdle, kHeader, kBody, kWriting, kDraining };

  void Read();
  void Parse();
  void Send(std::string bytes, bool close);
  void Arm(Stage stage, std::chrono::milliseconds limit);
  void OnDeadline();
  void Drain();
  void Close();
  void Uncount();

  boost::asio::ip::tcp::socket socket_;
  boost::asio::steady_timer deadline_;
  std::string peer_;
  const Api& api_;
  const WebPage* web_;
  ConnectionLimits& limits_;
  const HttpTimeouts& timeouts_;
  std::unique_ptr<RequestParser> parser_;
  Stage stage_ = Stage::kIdle;
  unsigned generation_ = 0;
  bool started_ = false;  // some byte of the current request has come
  bool closed_ = false;
  bool counted_ = true;  // in the limits' count of open connections
  std::string pending_;  // bytes read and not yet used by the parser
  std::string out_;
  std::array<char, 4096> chunk_{};
};

}  // namespace server
