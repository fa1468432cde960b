#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ConnectionLimits.h"
#include "HttpTimeouts.h"

namespace server {

class Api;
class WebPage;

// The server's HTTP/1.1 front end: one event loop per worker thread, each serving its share of
// the connections, which a loop of its own accepts and deals round. A connection takes its
// loop's thread only while one of its requests is answered, and a loop takes its connections'
// requests in turn: new connections are served however many clients stay connected, and a slow
// or idle one holds no thread.
class HttpServer {
 public:
  HttpServer(int threads, std::size_t maxConnections, std::size_t perAddress, HttpTimeouts timeouts);

  // Binds and listens; answers the port (a free one for 0), or 0 with `error` filled.
  int Listen(const std::string& address, int port, std::string& error);
  // Serves until Stop(); `web` (may be null) answers the paths of the browser build.
  void Run(const Api& api, const WebPage* web);
  // From any thread, also before Run: Run returns (at once, when it has not started).
  void Stop();

 private:
  void Accept();

  ConnectionLimits limits_;
  HttpTimeouts timeouts_;
  std::vector<std::unique_ptr<boost::asio::io_context>> loops_;  // the first one only accepts
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_;
  std::size_t nextLoop_ = 0;
  const Api* api_ = nullptr;
  const WebPage* web_ = nullptr;
};

}  // namespace server
