/*
 * Tests the server binary from the outside, by its first line, exit statuses, printed text and
 * HTTP error answers. Commands expected to end go through Run: 0 is wanted for help and version, 2
 * for a wrong command line and 1 for a port already taken. The other cases talk to a live server
 * on a temporary folder.
 */
#include <csignal>

#include "ServerFixture.h"

namespace server_test {
namespace {

TEST(ServerProcessLife, FirstLineNamesTheLoopbackPortAndBothSignalsStopItCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    TempDir data;
    ServerProcess server(data.path());
    ASSERT_TRUE(server.started()) << server.firstLine();
    EXPECT_EQ(server.firstLine(), "listening on 127.0.0.1:" + std::to_string(server.port()));
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(ToReply(client.Get("/datetime.php")).status, 200);
    // A status of 0 shows that the server handled the signal and exited by itself. If the signal
    // had ended it, Stop would give 143 for SIGTERM or 130 for SIGINT.
    EXPECT_EQ(server.Stop(signal), 0) << "signal " << signal;
    // With a test database set, the data is kept there and no server.db is expected.
    if (ServerProcess::Database().empty()) {
      EXPECT_TRUE(std::filesystem::exists(data.path() / "server.db"));
    }
  }
}

TEST(ServerProcessLife, HelpSaysEveryOptionAndEndpointAndVersionIsTheBuilds) {
  std::string version;
  ASSERT_EQ(ServerProcess::Run({"--version"}, version), 0);
  // The adjacent literals join at compile time, and the comparison is exact, so an extra line
  // would fail it.
  EXPECT_EQ(version, "brickshot-server " BRICKSHOT_VERSION "\n");
  std::string help;
  ASSERT_EQ(ServerProcess::Run({"--help"}, help), 0);
  for (const char* word :
       {"--port",       "--data",        "--bind",
        "--clock-file", "--zone",        "--database",
        "--threads",    "--version",     "--connections-per-address",
        "431",          "/datetime.php", "/product/index.php/Global_advertise/get_android_ad",
        "/images/",     "/config/",      "/players",
        "/name",        "/scores",       "top=N",
        "401",          "413",           "429",
        "listening on", "SIGTERM",       "--player-rate",
        "--post-rate",  "--trust-proxy", "Retry-After",
        "boards.json"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(ServerProcessLife, WrongCommandLinesAreRefusedWithAReason) {
  TempDir data;
  const std::string dir = data.path().string();
  // Each line has one mistake: a required option left out, a port outside 0 to 65535, an unknown
  // zone, zero threads, an unknown flag, or a flag without its value.
  const std::vector<std::vector<std::string>> lines = {
      {"--data", dir},
      {"--port", "0"},
      {"--port", "70000", "--data", dir},
      {"--port", "-1", "--data", dir},
      {"--port", "0", "--data", dir, "--zone", "Mars/Olympus"},
      {"--port", "0", "--data", dir, "--threads", "0"},
      {"--port", "0", "--data", dir, "--frobnicate", "1"},
      {"--port", "0", "--data"},
  };
  for (const auto& line : lines) {
    std::string output;
    EXPECT_EQ(ServerProcess::Run(line, output), 2) << line.back();
    EXPECT_NE(output.find("brickshot-server:"), std::string::npos) << output;
  }
  // A flag it does not know is named as such, whatever follows it.
  for (const auto& line : std::vector<std::vector<std::string>>{{"--port", "0", "--data", dir, "--bogus"},
                                                                {"--bogus", "--port", "0", "--data", dir}}) {
    std::string output;
    EXPECT_EQ(ServerProcess::Run(line, output), 2);
    // In the first line --bogus comes last, where a complaint about a missing value would mislead.
    EXPECT_NE(output.find("unknown option --bogus"), std::string::npos) << output;
  }
  // One value below the range, one that is no number and one too large.
  for (const char* bound : {"-1", "x", "1000001"}) {
    std::string output;
    EXPECT_EQ(ServerProcess::Run({"--port", "0", "--data", dir, "--connections-per-address", bound}, output),
              2);
    EXPECT_NE(output.find("--connections-per-address must be"), std::string::npos) << output;
  }
}

TEST(ServerProcessLife, APortInUseFailsInsteadOfServingNothing) {
  // The second server gets a folder of its own, so the port is the only thing the two compete for.
  TempDir data, other;
  ServerProcess first(data.path());
  ASSERT_TRUE(first.started());
  std::string output;
  EXPECT_EQ(
      ServerProcess::Run({"--port", std::to_string(first.port()), "--data", other.path().string()}, output),
      1);
  EXPECT_NE(output.find("cannot listen"), std::string::npos) << output;
}

// Keeps the base's SetUp, so each test begins with a server already running without extra flags.
class ServerErrors : public ServerFixture {};

TEST_F(ServerErrors, UnknownPathsMethodsAndOversizedBodiesAnswerJsonErrors) {
  ExpectError(Get("/nothing/here"), 404);
  ExpectError(Get("/players"), 404);                  // exists, but for POST only
  ExpectError(PostText("/datetime.php", "{}"), 404);  // and the other way round
  ExpectError(ToReply(client_->Put("/players", "{}", "application/json")), 404);
  ExpectError(ToReply(client_->Delete("/leaderboards/x")), 404);
  // Blanks alone are not valid JSON, so 413 in place of 400 shows that size is judged before
  // content.
  ExpectError(PostText("/players", std::string(5000, ' ')), 413);
  // This body is well-formed JSON of 5011 bytes, and its size still decides the answer, not the
  // overlong name.
  ExpectError(PostJson("/players", {{"name", std::string(5000, 'x')}}), 413);
}

}  // namespace
}  // namespace server_test
