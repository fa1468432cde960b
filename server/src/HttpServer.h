#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstddef>
#include <string>

#include "ConnectionLimits.h"
#include "HttpTimeouts.h"

namespace server {

class Api;

// The server's HTTP/1.1 front end: one event loop over every connection, run by a few threads.
// A connection takes a thread only while one of its requests is being answered, so new
// connections are served as soon as a thread is free, however many clients stay connected.
class HttpServer {
 public:
  HttpServer(std::size_t maxConnections, std::size_t perAddress, HttpTimeouts timeouts);

  // Binds and listens; answers the port (a free one for 0), or 0 with `error` filled.
  int Listen(const std::string& address, int port, std::string& error);
  // Serves with `threads` threads until Stop().
  void Run(const Api& api, int threads);
  // From any thread, also before Run: Run returns (at once, when it has not started).
  void Stop();

 private:
  void Accept();

  ConnectionLimits limits_;
  HttpTimeouts timeouts_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_{io_};
  boost::asio::steady_timer retry_{io_};
  const Api* api_ = nullptr;
};

}  // namespace server
