#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Api.h"
#include "HttpServer.h"
#include "RawConnection.h"
#include "ServerClock.h"
#include "ServerProcess.h"
#include "Tokens.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

const std::string kTime = "GET /datetime.php HTTP/1.1\r\nHost: x\r\n\r\n";
const std::string kTimeThenClose = "GET /datetime.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
const std::string kNewPlayer =
    "POST /players HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n"
    "{\"name\":\"a\"}";

// A store whose player inserts each wait until the test lets one through: it holds a loop's
// thread for exactly as long as the test wants, as a slow database does.
class GatedStore : public server::Store {
 public:
  bool CreatePlayer(const std::string&, const std::string&, const std::string&) override {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return permits_ > 0; });
    --permits_;
    return true;
  }
  std::optional<std::string> TokenHash(const std::string&) override { return std::nullopt; }
  void Rename(const std::string&, const std::string&) override {}
  std::int64_t PostScore(const std::string&, const std::string&, std::int64_t score) override {
    return score;
  }
  Board ReadBoard(const std::string&, int, const std::optional<std::string>&) override { return {}; }

  bool WaitEntered(int calls) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return entered_ >= calls; });
  }
  void Let(int calls) {
    std::lock_guard lock(mutex_);
    permits_ += calls;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  int permits_ = 0;
};

// The HTTP layer in this process, on one worker loop, over the gated store.
class ConnectionCount : public ::testing::Test {
 protected:
  static constexpr std::size_t kPerAddress = 3;

  void SetUp() override {
    ASSERT_TRUE(server::Tokens::Init());
    std::string error;
    port_ = http_.Listen("127.0.0.1", 0, error);
    ASSERT_GT(port_, 0) << error;
    loop_ = std::thread([this] { http_.Run(api_, nullptr); });
  }
  void TearDown() override {
    store_.Let(1000);
    http_.Stop();
    if (loop_.joinable()) loop_.join();
  }

  TempDir data_;
  GatedStore store_;
  server::ServerClock clock_{"UTC", ""};
  server::Api api_{data_.path().string(), "127.0.0.1:0", clock_, store_};
  server::HttpServer http_{1, 1000, kPerAddress, server::HttpTimeouts{}};
  int port_ = 0;
  std::thread loop_;
};

// A client that gets a closing answer opens its next connection at once. The one it left must not
// count against its address any more, even while the loop that answered it is held by another
// connection's slow request and has not come back to it: the client holds one connection, not two.
TEST_F(ConnectionCount, AClosingAnswerStopsCountingWhenSentEvenWhileItsLoopIsHeld) {
  RawConnection held(port_), leaving(port_), slow(port_);
  for (RawConnection* link : {&held, &leaving, &slow}) {
    ASSERT_TRUE(link->Send(kTime));
    ASSERT_EQ(link->Read().status, 200);  // open, kept alive, counted: the address is at its bound
  }
  ASSERT_TRUE(held.Send(kNewPlayer));
  ASSERT_TRUE(store_.WaitEntered(1));
  // Both come while the loop is held, in this order: the closing answer goes out first, then the
  // slow request holds the loop again before it comes back to the closed connection.
  ASSERT_TRUE(leaving.Send(kTimeThenClose));
  ASSERT_TRUE(slow.Send(kNewPlayer));
  store_.Let(1);
  EXPECT_EQ(held.Read().status, 200);
  ASSERT_EQ(leaving.Read(5s).status, 200);
  ASSERT_TRUE(store_.WaitEntered(2));

  RawConnection next(port_);
  next.Send(kTime);  // refused at once when the closed one still counts
  store_.Let(1);
  EXPECT_EQ(next.Read().status, 200) << "the connection that replaced the closed one";
  EXPECT_EQ(slow.Read().status, 200);
}

}  // namespace
}  // namespace server_test
