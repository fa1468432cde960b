#pragma once
#include <httplib.h>

#include <thread>

// A cpp-httplib server on 127.0.0.1 at a free port, in its own thread, stopped when the test
// ends. Register handlers on `http` before Start().
class LoopbackServer {
 public:
  httplib::Server http;
  int port = 0;

  bool Start() {
    http.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port = http.bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    thread_ = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();  // stop() before this would be lost
    return true;
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
  ~LoopbackServer() {
    http.stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};
