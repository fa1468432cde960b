/*
 * Plays the daily reward from claim to unlock against a local time server whose next answer each
 * test chooses. A test stores a claim if it needs one, sets the answer, loads a small scene with
 * the time service and the button, and runs frames until the requests are handled. The claim lives
 * in two PlayerPrefs values, a time and a date, and the time reads "Standby" from the claim until
 * a server answer stamps it. An answer has to be set before the step that sends the request, or
 * the request is told the previous one.
 */
#include "common/DataString.h"
#include "platform/core/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/DailyRewardButton.h"
#include "scenes/UiBuild.h"
#include "services/GetTime.h"
#include "shop/DailyReward.h"
#include "support/OnlineFixture.h"

using engine::ObscuredPrefs;
using engine::PlayerPrefs;

namespace {
// The time service object and a shop-like canvas with the reward button (3 h cool-down).
void BuildShopLike() {
  engine::GameObject::Create("GetTime")->AddComponent<GetTime>();
  engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas");
  scenes::BuildDailyRewardButton(canvas->transform(), {0, 0});
}
}  // namespace

class DailyRewardTest : public OnlineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so that scene 0 ends up as the shop-like one whatever was
    // registered before.
    OnlineTest::SetUp();
    engine::SceneManager::Register(0, "Shop", BuildShopLike);
  }
  void TearDown() override {
    OnlineTest::TearDown();
    // Replaces the scene with an empty one, so that a later test loading scene 0 does not bring up
    // this button and its requests.
    engine::SceneManager::Register(0, "Empty", [] {});
  }
  // Looked up anew on each call: loading the scene again builds a new button, and a pointer kept
  // from before would dangle.
  static DailyReward* Reward() {
    return engine::GameObject::Find("Canvas/DailyReward")->GetComponent<DailyReward>();
  }
  static GetTime* Time() { return GetTime::sharedInstance; }
  static std::string Label() { return Reward()->timeLabel->text; }
  void Open() {
    engine::SceneManager::LoadScene(0);
    Frames(1);
  }
  // Frames until every request sent so far has been answered and handled.
  static void Settle() {
    // Lets a request that is about to be sent go out first. Without this frame the count could
    // still be 0 and the wait would end too early.
    Frames(1);
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(2);
  }
  // Leaves the store as an earlier run would. The date is one integer, year * 10000 + month * 100
  // + day, so a later day is a greater number. Call it before Open, which evaluates the claim.
  static void Claimed(const std::string& time, int date) {
    PlayerPrefs::SetString(DataString::dailyTimer, time);
    PlayerPrefs::SetInt(DataString::dailyDate, date);
    PlayerPrefs::Save();
  }
};

TEST_F(DailyRewardTest, FirstClaimPaysTenLocksAndCountsDownTheFullCoolDownFromTheServerTime) {
  StartServer();
  Open();
  Settle();
  EXPECT_EQ(Label(), "Get");
  EXPECT_TRUE(Reward()->interactable());

  Answer("2026-12-23/10:00:07");  // what the claim's own request will be told
  Reward()->rewardClicked();
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 10);
  // The claim is on record at once, before its time is known, so the reward is locked even if the
  // answer does not come.
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "Standby");
  EXPECT_FALSE(Reward()->interactable());
  Reward()->rewardClicked();  // the handler called by name on a locked button pays nothing
  Settle();
  // The stamp is the answer to the claim's own request, not the 10:00:00 received when the scene
  // opened.
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "10:00:07");
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::dailyDate), 20261223);
  // Three hours are 10800 seconds, and the first value written is already one lower: 10799 reads
  // 02:59:59.
  EXPECT_EQ(Label(), "02:59:59");
  // A little over one second at 60 frames a second, enough for exactly one more step of the
  // countdown.
  Frames(62);
  EXPECT_EQ(Label(), "02:59:58");
  EXPECT_FALSE(Reward()->interactable());
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 10);
}

TEST_F(DailyRewardTest, AReopenedAppEvaluatesTheClaimAgainstTheServerAnswer) {
  // Within one day the hours decide: 10:00:00 plus three hours is 13:00:00, so 12:30:00 leaves
  // 1800 seconds, shown as 00:29:59. A later server date unlocks whatever the hours say: in the
  // month case only 61 seconds have passed.
  struct Case {
    const char* name;
    const char* claimTime;
    int claimDate;
    const char* answer;
    bool unlocked;
    // An empty text means that no label is compared: the server's date lies before the claim's, so
    // no time left can be worked out.
    const char* label;
  } cases[] = {
      {"same day, 30 min left", "10:00:00", 20261223, "2026-12-23/12:30:00", false, "00:29:59"},
      {"same day, cool-down over", "10:00:00", 20261223, "2026-12-23/13:00:01", true, "Get"},
      {"next server day", "10:00:00", 20261223, "2026-12-24/00:15:00", true, "Get"},
      {"next month", "23:59:00", 20261231, "2027-01-01/00:00:01", true, "Get"},
      {"server date earlier", "10:00:00", 20261224, "2026-12-23/13:00:00", false, ""},
  };
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Claimed(c.claimTime, c.claimDate);
    Answer(c.answer);
    Open();
    EXPECT_FALSE(Reward()->interactable());  // locked until the server has answered
    Settle();
    EXPECT_EQ(Reward()->interactable(), c.unlocked);
    if (*c.label) {
      EXPECT_EQ(Label(), c.label);
    } else {
      EXPECT_FALSE(Reward()->_timerIsReady);  // nothing recomputed
    }
    // Evaluating only reads the claim. Even an unlock leaves the old time in the store.
    EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), c.claimTime);
  }
  Restart();
  Claimed("10:00:00", 20261223);
  Answer("2026-12-23/12:30:00");
  Open();
  Settle();
  Frames(62);
  EXPECT_EQ(Label(), "00:29:58");  // down a second each second
}

TEST_F(DailyRewardTest, TheCountdownAtZeroAsksTheServerWhichUnlocksTheButton) {
  StartServer();
  Claimed("10:00:00", 20261223);
  Answer("2026-12-23/12:59:58");
  Open();
  Settle();
  EXPECT_EQ(Label(), "00:00:01");
  // Set only once the first answer has been used, so the unlock must come from a second request
  // made at zero. Exactly three hours after the claim already counts as over.
  Answer("2026-12-23/13:00:00");
  FramesUntil([&] { return Reward()->interactable(); }, 10);
  EXPECT_TRUE(Reward()->interactable());
  EXPECT_EQ(Label(), "Get");
}

TEST_F(DailyRewardTest, WithoutAnyAnswerAClaimStaysStandbyAndIsStampedByTheNextAnswer) {
  StartServer();
  Claimed("Standby", 0);
  // Forced before the scene opens, so that not even the first request goes out, which the count of
  // 0 below confirms.
  engine::Application::ForceReachability(0);
  Open();
  Frames(120);
  EXPECT_FALSE(Reward()->interactable());
  EXPECT_TRUE(Reward()->noInternet->activeSelf());
  EXPECT_FALSE(Reward()->timeLabel->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "Standby");
  EXPECT_EQ(TimeRequests(), 0);

  Answer("2026-12-23/18:20:00");
  engine::Application::ForceReachability(1);  // noticed within a second
  Frames(61);
  Settle();
  EXPECT_FALSE(Reward()->noInternet->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "18:20:00");
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::dailyDate), 20261223);
  // The cool-down starts at the stamp, not at the unknown moment of the claim, so the full three
  // hours are still to run.
  EXPECT_EQ(Label(), "02:59:59");
}

TEST_F(DailyRewardTest, AClaimIsNeverStampedWithAnAnswerFromBeforeIt) {
  StartServer();
  Open();
  Settle();  // 10:00:00
  // Set before the click, so the claim's own request is the one that fails. The good 10:00:00 is
  // still held at that point and must not be used as the stamp.
  Answer("<html>502 Bad Gateway</html>");
  Reward()->rewardClicked();
  FramesUntil([&] { return Time()->isError; });
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "Standby");
  EXPECT_FALSE(Reward()->interactable());
  EXPECT_EQ(Time()->_currentTime, "10:00:00");  // the last good answer stays
}

TEST_F(DailyRewardTest, LosingTheNetworkWhileCountingShowsTheMarkerAndItsReturnEvaluatesAgain) {
  StartServer();
  Claimed("10:00:00", 20261223);
  Answer("2026-12-23/11:00:00");
  Open();
  Settle();
  // One of the three hours has passed, leaving 7200 seconds, shown one lower.
  EXPECT_EQ(Label(), "01:59:59");
  engine::Application::ForceReachability(0);
  // Longer than a second, as the change of network is noticed within one.
  Frames(70);
  EXPECT_TRUE(Reward()->noInternet->activeSelf());
  EXPECT_FALSE(Reward()->timeLabel->gameObject()->activeSelf());
  EXPECT_FALSE(Reward()->interactable());

  Answer("2026-12-24/08:00:00");
  engine::Application::ForceReachability(1);
  Frames(61);
  Settle();
  EXPECT_FALSE(Reward()->noInternet->activeSelf());
  EXPECT_TRUE(Reward()->interactable());
  // Two more seconds, in which a countdown left running from before the drop would have replaced
  // "Get".
  Frames(120);
  EXPECT_EQ(Label(), "Get");  // the old countdown does not write over it
}

TEST_F(DailyRewardTest, ANeverClaimedRewardStaysOpenThroughANetworkDrop) {
  StartServer();
  Open();
  Settle();
  engine::Application::ForceReachability(0);
  Frames(70);
  // Even a reward with no claim against it is locked while offline. It opens again by itself,
  // without a new claim being written.
  EXPECT_FALSE(Reward()->interactable());
  engine::Application::ForceReachability(1);
  Frames(70);
  FramesUntil([&] { return Reward()->interactable(); });
  EXPECT_TRUE(Reward()->interactable());
  EXPECT_EQ(Label(), "Get");
}

TEST_F(DailyRewardTest, TheServerDownOrBrokenSetsIsErrorAndKeepsTheLastAnswer) {
  StartServer();
  Open();
  Settle();
  struct Case {
    // A good body has every field at full width and in range on a real calendar: the 29th of
    // February passes in a leap year, the 30th never does. After the seconds a slash or a line end
    // may follow, but not a letter.
    const char* body;
    bool good;
  } cases[] = {
      {"2026-12-23", false},
      {"2026-12-23/10:00", false},
      {"abcd-ef-gh/10:00:00", false},
      {"2026-13-01/10:00:00", false},
      {"2026-12-23/25:61:61", false},
      {"2026-02-30/10:00:00", false},
      {"", false},
      {"{\"error\":\"clock\"}", false},
      {"26-12-23/10:00:00", false},
      {"2026-12-23/10:00:00x", false},
      {"2026-12-2a/10:00:00", false},
      {"2028-02-29/23:59:59", true},
      {"2026-12-24/11:22:33/whatever/else", true},
      {"2026-12-25/00:00:00\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string before = Time()->_currentDate + "/" + Time()->_currentTime;
    const int answers = Time()->answers;
    Answer(c.body);
    // The wait below ends on a log line, and one left from the previous refused body would end it
    // at once.
    engine::Log::Clear();
    Time()->RequestTime();
    // Either outcome ends the wait: a good answer raises the counter, a refused one only writes to
    // the log.
    FramesUntil([&] { return Time()->answers > answers || engine::Log::Contains("not YYYY-MM-DD"); });
    EXPECT_EQ(Time()->isError, !c.good);
    if (c.good) {
      // Nineteen characters are the ten of the date, the slash and the eight of the time. Anything
      // after them is dropped.
      EXPECT_EQ(Time()->_currentDate + "/" + Time()->_currentTime, std::string(c.body).substr(0, 19));
      EXPECT_TRUE(engine::Log::Contains("The date is : " + std::string(c.body).substr(0, 10)));
    } else {
      EXPECT_EQ(Time()->_currentDate + "/" + Time()->_currentTime, before);
    }
  }
  const int answers = Time()->answers;
  const int port = server.port;
  server.http.stop();
  // Points the service at the port that has just been closed, so the request fails to connect
  // instead of receiving a bad body.
  engine::Settings::SetString("timeServiceHost", "http://127.0.0.1:" + std::to_string(port));
  Time()->RequestTime();
  FramesUntil([&] { return Time()->isError; });
  EXPECT_TRUE(Time()->isError);
  EXPECT_EQ(Time()->answers, answers);
  // The last good row of the table is still held: a failed connection does not clear the date.
  EXPECT_EQ(Time()->_currentDate, "2026-12-25");
}

// Days appear only from 86400 seconds on, unpadded and followed by a dot: 2 * 86400 + 3661 is two
// days, one hour, one minute and one second, so 2.01:01:01.
TEST(DailyRewardLabelTest, TheTimeLeftReadsHoursMinutesSecondsWithDaysInFront) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},
               {59, "00:00:59"},
               {3599, "00:59:59"},
               {10799, "02:59:59"},
               {86399, "23:59:59"},
               {86400, "1.00:00:00"},
               {2 * 86400 + 3661, "2.01:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(DailyReward::FormatSpan(c.seconds), c.text);
}

// A claim the server's word cannot settle (its date behind the claim's, or no answer since the
// claim) is not shown as "Get": the button says it waits for the server, and asks again until
// the server settles it.
TEST_F(DailyRewardTest, AClaimTheServerCannotSettleSaysItWaitsAndAsksAgain) {
  // All three have to hold together: the notice shown, the label hidden so that an old "Get"
  // cannot be read, and the button locked.
  auto waiting = [] {
    return Reward()->waitingServer->activeSelf() && !Reward()->timeLabel->gameObject()->activeSelf() &&
           !Reward()->interactable();
  };
  StartServer();
  Claimed("10:00:00", 20261224);
  Answer("2026-12-23/13:00:00");  // the server's date is behind the claim's
  Open();
  Settle();
  EXPECT_TRUE(waiting());
  // Taken before the retry, so a greater count later proves that the button asked again by itself.
  const int asked = TimeRequests();
  Answer("2026-12-24/13:00:01");
  // The retry interval in frames at 60 a second, plus two so that the request has gone out before
  // Settle waits for it.
  Frames(static_cast<int>(DailyReward::kServerRetrySeconds * 60) + 2);
  Settle();
  EXPECT_GT(TimeRequests(), asked);
  // The new answer has the claim's own date and is three hours and one second after it, so the
  // hours settle it.
  EXPECT_TRUE(Reward()->interactable());
  EXPECT_FALSE(Reward()->waitingServer->activeSelf());
  EXPECT_EQ(Label(), "Get");

  // Claimed, then the server fails: no countdown can start, and "Get" would lie.
  Answer("<html>502 Bad Gateway</html>");
  Reward()->rewardClicked();
  Settle();
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "Standby");
  EXPECT_TRUE(waiting());
  Answer("2026-12-24/13:05:00");
  Frames(static_cast<int>(DailyReward::kServerRetrySeconds * 60) + 2);
  Settle();
  // The retry's answer becomes the stamp of the waiting claim, and the countdown starts from there
  // with its full three hours.
  EXPECT_EQ(PlayerPrefs::GetString(DataString::dailyTimer), "13:05:00");
  EXPECT_FALSE(Reward()->waitingServer->activeSelf());
  EXPECT_TRUE(Reward()->timeLabel->gameObject()->activeSelf());
  EXPECT_EQ(Label(), "02:59:59");
}
