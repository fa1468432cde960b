#pragma once

#include <optional>
#include <string>

namespace server {

struct ServerOptions {
  int port = -1;
  std::string dataDir;
  std::string bind = "127.0.0.1";
  std::string clockFile;
  std::string zone = "UTC";
  std::string database;  // empty: SQLite in DATA/server.db
  int threads = 16;
  int connectionsPerAddress = 64;  // 0: no bound
  bool help = false;

  // Fills `error` and answers nothing when the command line is wrong.
  static std::optional<ServerOptions> Parse(int argc, const char* const* argv, std::string& error);
  static const char* HelpText();
};

}  // namespace server
