/*
 * Tests the cross-promotion window from the feed request to the taps on its slots, with a local
 * HTTP server giving the feed and its pictures. A test usually sets the feed text, loads a scene
 * that builds the controller and settles until feed and pictures are answered. It then opens the
 * window and checks the slots, the opened addresses and the analytics events. The last fixture
 * uses the same feed in the real level scene, where a remote switch decides whether the window
 * opens by itself.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "platform/core/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "scenes/MoreAppWindow.h"
#include "scenes/Scenes.h"
#include "services/AdsItem.h"
#include "services/MoreAppController.h"
#include "services/TestMoreApp.h"
#include "support/OnlineFixture.h"

namespace {
// Gets real PNG bytes by saving a flat picture through the engine and reading the file back. The
// process id in the name keeps test programs that run side by side off each other's file. Four
// bytes a pixel make 3200 bytes of raw data for 40 by 20.
std::string Png(int w, int h) {
  engine::Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 180);
  auto file = std::filesystem::temp_directory_path() / ("bs-feed-" + std::to_string(::getpid()) + ".png");
  std::string error;
  EXPECT_TRUE(engine::ImageFile::SavePng(img, file.string(), error));
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  return bytes;
}

// Adds 1 for each event of that name. The fixture clears the events in SetUp, so the counts start
// from zero in each test.
int Count(const std::string& name) {
  int n = 0;
  for (const auto& e : engine::Analytics::Events()) n += e.name == name;
  return n;
}
}  // namespace

class MoreAppControllerTest : public OnlineTest {
 protected:
  // Left empty, it plays a server without a feed: the handler then answers 404.
  std::string feed;
  std::string appIdSeen;
  // Counts the broken and absent pictures too, since the handler adds one before it looks at the
  // name.
  int pictureRequests = 0;

  void SetUp() override {
    OnlineTest::SetUp();
    engine::Analytics::Clear();
    server.http.Post(MoreAppController::kFeedPath,
                     [this](const httplib::Request& req, httplib::Response& res) {
                       // Handlers run on the HTTP server's own threads, so they take the lock
                       // before touching the fixture's fields.
                       std::lock_guard lock(answerMutex);
                       appIdSeen = req.get_param_value("appId");
                       if (feed.empty()) {
                         res.status = 404;
                         return;
                       }
                       res.set_content(feed, "application/json");
                     });
    // Made once and copied into the handler, so that each good picture has the same bytes. Its
    // width of 40 is looked for later in the slot's texture.
    const std::string png = Png(40, 20);
    server.http.Get(R"(/images/(\w+)\.png)",
                    [this, png](const httplib::Request& req, httplib::Response& res) {
                      std::lock_guard lock(answerMutex);
                      ++pictureRequests;
                      // This one arrives with a good status and fails only when decoded, while
                      // "absent" fails by its HTTP status. The two lead to different log messages.
                      if (req.matches[1] == "broken") return res.set_content("not a picture", "image/png");
                      if (req.matches[1] == "absent") {
                        res.status = 404;
                        return;
                      }
                      res.set_content(png, "image/png");
                    });
    engine::SceneManager::Register(0, "Feed", [] {
      scenes::BuildMoreAppController();
      engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    });
  }
  // Registered scenes outlast a test, so index 0 goes back to an empty scene.
  void TearDown() override {
    OnlineTest::TearDown();
    engine::SceneManager::Register(0, "Empty", [] {});
  }
  std::string Image(const std::string& name) { return server.Host() + "/images/" + name + ".png"; }
  // Writes one big ad, three small ones and one more-app entry. Only the big and the more-app
  // picture can be swapped, which lets a test spoil slots 0 and 3 while slots 1 and 2 stay good.
  // The picture addresses contain the server's host, so the tests start the server first.
  void Feed(const std::string& bigImage, const std::string& moreImage = "more") {
    feed = R"({"smart_more_app":{"big_ad":{"url":"https://store.example/big","image":")" + Image(bigImage) +
           R"("},"small_ad":[{"url":"https://store.example/s1","image":")" + Image("s1") +
           R"("},{"url":"market://details?id=com.s2","image":")" + Image("s2") +
           R"("},{"url":"https://s3","image":")" + Image("s3") +
           R"("}]},"more_app":[{"appUrl":"https://store.example/more","thumbnailUrl":")" + Image(moreImage) +
           R"("}]})";
  }
  static MoreAppController& C() { return *MoreAppController::instance; }
  static AdsItem* Slot(int i) {
    return engine::GameObject::FindByPath("MoreAppController/SmartMoreApp/Slot" + std::to_string(i))
        ->GetComponent<AdsItem>();
  }
  // Waits twice because the pictures are requested only after the feed has come in. The first wait
  // ends with the feed, 40 frames (about 0.67 s) pass the half-second delay, and the second wait
  // ends with the pictures. One wait alone would stop during the delay, when nothing is pending.
  static void Settle() {
    Frames(1);
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(40);  // the pictures are asked for 0.5 s later
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(3);
  }
  // Press and release fall in separate frames, so that a second call counts as a new press.
  static void BackKey() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Frames(1);
  }
  static void Tap(const std::string& path) {
    std::string error;
    EXPECT_TRUE(engine::EventSystem::Tap(engine::GameObject::Find(path), error)) << path << ": " << error;
  }
};

TEST_F(MoreAppControllerTest, TheFeedFillsTheSlotsAndTheWindowOpensTakesTapsAndCloses) {
  StartServer();
  Feed("big");
  engine::SceneManager::LoadScene(0);
  Settle();
  EXPECT_EQ(appIdSeen, engine::Settings::GetString("crossPromotionAppId"));
  ASSERT_TRUE(C().isLoaded);
  // One big, three small and one more-app picture. The third small one is fetched although none of
  // the four slots shows it.
  EXPECT_EQ(pictureRequests, 5);  // all three small pictures too
  for (auto& s : C().adsinfo->smart_more_app->small_ad) EXPECT_TRUE(s->sprite);
  EXPECT_FALSE(C().SmartMoreApp->activeSelf());
  C().ShowSmartMoreApp();
  EXPECT_TRUE(C().SmartMoreApp->activeSelf());
  EXPECT_TRUE(MoreAppController::isShowing);
  EXPECT_EQ(Count("show_more_app"), 1);
  Frames(2);  // slots bind while the window is open, the indicator goes a frame later
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Slot(i)->isdone);
    EXPECT_FALSE(Slot(i)->Loading->activeSelf());
    EXPECT_TRUE(Slot(i)->download->gameObject()->activeSelf());
  }
  EXPECT_EQ(Slot(2)->AppStoreUrl, "market://details?id=com.s2");  // the second small entry, not the third
  // 40 is the width of the PNG the server sent, which shows that the slot holds the downloaded
  // picture.
  EXPECT_EQ(Slot(0)->AppImage->sprite->texture()->width(), 40);

  Tap("MoreAppController/SmartMoreApp/Slot0");
  ASSERT_FALSE(engine::Application::OpenedURLs().empty());
  EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://store.example/big");
  // A single tap sends two events, the first without data and the second with the link, hence the
  // look at the last two.
  ASSERT_EQ(Count("click_more_app"), 2);
  EXPECT_TRUE(engine::Analytics::Events()[engine::Analytics::Events().size() - 2].data.empty());
  EXPECT_EQ(engine::Analytics::Events().back().data.at("app_link"),
            engine::Value("https://store.example/big"));

  Tap("MoreAppController/SmartMoreApp/ButtonClose");
  EXPECT_FALSE(C().SmartMoreApp->activeSelf());
  EXPECT_FALSE(MoreAppController::isShowing);
  C().HideSmartMoreApp();  // already closed: still reported
  EXPECT_EQ(Count("close_more_app"), 2);
}

// The second load builds the scene's controller again, and that copy has to give way to the first.
// The feed loaded earlier stays with it, so isLoaded holds without another Settle.
TEST_F(MoreAppControllerTest, ThePersistentControllerKeepsItsFirstCopyAcrossScenes) {
  StartServer();
  Feed("big");
  engine::SceneManager::LoadScene(0);
  Settle();
  MoreAppController* first = &C();
  engine::SceneManager::LoadScene(0);
  Frames(3);
  EXPECT_EQ(&C(), first);
  EXPECT_TRUE(C().isLoaded);
}

TEST_F(MoreAppControllerTest, WithoutTheFeedTheWindowNeverOpensAndBrokenPicturesLeaveSlotsWaiting) {
  StartServer();
  engine::SceneManager::LoadScene(0);  // the server has no feed for this app: 404
  Settle();
  EXPECT_TRUE(engine::Log::Contains("Load moreapp failed"));
  EXPECT_FALSE(C().isLoaded);
  C().ShowSmartMoreApp();
  EXPECT_FALSE(C().SmartMoreApp->activeSelf());
  EXPECT_EQ(Count("show_more_app"), 0);

  Restart();
  // The first run failed with a 404 as well, so the log is emptied to make sure the messages below
  // come from this run.
  engine::Log::Clear();
  Feed("broken", "absent");
  engine::SceneManager::LoadScene(0);
  Settle();
  // Bad pictures do not fail the feed: the window still opens, and just the slots concerned stay
  // on their indicator.
  ASSERT_TRUE(C().isLoaded);
  EXPECT_TRUE(engine::Log::Contains("not a picture"));
  EXPECT_TRUE(engine::Log::Contains("HTTP 404"));
  C().ShowSmartMoreApp();
  Frames(3);
  for (int i : {0, 3}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Slot(i)->isLoaded);
    EXPECT_TRUE(Slot(i)->Loading->activeSelf());
  }
  EXPECT_TRUE(Slot(1)->isdone);
  Tap("MoreAppController/SmartMoreApp/Slot0");  // waiting: nothing opened, nothing sent
  EXPECT_EQ(Count("click_more_app"), 0);
}

// The server is up and has a feed, but with the network off the failure has to be there after two
// frames, without waiting for an answer.
TEST_F(MoreAppControllerTest, OfflineTheFeedFailsAtOnce) {
  StartServer();
  Feed("big");
  engine::Application::ForceReachability(0);
  engine::SceneManager::LoadScene(0);
  Frames(2);
  EXPECT_TRUE(engine::Log::Contains("Load moreapp failed"));
  EXPECT_FALSE(C().isLoaded);
}

// The bench gets the controller's window as its view. The first back key hides that view, the
// second finds nothing to close and asks to quit, so the quit flag is checked between the two.
TEST_F(MoreAppControllerTest, TheTestBenchShowsTheWindowAndItsBackKeyClosesTheViewOrQuits) {
  StartServer();
  Feed("big");
  engine::SceneManager::LoadScene(0);
  Settle();
  auto* bench = engine::GameObject::Create("TestMoreApp")->AddComponent<TestMoreApp>();
  bench->moreAppView = C().SmartMoreApp;
  bench->ShowMoreApp();
  EXPECT_TRUE(TestMoreApp::isShowedMoreAppInHome);
  EXPECT_TRUE(C().SmartMoreApp->activeSelf());
  BackKey();
  EXPECT_FALSE(C().SmartMoreApp->activeSelf());
  EXPECT_FALSE(engine::Engine::quitRequested());
  BackKey();
  EXPECT_TRUE(engine::Engine::quitRequested());
}

// The level scene opens the window 2 s after it starts while no level has been chosen in this
// run, when the remote switch allows it.
class MoreAppInLevelTest : public MoreAppControllerTest {
 protected:
  // The base puts its small scene at index 0, so the real scenes are registered after it.
  void SetUp() override {
    MoreAppControllerTest::SetUp();
    scenes::RegisterScenes();
    GameControll::levelPlaying = 0;
  }
  // The base leaves an empty scene at index 0; registering once more brings the real ones back.
  void TearDown() override {
    MoreAppControllerTest::TearDown();
    scenes::RegisterScenes();
  }
};

TEST_F(MoreAppInLevelTest, TheLevelControllerShowsTheWindowWhenTheSwitchAllows) {
  StartServer();
  Feed("big");
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    // Each round needs a fresh run, with the events and the static level reset, or the second
    // would inherit the window and the count of the first.
    Restart();
    engine::Analytics::Clear();
    GameControll::levelPlaying = 0;
    engine::SceneManager::LoadScene(SceneIndex::kLevel);
    Settle();
    ASSERT_TRUE(C().isLoaded);
    // Applied before the window falls due. An empty object leaves the switch at its default, which
    // allows the window; 125 frames then pass the two seconds.
    engine::RemoteSettings::Apply(allowed ? "{}" : R"({"display_home_ads":false})");
    Frames(2 * 60 + 5);
    EXPECT_EQ(MoreAppController::isShowing, allowed);
    EXPECT_EQ(Count("show_more_app"), allowed ? 1 : 0);
  }
}
