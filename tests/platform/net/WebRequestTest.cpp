/*
 * Runs web requests against a server on the loopback address and checks their results, error texts
 * and limits. A test registers its handlers, starts the server, then sends a request and runs
 * frames until it is done, mostly through Finish. Handlers run on the server's threads while the
 * test body drives the frames, which is why what they share is atomic, locked or left unchanged.
 * The last two tests need neither server nor engine fixture: they check how addresses are put
 * together and which ones may be opened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "../core/EngineFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/render/ImageFile.h"
#include "support/LoopbackServer.h"
#include "support/NetWait.h"

using namespace engine;

namespace {
// Goes through a temporary file because SavePng writes to a path. The process id in the name keeps
// test processes running side by side from overwriting each other's file; it is removed once the
// bytes are read.
std::string PngBytes(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
  auto file = std::filesystem::temp_directory_path() / ("bs-png-" + std::to_string(::getpid()) + ".png");
  std::string error;
  EXPECT_TRUE(ImageFile::SavePng(img, file.string(), error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  return bytes;
}

// A PNG whose header claims a size; nothing after the header.
std::string PngHeaderClaiming(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal starts with zero bytes, where a plain C string would
  // end. The 13 announced here covers the two 4-byte sizes and the 5 bytes after them.
  b += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first, so the shift runs from 24 down to 0: 20000 is
  // written as 00 00 4e 20.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

class Fetcher : public Behaviour {
 public:
  std::string got;
  bool finished = false;
  // url is taken by value because the coroutine goes on after its caller's temporary string is
  // gone; a reference would dangle after the first wait.
  Coroutine Fetch(std::string url) {
    WebRequest www = WebRequest::Get(url);
    co_await www.SendWebRequest();
    got = www.error().empty() ? www.text() : "error: " + www.error();
    // Set last, so whoever sees finished can already read got.
    finished = true;
  }
};
}  // namespace

// Fixture that forces the engine to count as online, so the results don't depend on the machine's
// own network. Reachability and the timeout setting are static state that outlives a test, so
// TearDown resets both; otherwise the 1500 ms of the timeout test would carry over into later
// ones.
class WebRequestTest : public EngineTest {
 protected:
  LoopbackServer server;
  void SetUp() override {
    EngineTest::SetUp();
    Application::ForceReachability(1);
  }
  void TearDown() override {
    Application::ForceReachability(-1);
    Settings::Remove("httpTimeoutMs");
    EngineTest::TearDown();
  }
  // Sends the request and runs frames until it is done or the seconds run out. It returns false in
  // the second case, so callers assert on it before they read the answer.
  static bool Finish(WebRequest& r, double seconds = 10) {
    r.SendWebRequest();
    FramesUntil([&] { return r.isDone(); }, seconds);
    return r.isDone();
  }
};

TEST_F(WebRequestTest, GetFormPostAndJsonPostReachTheServerAndAnswerAsText) {
  server.http.Get("/datetime.php", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("2026-12-23/10:00:00", "text/plain");
  });
  // Echoes the fields as the server decoded them, so the test sees whether the client's encoding
  // survives the trip.
  server.http.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("appId") + "|" + req.get_param_value("odd"), "text/plain");
  });
  server.http.Post("/json", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  ASSERT_TRUE(server.Start());

  WebRequest get = WebRequest::Get(server.Host() + "/datetime.php");
  ASSERT_TRUE(Finish(get));
  EXPECT_EQ(get.error(), "");
  EXPECT_EQ(get.result(), WebRequestResult::Success);
  EXPECT_EQ(get.responseCode(), 200);
  EXPECT_EQ(get.text(), "2026-12-23/10:00:00");

  // The value is full of characters that mean something in a form body. Sent raw, "a&b=c%+~ü"
  // would end the field at "a", and the plus would be read as a space.
  WebRequest form =
      WebRequest::Post(server.Host() + "/form", {{"appId", "brick shot"}, {"odd", "a&b=c%+~ü"}});
  ASSERT_TRUE(Finish(form));
  EXPECT_EQ(form.text(), "brick shot|a&b=c%+~ü");

  WebRequest json = WebRequest::PostJson(server.Host() + "/json", R"({"name":"Ann"})");
  ASSERT_TRUE(Finish(json));
  EXPECT_EQ(json.text(), R"(application/json|{"name":"Ann"})");
}

TEST_F(WebRequestTest, HttpErrorsAndAnUnreachableServerGiveAnErrorText) {
  ASSERT_TRUE(server.Start());
  // No handler is registered for this path, so the server itself answers 404. That is still an
  // answer: the result is ProtocolError and the response code is filled in, unlike the connection
  // failure below.
  WebRequest missing = WebRequest::Get(server.Host() + "/nothing");
  ASSERT_TRUE(Finish(missing));
  EXPECT_EQ(missing.result(), WebRequestResult::ProtocolError);
  EXPECT_EQ(missing.responseCode(), 404);
  EXPECT_NE(missing.error().find("HTTP 404"), std::string::npos);

  const int port = server.port;
  server.http.stop();
  // Nothing listens on this port any more, so the request ends without an HTTP answer.
  WebRequest down = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/datetime.php");
  ASSERT_TRUE(Finish(down));
  EXPECT_EQ(down.result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(down.error().empty());
}

TEST_F(WebRequestTest, OfflineFailsAtOnceAndSendsNothing) {
  // Atomic because the handler would count on a server thread while the test reads here.
  std::atomic<int> hits{0};
  server.http.Get("/datetime.php", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("x", "text/plain");
  });
  ASSERT_TRUE(server.Start());
  Application::ForceReachability(0);
  WebRequest r = WebRequest::Get(server.Host() + "/datetime.php");
  bool called = false;
  // Registered before sending, because an offline request is already done when SendWebRequest
  // returns.
  r.OnDone([&](const WebRequest& done) { called = !done.error().empty(); });
  r.SendWebRequest();
  EXPECT_TRUE(r.isDone());
  EXPECT_TRUE(called);
  EXPECT_NE(r.error().find("offline"), std::string::npos);
  // Gives a request sent by mistake some frames to reach the server before the count is checked.
  Frames(5);
  EXPECT_EQ(hits, 0);
}

TEST_F(WebRequestTest, WithoutAServerAddressARequestFailsAtOnce) {
  // With an empty host, Address returns the bare path. The fixture says online, so the failure
  // comes from the missing host and not from reachability.
  WebRequest r = WebRequest::Get(WebRequest::Address("", "/config/brickshot"));
  r.SendWebRequest();
  EXPECT_TRUE(r.isDone());
  EXPECT_EQ(r.result(), WebRequestResult::ConnectionError);
  EXPECT_NE(r.error().find("no server address is set"), std::string::npos) << r.error();
}

TEST_F(WebRequestTest, ASlowServerTimesOutWhileFramesGoOn) {
  // The handler may still be running when the test body returns: what it waits on lives in the
  // handler itself (the server, and so the handler, go only after the server's threads joined).
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Open() {
      {
        // The flag changes under the mutex, so the handler cannot check it, find it closed and
        // then miss the notification before it sleeps.
        std::lock_guard lock(m);
        open = true;
      }
      cv.notify_all();
    }
  };
  auto gate = std::make_shared<Gate>();
  server.http.Get("/slow", [gate](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(gate->m);
    // The predicate covers a gate opened before the wait began as well as spurious wakeups. The 30
    // seconds are only an upper bound.
    gate->cv.wait_for(lock, std::chrono::seconds(30), [&] { return gate->open; });
    res.set_content("late", "text/plain");
  });
  // Opened however the body ends, so the server's stop never waits out the handler.
  std::unique_ptr<Gate, void (*)(Gate*)> opener(gate.get(), [](Gate* g) { g->Open(); });
  ASSERT_TRUE(server.Start());
  // Set before sending, and long enough that the half second of frames below ends well before the
  // timeout.
  Settings::SetInt("httpTimeoutMs", 1500);
  WebRequest r = WebRequest::Get(server.Host() + "/slow");
  r.SendWebRequest();
  Frames(30);  // half a second of frames: none waits for the answer
  EXPECT_FALSE(r.isDone());
  FramesUntil([&] { return r.isDone(); });
  ASSERT_TRUE(r.isDone());
  EXPECT_EQ(r.result(), WebRequestResult::ConnectionError);
  EXPECT_NE(r.error().find("timed out"), std::string::npos) << r.error();
}

// Walks a table of paths through the text and picture requests. The text limit is tested from both
// sides: 1048576 bytes pass and one more fails. Pictures must fail with an error and an empty
// texture when the bytes don't decode, not just when the server reports a problem.
TEST_F(WebRequestTest, BodiesOverTheLimitsAndBadPicturesFail) {
  const std::string png = PngBytes(3, 2);
  server.http.Get("/big-text", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string((1u << 20) + 1, 'a'), "text/plain");
  });
  server.http.Get("/text-at-limit", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(1u << 20, 'a'), "text/plain");
  });
  server.http.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
    // No length announced: the limit must hold while the body streams in.
    res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
      std::string block(64 * 1024, 'b');
      // Offers 40 blocks of 64 KiB, 2.5 MiB in all. Sixteen blocks exactly fill the 1 MiB text
      // limit, so the seventeenth goes over it. A failed write means the client has gone, and the
      // handler stops.
      for (int i = 0; i < 40; ++i)
        if (!sink.write(block.data(), block.size())) return false;
      sink.done();
      return true;
    });
  });
  server.http.Get("/pic.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(png, "image/png");
  });
  server.http.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(PngHeaderClaiming(20000, 10), "image/png");
  });
  server.http.Get("/html.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>not here</html>", "text/html");
  });
  server.http.Get("/truncated.png", [&](const httplib::Request&, httplib::Response& res) {
    // The signature and header chunk of a PNG take 33 bytes, so 40 bytes keep a valid header but
    // cut off within the next chunk.
    res.set_content(png.substr(0, 40), "image/png");
  });
  server.http.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string((8u << 20) + 1, 'p'), "image/png");
  });
  ASSERT_TRUE(server.Start());

  struct Case {
    const char* path;
    bool picture;
    bool ok;
  } cases[] = {
      {"/big-text", false, false},     {"/text-at-limit", false, true}, {"/chunked", false, false},
      {"/pic.png", true, true},        {"/wide.png", true, false},      {"/html.png", true, false},
      {"/truncated.png", true, false}, {"/huge.png", true, false},
  };
  for (const Case& c : cases) {
    // Adds the path to failure messages, which would otherwise not tell which row failed.
    SCOPED_TRACE(c.path);
    WebRequest r =
        c.picture ? WebRequest::GetTexture(server.Host() + c.path) : WebRequest::Get(server.Host() + c.path);
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r.error().empty(), c.ok) << r.error();
    if (c.picture) {
      EXPECT_EQ(r.texture().Empty(), !c.ok);
    }
  }
  // Fetched again because the loop's requests are gone, this time to check the decoded size
  // against the 3 by 2 picture made above.
  WebRequest pic = WebRequest::GetTexture(server.Host() + "/pic.png");
  ASSERT_TRUE(Finish(pic));
  EXPECT_EQ(pic.texture().width, 3);
  EXPECT_EQ(pic.texture().height, 2);
}

TEST_F(WebRequestTest, RedirectsAreFollowedAFewTimesOnly) {
  server.http.Get("/once",
                  [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/target"); });
  server.http.Get("/target", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("here", "text/plain");
  });
  // Redirects to itself for ever, so the request can only end because the client stops following;
  // it must then report an error.
  server.http.Get("/loop",
                  [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  ASSERT_TRUE(server.Start());
  WebRequest once = WebRequest::Get(server.Host() + "/once");
  ASSERT_TRUE(Finish(once));
  EXPECT_EQ(once.text(), "here");
  WebRequest loop = WebRequest::Get(server.Host() + "/loop");
  ASSERT_TRUE(Finish(loop));
  EXPECT_FALSE(loop.error().empty());
}

TEST_F(WebRequestTest, ATimedSequenceAwaitsTheAnswer) {
  server.http.Get(
      "/t", [](const httplib::Request&, httplib::Response& res) { res.set_content("answer", "text/plain"); });
  ASSERT_TRUE(server.Start());
  auto* f = GameObject::Create("f")->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch(server.Host() + "/t"));
  // No frame has run yet, so the answer cannot have been handed to the coroutine.
  EXPECT_FALSE(f->finished);
  FramesUntil([&] { return f->finished; });
  EXPECT_EQ(f->got, "answer");
}

// A host without a scheme gets https, a given scheme is kept, and a trailing slash is dropped so
// the path isn't joined with two. A host of "/" therefore ends up like an empty one, leaving just
// the path.
TEST(WebAddressTest, TheSchemeFollowsTheHostSetting) {
  struct Case {
    const char* host;
    const char* want;
  } cases[] = {
      {"http://127.0.0.1:8642", "http://127.0.0.1:8642/datetime.php"},
      {"https://time.example.org/", "https://time.example.org/datetime.php"},
      {"time.example.org", "https://time.example.org/datetime.php"},
      {"", "/datetime.php"},  // no server set: nothing to look up
      {"/", "/datetime.php"},
  };
  for (const Case& c : cases) EXPECT_EQ(WebRequest::Address(c.host, "/datetime.php"), c.want) << c.host;
}

TEST(OpenAddressTest, OnlyHttpsAndStoreAddressesAreOpened) {
  Log::SetEcho(false);
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/app", true}, {"market://details?id=com.x", true}, {"http://example.org", false},
      {"file:///etc/passwd", false},     {"javascript:alert(1)", false},      {"", false},
      {"intent://x#Intent;end", false},
  };
  for (const Case& c : cases) {
    // The list of opened addresses grows from case to case, so the count is taken anew and
    // compared by difference: one more if opened, unchanged if refused.
    size_t before = Application::OpenedURLs().size();
    EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(Application::OpenedURLs().size(), before + (c.opened ? 1 : 0));
    if (!c.opened) {
      EXPECT_TRUE(Log::Contains(std::string("Refused to open the address ") + c.url));
    }
  }
  // For a market address, the id is appended to this setting to form a web address; an https
  // address comes back unchanged.
  Settings::SetString("storeWebDetails", "https://play.google.com/store/apps/details?id=");
  EXPECT_EQ(Application::SystemAddress("market://details?id=com.other.game"),
            "https://play.google.com/store/apps/details?id=com.other.game");
  EXPECT_EQ(Application::SystemAddress("https://a.b/c"), "https://a.b/c");
}
