/*
 * Accepts connections on one event loop and hands each to a worker loop that then serves it alone.
 * Listen has to succeed before Run, which starts a thread per worker loop and uses the calling
 * thread for accepting. Accept keeps one accept pending and starts the next from its own handler,
 * so its state is touched by the accepting loop alone once that runs. The connection limits are
 * the state shared between the loops: a connection is counted here, and its session takes it off
 * again.
 */
#include "HttpServer.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/socket_base.hpp>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "Api.h"
#include "HttpRoutes.h"
#include "HttpSession.h"

namespace server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// Out of descriptors (or another passing failure of accept): wait a little instead of spinning.
constexpr std::chrono::milliseconds kAcceptRetry{50};

}  // namespace

namespace {

// One loop for accepting, then one per worker thread.
std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int workers) {
  std::vector<std::unique_ptr<asio::io_context>> loops;
  // The bound is inclusive: 4 workers give 5 loops, and 0 or less still gives 2, so a worker loop
  // always exists. The hint of 1 tells Asio that a single thread runs each loop.
  for (int i = 0; i <= std::max(1, workers); ++i) loops.push_back(std::make_unique<asio::io_context>(1));
  return loops;
}

}  // namespace

// The acceptor and the timer are built on the first loop, so loops_ has to be declared before
// them; it is then also destroyed after them.
HttpServer::HttpServer(int threads, std::size_t maxConnections, std::size_t perAddress, HttpTimeouts timeouts)
    : limits_(maxConnections, perAddress),
      timeouts_(timeouts),
      loops_(MakeLoops(threads)),
      acceptor_(*loops_.front()),
      retry_(*loops_.front()) {}

int HttpServer::Listen(const std::string& address, int port, std::string& error) {
  error_code ec;
  const auto ip = asio::ip::make_address(address, ec);
  if (ec) {
    error = "not an address: " + address;
    return 0;
  }
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  acceptor_.open(endpoint.protocol(), ec);
  // Only SO_REUSEADDR (a restart finds its port free): a second server on a taken port must fail.
  if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
  // Each step runs only if the one before succeeded, so ec still holds the first failure at the
  // end.
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = ec.message();
    return 0;
  }
  // Asked from the socket, because for port 0 the system has just chosen the number.
  return acceptor_.local_endpoint().port();
}

void HttpServer::Run(const Api& api, const WebPage* web) {
  api_ = &api;
  web_ = web;
  // Queued before the first loop runs, since a loop with no work returns from run at once. The
  // pointers above must be set by then, as new sessions are given them.
  Accept();
  std::vector<std::thread> others;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
  for (std::size_t i = 1; i < loops_.size(); ++i) {
    busy.push_back(asio::make_work_guard(*loops_[i]));  // a loop without connections waits for some
    others.emplace_back([loop = loops_[i].get()] { loop->run(); });
  }
  loops_.front()->run();
  // The work guards are still held here, so the workers end through Stop and not for want of
  // connections.
  for (auto& thread : others) thread.join();
}

void HttpServer::Stop() {
  // A stopped io_context stays stopped until it is restarted, which is why a Stop before Run also
  // holds.
  for (auto& loop : loops_) loop->stop();
}

void HttpServer::Accept() {
  // Deals round the worker loops and skips loop 0: with 5 loops the picks are 1, 2, 3, 4, 1. The
  // new socket belongs to the chosen loop, so its handlers run on that worker's thread.
  asio::io_context& loop = *loops_[1 + nextLoop_++ % (loops_.size() - 1)];
  acceptor_.async_accept(loop, [this](error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      std::cerr << "accept: " << error.message() << std::endl;
      retry_.expires_after(kAcceptRetry);
      retry_.async_wait([this](error_code) { Accept(); });
      return;
    }
    error_code ec;
    // This fails when the client has already gone; the socket is then dropped uncounted and
    // accepting goes on.
    const auto remote = socket.remote_endpoint(ec);
    if (!ec) {
      std::string peer = remote.address().to_string();
      socket.set_option(tcp::no_delay(true), ec);
      if (limits_.TryOpen(peer)) {
        auto session = std::make_shared<HttpSession>(std::move(socket), std::move(peer), *api_, web_, limits_,
                                                     timeouts_);
        // This handler runs on the accepting thread, while the session may only be touched on its
        // own loop, so the start is posted there. The captured pointer keeps the session alive
        // until then.
        asio::post(session->executor(), [session] { session->Start(); });
      } else {
        // A short answer, if the socket takes it at once, then the connection is closed.
        const std::string busy = ResponseBytes(Api::Error(503, "too many open connections"), false, true);
        // A blocking write to a client that does not read would hold up accepting for everyone
        // else.
        socket.non_blocking(true, ec);
        socket.write_some(asio::buffer(busy), ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
      }
    }
    Accept();
  });
}

}  // namespace server
