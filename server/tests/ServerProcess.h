#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace server_test {

// A temporary folder removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The real brickshot-server on a free loopback port. With BRICKSHOT_SERVER_TEST_DATABASE set
// (a postgresql:// address) it keeps its players and boards there instead of DATA/server.db.
class ServerProcess {
 public:
  explicit ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  const std::string& firstLine() const { return firstLine_; }
  // Sends `signal` and waits for the exit; answers the exit status (-1: did not exit in time).
  int Stop(int signal);

  // Runs the binary with `args` to the end; answers its exit status and what it printed.
  static int Run(const std::vector<std::string>& args, std::string& output);
  static std::string Database();

 private:
  pid_t pid_ = -1;
  int port_ = -1;
  std::string firstLine_;
};

}  // namespace server_test
