#include <httplib.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Api.h"
#include "HttpRoutes.h"
#include "HttpServer.h"
#include "OpenStore.h"
#include "ServerClock.h"
#include "ServerOptions.h"
#include "Tokens.h"
#include "WebPage.h"

namespace {

constexpr std::size_t kKeepAliveRequests = 1000;
constexpr time_t kKeepAliveSeconds = 2;

std::string HostPort(const std::string& address, int port) {
  const bool v6 = address.find(':') != std::string::npos;
  return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace server;
  std::string error;
  const auto options = ServerOptions::Parse(argc, argv, error);
  if (!options) {
    std::cerr << "brickshot-server: " << error << "\n\n" << ServerOptions::HelpText();
    return 2;
  }
  if (options->help) {
    std::cout << ServerOptions::HelpText();
    return 0;
  }
  if (options->version) {
    std::cout << "brickshot-server " << BRICKSHOT_VERSION << "\n";
    return 0;
  }
  if (!ServerClock::IsKnownZone(options->zone)) {
    std::cerr << "brickshot-server: unknown zone " << options->zone << "\n";
    return 2;
  }
  if (!Tokens::Init()) {
    std::cerr << "brickshot-server: libsodium failed to start\n";
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(options->dataDir, made);
  if (!std::filesystem::is_directory(options->dataDir)) {
    std::cerr << "brickshot-server: cannot use data folder " << options->dataDir << "\n";
    return 1;
  }

  // Signals wait for one thread alone, which stops the server; every other thread keeps them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::unique_ptr<Store> store;
  try {
    store = OpenStore(*options);
  } catch (const StoreError& e) {
    std::cerr << "brickshot-server: " << e.what() << "\n";
    return 1;
  }
  const ServerClock clock(options->zone, options->clockFile);

  HttpServer http;
  const int threads = options->threads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http.set_keep_alive_max_count(kKeepAliveRequests);
  http.set_tcp_nodelay(true);
  // A worker serves one connection until it idles out: keep idle ones short.
  http.set_keep_alive_timeout(
      kKeepAliveSeconds);  // small answers: waiting to coalesce them only adds latency
  // The library's default adds SO_REUSEPORT: a second server on a taken port would share it.
  http.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  int port = options->port;
  if (port == 0) {
    port = http.bind_to_any_port(options->bind);
  } else if (!http.bind_to_port(options->bind, port)) {
    port = -1;
  }
  if (port <= 0 || !http.WidenBacklog()) {
    std::cerr << "brickshot-server: cannot listen on " << HostPort(options->bind, options->port) << "\n";
    return 1;
  }
  const std::string own = HostPort(options->bind, port);
  const Api api(options->dataDir, own, clock, *store,
                {options->playerRate, options->postRate, options->trustedProxies});
  if (!options->webDir.empty() && !ServeWebPage(http, options->webDir, error)) {
    std::cerr << "brickshot-server: " << error << "\n";
    return 2;
  }
  InstallRoutes(http, api);

  std::printf("listening on %s\n", own.c_str());
  std::fflush(stdout);

  std::atomic<bool> done{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // stop() does nothing until the server runs: a signal right after start must not be lost.
    while (!done) {
      http.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const bool served = http.listen_after_bind();
  done = true;
  pthread_kill(waiter.native_handle(), SIGTERM);  // ends the wait when the server stopped by itself
  waiter.join();
  std::cerr << "brickshot-server: stopped" << std::endl;
  return served ? 0 : 1;
}
