#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
  int port = -1;
  std::string dataDir;
  std::string bind = "127.0.0.1";
  std::string clockFile;
  std::string zone = "UTC";
  std::string database;  // empty: SQLite in DATA/server.db
  int threads = 16;
  int connectionsPerAddress = 64;           // 0: no bound
  int playerRate = 20;                      // new players per client address per minute, 0: no limit
  int postRate = 60;                        // score posts per player per minute, 0: no limit
  std::vector<std::string> trustedProxies;  // normalised addresses
  std::string webDir;                       // the game's browser build, served under /play/ (empty: none)
  bool help = false;
  bool version = false;

  // Fills `error` and answers nothing when the command line is wrong.
  static std::optional<ServerOptions> Parse(int argc, const char* const* argv, std::string& error);
  static const char* HelpText();
};

}  // namespace server
