// The store's write-ahead log: damage in it is found and said at open, a log merely cut short
// by a kill is not mistaken for damage, and the quit leaves no log to replay.
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreTest.h"

using engine::PlayerPrefs;
using engine::PrefsDatabase;
namespace fs = std::filesystem;

namespace {

class WriteAheadLogTest : public StoreTest {
 protected:
  static constexpr std::size_t kHeader = 32, kFrameHeader = 24, kPage = 4096;

  // A game that saved "n" = 1 to `saves`, each on its own, and died without closing the file:
  // every commit is still in the log. With `quit`, it went through the app's quit first.
  void SavesThenDies(int saves, bool quit) {
    PrefsDatabase::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 1; n <= saves; ++n) {
        PlayerPrefs::SetInt("n", n);
        PlayerPrefs::Save();
      }
      if (quit) engine::Engine::SendApplicationQuit();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string Wal() const { return Db() + "-wal"; }
  std::size_t Frames() const { return (fs::file_size(Wal()) - kHeader) / (kFrameHeader + kPage); }
  std::size_t FrameAt(std::size_t frame) const { return kHeader + frame * (kFrameHeader + kPage); }
};

TEST_F(WriteAheadLogTest, DamageInTheLogIsReportedAndKeptAside) {
  SavesThenDies(8, false);
  ASSERT_GE(Frames(), 8u);
  std::string wal = ReadFile(Wal());
  wal[FrameAt(Frames() / 2) + kFrameHeader + 100] ^= 0x5a;  // inside a page in the middle
  WriteFile(Wal(), wal);
  engine::Log::Clear();
  const int n = PlayerPrefs::GetInt("n");
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 8) << "the commits after the damage cannot have been read";
  EXPECT_TRUE(LogHas("write-ahead log")) << LogText();
  EXPECT_TRUE(LogHas("is damaged (frame")) << LogText();
  EXPECT_TRUE(LogHas("save(s) after the damage are lost")) << LogText();
  EXPECT_EQ(ReadFile(Wal() + ".damaged-1"), wal);
}

TEST_F(WriteAheadLogTest, ALogCutShortByAKillIsNoDamage) {
  SavesThenDies(4, false);
  // The last commit's frame half written, as a kill in the middle of a save leaves it.
  fs::resize_file(Wal(), FrameAt(Frames() - 1) + kFrameHeader + kPage / 2);
  engine::Log::Clear();
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
  EXPECT_FALSE(LogHas("damaged")) << LogText();
}

TEST_F(WriteAheadLogTest, TheQuitLeavesNoLogToReplay) {
  SavesThenDies(4, true);
  EXPECT_EQ(fs::exists(Wal()) ? fs::file_size(Wal()) : 0u, 0u);
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 4);
}

}  // namespace
