// The real binary, as tools drive it: a line in, a line out, across process restarts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Runs the binary once with `input` as its standard input and returns one JSON value per line it
// printed; a line that is not JSON makes the parse throw. `data` must exist already. It holds both
// the command file, overwritten on each call, and the game's stores, so a second call with the
// same folder acts as a restart. The exit code is -1 when the process could not be started or did
// not exit normally.
std::vector<nlohmann::json> RunDriver(const fs::path& data, const std::string& input, int* exitCode = nullptr,
                                      const std::string& flags = "") {
  fs::path in = data / "commands.txt";
  // The unnamed stream closes at the end of this statement, so the commands are fully on disk
  // before the shell opens the file.
  std::ofstream(in) << input;
  std::string cmd = std::string(BRICKSHOT_BINARY) + " --driver --seed 3 --data-dir " + data.string() + " " +
                    flags + " < " + in.string() + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::vector<nlohmann::json> replies;
  std::string out;
  char buf[1 << 16];
  size_t n;
  while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) replies.push_back(nlohmann::json::parse(line));
  // Waits for the process to end, so its stores can be read by the next run.
  int status = p ? pclose(p) : -1;
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return replies;
}

class ProcessTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder.
  fs::path data = fs::temp_directory_path() / ("bs-process-" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(data), fs::create_directories(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(ProcessTest, StoresSurviveARestartAndQuitExitsZero) {
  int code = -1;
  auto first = RunDriver(data,
                         "{\"cmd\":\"set_prefs\",\"prefs\":{\"b\":7},\"obscured\":{\"diamonds\":42}}\n"
                         "garbage\n"
                         "{\"cmd\":\"quit\"}\n"
                         "{\"cmd\":\"step\"}\n",
                         &code);
  EXPECT_EQ(code, 0);
  // Four lines go in and three replies come out: the garbage line is answered with ok false and
  // does not end the run, while the step after quit gets no reply.
  ASSERT_EQ(first.size(), 3u);  // nothing is read after quit
  EXPECT_TRUE(first[0]["ok"].get<bool>());
  EXPECT_FALSE(first[1]["ok"].get<bool>());
  EXPECT_TRUE(first[2]["ok"].get<bool>());

  // No quit this time: the run ends when its input does.
  auto second = RunDriver(data, "{\"cmd\":\"prefs\"}\n");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["prefs"]["b"], 7);
  EXPECT_EQ(second[0]["obscured"]["diamonds"], 42);
}

// RunDriver passes the same seed on each call. Both runs also share the data folder, so the second
// starts from whatever the first stored and must still give the same replies.
TEST_F(ProcessTest, SameSeedSameRun) {
  auto a = RunDriver(data, "{\"cmd\":\"step\",\"frames\":120}\n{\"cmd\":\"tree\"}\n");
  auto b = RunDriver(data, "{\"cmd\":\"step\",\"frames\":120}\n{\"cmd\":\"tree\"}\n");
  EXPECT_EQ(a, b);
}

TEST_F(ProcessTest, TheQuitConfirmationEndsTheRunAfterItsReply) {
  int code = -1;
  auto replies = RunDriver(
      data,
      "{\"cmd\":\"load_scene\",\"index\":2}\n"
      "{\"cmd\":\"step\",\"frames\":40}\n"
      "{\"cmd\":\"key\",\"key\":\"Escape\"}\n"
      "{\"cmd\":\"step\",\"frames\":40}\n"
      "{\"cmd\":\"state\"}\n"
      "{\"cmd\":\"screenshot\",\"file\":\"" +
          (data / "quit.png").string() +
          "\"}\n"
          "{\"cmd\":\"tap\",\"path\":\"Helpers/PanelOutGame/ButtonYes\"}\n"
          "{\"cmd\":\"wait\",\"field\":\"BackDeviceStart.canClose\",\"equals\":false,\"timeout\":5}\n"
          "{\"cmd\":\"state\"}\n",
      &code, "--window-size 450x975");
  EXPECT_EQ(code, 0);
  // Nine commands are sent; the last `state` goes unanswered. Index 4 is the first `state`, 5 the
  // screenshot, 6 the tap on the yes button and 7 the wait.
  ASSERT_EQ(replies.size(), 8u) << "nothing is read after the game quit";
  EXPECT_EQ(replies[4]["windows"]["OutGame"], true);
  EXPECT_EQ(replies[4]["windows"]["NoDiamonds"], false);
  EXPECT_EQ(replies[5]["width"], 450);
  EXPECT_EQ(replies[5]["height"], 975);
  EXPECT_TRUE(replies[6]["ok"].get<bool>());
  // The wait never holds; the game quits during it and the reply still comes.
  EXPECT_FALSE(replies[7]["ok"].get<bool>());
}

TEST_F(ProcessTest, BadFlagIsAClearError) {
  // Does not use RunDriver, which drops the error stream and expects JSON. Here that stream is
  // merged into standard output, the only one popen reads.
  std::string cmd = std::string(BRICKSHOT_BINARY) + " --bogus 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(out.find("unknown flag --bogus"), std::string::npos);
}
}  // namespace
