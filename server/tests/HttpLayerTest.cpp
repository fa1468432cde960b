#include <thread>

#include "RawConnection.h"
#include "ServerFixture.h"

namespace server_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kTime = "GET /datetime.php HTTP/1.1\r\nHost: x\r\n\r\n";

void ExpectJsonError(const RawConnection::Answer& answer, int status, const std::string& what) {
  EXPECT_EQ(answer.status, status) << what << ": " << answer.headers << answer.body;
  const json body = json::parse(answer.body, nullptr, false);
  EXPECT_TRUE(body.is_object() && body.contains("error")) << what << ": " << answer.body;
  EXPECT_NE(answer.headers.find("Content-Type: application/json"), std::string::npos) << what;
}

class HttpLayer : public ServerFixture {
 protected:
  // Sends `request`; the answer must be `status` with a JSON error, and the connection must end.
  void ExpectRefusedAndClosed(const std::string& request, int status, const std::string& what) {
    RawConnection link(server_->port());
    ASSERT_TRUE(link.connected());
    link.Send(request);
    ExpectJsonError(link.Read(), status, what);
    EXPECT_TRUE(link.ClosedWithin()) << what;
  }
};

TEST_F(HttpLayer, OversizedRequestLinesAndHeadersAreRefusedWithJsonErrors) {
  std::string manyHeaders = "GET /datetime.php HTTP/1.1\r\n";
  for (int i = 0; i < 100; ++i) manyHeaders += "X-" + std::to_string(i) + ": y\r\n";
  const struct {
    std::string request;
    int status;
    const char* what;
  } cases[] = {
      {manyHeaders + "\r\n", 431, "a hundred headers"},
      {"GET /datetime.php HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431,
       "one 20 KB header"},
      {"GET /" + std::string(10000, 'a') + " HTTP/1.1\r\n\r\n", 414, "a 10 KB request line"},
      {"GET /" + std::string(100000, 'a'), 414, "a request line that does not end"},
  };
  for (const auto& c : cases) ExpectRefusedAndClosed(c.request, c.status, c.what);
  EXPECT_EQ(Get("/datetime.php").status, 200);
}

TEST_F(HttpLayer, EndlessHeaderLinesAreCutOffEarly) {
  RawConnection link(server_->port());
  ASSERT_TRUE(link.connected());
  link.Send("GET /datetime.php HTTP/1.1\r\n");
  const std::string line = "X-Filler: " + std::string(8192, 'f') + "\r\n";
  // The server answers once the headers pass their limit, then drops the rest and closes; the
  // client may have pushed much more into the sockets' buffers by then.
  std::size_t sent = 0;
  while (sent < (64u << 20) && !link.HasData() && link.Send(line)) sent += line.size();
  ExpectJsonError(link.Read(), 431, "endless headers");
  EXPECT_TRUE(link.ClosedWithin());
  EXPECT_EQ(Get("/datetime.php").status, 200);
}

TEST_F(HttpLayer, AmbiguousOrImpossibleBodyLengthsAre400AndClose) {
  const std::string post = "POST /players HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n";
  const std::string body = R"({"name":"Al"})";
  const struct {
    std::string request;
    const char* what;
  } cases[] = {
      {post + "Content-Length: 13\r\nContent-Length: 14\r\n\r\n" + body + " ", "two different lengths"},
      {post + "Content-Length: 13\r\nContent-Length: 13\r\n\r\n" + body, "a length given twice"},
      {post + "Content-Length: 13\r\nTransfer-Encoding: chunked\r\n\r\nd\r\n" + body + "\r\n0\r\n\r\n",
       "a length, then chunked"},
      {post + "Transfer-Encoding: chunked\r\nContent-Length: 13\r\n\r\nd\r\n" + body + "\r\n0\r\n\r\n",
       "chunked, then a length"},
      {post + "Transfer-Encoding: gzip\r\n\r\n" + body, "a coding we do not speak"},
      // No body follows these: the answer must not wait for one.
      {post + "Content-Length: -1\r\n\r\n", "a negative length"},
      {post + "Content-Length: 99999999999999999999\r\n\r\n", "a 20-digit length"},
      {post + "Content-Length: 5x\r\n\r\n", "a length that is not a number"},
  };
  for (const auto& c : cases) ExpectRefusedAndClosed(c.request, 400, c.what);
  // A declared body over the limit is refused before it is sent.
  ExpectRefusedAndClosed(post + "Content-Length: 100000\r\n\r\n", 413, "a length over the limit");
}

TEST_F(HttpLayer, PipelinedRequestsAreEachAnsweredInOrder) {
  const std::string body = R"({"name":"Pipe"})";
  RawConnection link(server_->port());
  ASSERT_TRUE(link.connected());
  link.Send(kTime +
            "POST /players HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body +
            "POST /players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + "5\r\n" +
            body.substr(0, 5) + "\r\n" + "a\r\n" /* chunk sizes are hex */ + body.substr(5) +
            "\r\n0\r\n\r\n" + "GET /config/none HTTP/1.1\r\nHost: x\r\n\r\n" + kTime);
  EXPECT_EQ(link.Read().status, 200);
  for (int i = 0; i < 2; ++i) {
    const auto created = link.Read();
    EXPECT_EQ(created.status, 200) << created.body;
    EXPECT_TRUE(json::parse(created.body, nullptr, false).contains("token")) << created.body;
  }
  ExpectJsonError(link.Read(), 404, "a missing configuration");
  EXPECT_EQ(link.Read().status, 200);
}

TEST_F(HttpLayer, PostToTheTimeWithoutABodyIsAnUnknownEndpoint) {
  RawConnection link(server_->port());
  link.Send("POST /datetime.php HTTP/1.1\r\nHost: x\r\n\r\n");
  ExpectJsonError(link.Read(), 404, "POST /datetime.php");
  // An HTTP/1.0 client and one that waits for "100 Continue" are served as well.
  link.Send("POST /players HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 14\r\n\r\n");
  EXPECT_EQ(link.Read().status, 100);
  link.Send(R"({"name":"Ten"})");
  EXPECT_EQ(link.Read().status, 200);
  link.Send("GET /datetime.php HTTP/1.0\r\n\r\n");
  EXPECT_EQ(link.Read().status, 200);
  EXPECT_TRUE(link.ClosedWithin());
}

// Clients that stop halfway through a request: each costs the server no thread, and each is
// answered 408 and closed when its stage's deadline passes.
TEST_F(HttpLayer, SlowClientsHoldNoWorkerAndAreCutOffAtTheirDeadline) {
  Start({"--threads", "2", "--connections-per-address", "0"});
  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (int i = 0; i < 16; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(server_->port()));
    stalled.back()->Send(i % 2 ? "GET /datet" : "POST /players HTTP/1.1\r\nContent-Length: 50\r\n\r\n{\"na");
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get("/datetime.php").status, 200) << i;

  // A byte every half second keeps a connection busy, but not past the header deadline.
  RawConnection drip(server_->port());
  const std::string request = kTime;
  bool answered = false;
  for (std::size_t i = 0; i < request.size() - 4 && !answered; ++i) {
    drip.Send(request.substr(i, 1));
    answered = drip.HasData();
    if (!answered) std::this_thread::sleep_for(milliseconds(500));
  }
  ASSERT_TRUE(answered) << "a dripping header was never cut off";
  ExpectJsonError(drip.Read(), 408, "a dripping header");
  for (auto& link : stalled) {
    ExpectJsonError(link->Read(), 408, "a stalled request");
    EXPECT_TRUE(link->ClosedWithin());
  }
}

TEST_F(HttpLayer, OneAddressHoldsABoundedNumberOfConnections) {
  Start({"--connections-per-address", "4"});
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(server_->port()));
    held.back()->Send(kTime);
    ASSERT_EQ(held.back()->Read().status, 200);  // kept alive, and counted
  }
  {
    RawConnection extra(server_->port());
    ExpectJsonError(extra.Read(), 503, "a fifth connection");
    EXPECT_TRUE(extra.ClosedWithin());
  }
  held.pop_back();
  // The count falls as soon as the server sees the close; until then the answer may still be 503.
  int status = 0;
  for (int attempt = 0; attempt < 200 && status != 200; ++attempt) {
    RawConnection again(server_->port());
    again.Send(kTime);
    status = again.Read().status;
    if (status != 200) std::this_thread::sleep_for(milliseconds(50));
  }
  EXPECT_EQ(status, 200);
}

// Busy keep-alive clients, each sending its next request as soon as it has an answer: a new
// connection is served within some rounds of them, not after one of them lets go of a thread.
// (A thread per connection serves two of them here and none of the others, or the new one.)
TEST_F(HttpLayer, NewConnectionsAreServedAmongBusyKeepAliveClients) {
  constexpr int kBusy = 64;
  constexpr int kRoundsAllowed = 500;  // room for the machine's own scheduling delays
  Start({"--threads", "2", "--connections-per-address", "0"});
  std::vector<std::unique_ptr<RawConnection>> busy;
  for (int i = 0; i < kBusy; ++i) {
    busy.push_back(std::make_unique<RawConnection>(server_->port()));
    ASSERT_TRUE(busy.back()->connected());
    busy.back()->Send(kTime);
  }
  RawConnection fresh(server_->port());
  ASSERT_TRUE(fresh.Send(kTime));
  int rounds = 0;
  for (; rounds < kRoundsAllowed && !fresh.HasData(); ++rounds) {
    for (auto& link : busy) {
      ASSERT_EQ(link->Read().status, 200) << "round " << rounds;
      link->Send(kTime);
    }
  }
  EXPECT_LT(rounds, kRoundsAllowed) << "rounds of the busy clients before the new connection's answer";
  EXPECT_EQ(fresh.Read().status, 200);
}

}  // namespace
}  // namespace server_test
