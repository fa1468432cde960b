/*
 * Starts the server and keeps it running until SIGTERM or SIGINT. Options are checked first; then
 * libsodium, the data folder, the store and the listening socket are set up, and a failure in one
 * of these ends the process with a message on stderr. Exit code 2 marks a bad option, zone or web
 * folder, 1 a failed start, 0 a normal stop.
 */
#include <pthread.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "Api.h"
#include "HttpServer.h"
#include "OpenStore.h"
#include "ServerClock.h"
#include "ServerOptions.h"
#include "Tokens.h"
#include "WebPage.h"

namespace {

// Descriptors kept back from connections for the store, data files and logs.
constexpr rlim_t kSpareDescriptors = 64;

// Every connection is a descriptor: take all the system allows, and answer how many may be open.
std::size_t RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 - kSpareDescriptors;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  // Read again because setrlimit may have failed: the answer must follow the limit in force.
  getrlimit(RLIMIT_NOFILE, &limit);
  // A limit of 4096 gives 4032 connections; one of 100 is not above 128, so the answer is the
  // floor of 64.
  return limit.rlim_cur > 2 * kSpareDescriptors ? static_cast<std::size_t>(limit.rlim_cur - kSpareDescriptors)
                                                : static_cast<std::size_t>(kSpareDescriptors);
}

std::string HostPort(const std::string& address, int port) {
  // Brackets keep an IPv6 address apart from the port: ::1 and 8080 give [::1]:8080.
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
  // This check decides, not the error code, which is passed so that create_directories reports
  // failure without throwing.
  if (!std::filesystem::is_directory(options->dataDir)) {
    std::cerr << "brickshot-server: cannot use data folder " << options->dataDir << "\n";
    return 1;
  }

  // Signals wait for one thread alone, which stops the server; every other thread keeps them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // A new thread inherits its creator's signal mask, so the block must come before anything that
  // starts a thread.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::unique_ptr<Store> store;
  try {
    store = OpenStore(*options);
  } catch (const StoreError& e) {
    std::cerr << "brickshot-server: " << e.what() << "\n";
    return 1;
  }
  const ServerClock clock(options->zone, options->clockFile);

  HttpServer http(options->threads, RaiseDescriptorLimit(),
                  static_cast<std::size_t>(options->connectionsPerAddress), HttpTimeouts{});
  std::string listenError;
  const int port = http.Listen(options->bind, options->port, listenError);
  if (port <= 0) {
    std::cerr << "brickshot-server: cannot listen on " << HostPort(options->bind, options->port) << ": "
              << listenError << "\n";
    return 1;
  }
  const std::string own = HostPort(options->bind, port);
  const Api api(options->dataDir, own, clock, *store,
                {options->playerRate, options->postRate, options->trustedProxies});
  std::optional<WebPage> web;
  if (!options->webDir.empty() && !(web = WebPage::Open(options->webDir, error))) {
    std::cerr << "brickshot-server: " << error << "\n";
    return 2;
  }

  std::printf("listening on %s\n", own.c_str());
  // Output to a pipe or file is buffered, so without the flush a program waiting for this line
  // might not see it while the server runs.
  std::fflush(stdout);

  std::thread waiter([&] {
    int signal = 0;
    // A blocked signal stays pending, so one that arrived during start-up is still picked up here.
    sigwait(&stopSignals, &signal);
    http.Stop();  // also when it has not started to run yet
  });
  http.Run(api, web ? &*web : nullptr);  // until the waiter stops it
  waiter.join();
  std::cerr << "brickshot-server: stopped" << std::endl;
  return 0;
}
