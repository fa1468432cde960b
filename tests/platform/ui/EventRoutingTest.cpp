/*
 * Feeds taps and finger moves to the engine and checks which receiver gets them: a button, a
 * slider, a trigger on a world-space field or the play area behind the UI. Board records the
 * events that fall through to the play area, so an empty list shows that something in front took
 * the touch. Scoreboard is the target for operations bound by name through reflection. RoutingTest
 * sets up a fresh play area and Board on top of the UI fixture, and the tests build their controls
 * over it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {
using namespace engine;

// The play area: records what reaches it.
class Board : public Behaviour,
              public IPointerDownHandler,
              public IDragHandler,
              public IPointerUpHandler,
              public IPointerExitHandler {
 public:
  // Event names in order of arrival. The list grows until a test clears it, so a comparison covers
  // everything since the last clear or SetUp.
  std::vector<std::string> got;
  Vector2 lastWorld;
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    got.push_back(what);
    lastWorld = e.worldPosition;
  }
};

// A game class whose operations buttons bind by name.
class Scoreboard : public Behaviour {
 public:
  int total = 0;
  // Starts outside the slider's 0 to 1, so a value that came from the slider cannot be mistaken
  // for the initial one.
  float aim = -1;
  void Bump() { ++total; }
  void Add(int n) { total += n; }
  void Aim(float v) { aim = v; }
};
// The initializer does the work: it registers the operations during static initialization, so
// AddListener and EventTrigger can find them by name once tests run. Nothing reads the flag
// itself. A method left out of this list cannot be bound by name.
[[maybe_unused]] const bool kReflected = Reflect<Scoreboard>("Scoreboard")
                                             .Op("Bump", &Scoreboard::Bump)
                                             .Op("Add", &Scoreboard::Add)
                                             .Op("Aim", &Scoreboard::Aim);

class RoutingTest : public UiTest {
 public:
  Board* board = nullptr;
  // The base SetUp comes first, since the tests use its root and camera together with this play
  // area. It is also called again by the table test, which replaces board with a new one.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* area = GameObject::Create("PlayArea");
    area->AddComponent<PointerArea>();
    board = area->AddComponent<Board>();
  }
  // The listener keeps a reference to clicks, so the caller's counter must outlive the last tap on
  // the button.
  ui::Button* Counted(const std::string& name, Transform* parent, Vector2 pos, int& clicks,
                      Vector2 size = {300, 120}) {
    ui::Button* b = MakeButton(name, parent, pos, size);
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(RoutingTest, TopmostButtonTakesTheTapAndThePlayAreaTheRest) {
  int lower = 0, upper = 0;
  ui::Button* a = Counted("Lower", root(), {0, 0}, lower, {400, 200});
  Counted("Upper", root(), {150, 0}, upper, {400, 200});  // a later sibling draws, and takes, on top

  // In canvas units Lower spans x -200 to 200 and Upper, centred at 150, spans -50 to 350. So 100
  // lies in both, and -150 lies in Lower alone.
  Tap(ScreenOf(a->gameObject(), {100, 0}));  // where they overlap
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  Tap(ScreenOf(a->gameObject(), {-150, 0}));  // the lower one alone
  EXPECT_EQ(lower, 1);
  EXPECT_TRUE(board->got.empty());

  a->transform()->SetAsLastSibling();  // brought to the front, it wins the overlap
  Tap(ScreenOf(a->gameObject(), {100, 0}));
  EXPECT_EQ(lower, 2);
  EXPECT_EQ(upper, 1);

  const Vector2 free{100, 150};
  Tap(free);
  EXPECT_EQ((std::vector<std::string>{"down", "up", "exit"}), board->got)
      << "a lifted finger leaves the area";
  // lastWorld holds the position of the latest event, here the exit, which must be the tapped
  // screen point turned into world space by the camera.
  const Vector3 w = camera->ScreenToWorldPoint({free.x, free.y, 0});
  EXPECT_FLOAT_EQ(board->lastWorld.x, w.x);
  EXPECT_FLOAT_EQ(board->lastWorld.y, w.y);
}

// What a tap on a control reaches, by the state of the control and what lies over it.
TEST_F(RoutingTest, HiddenDisabledAndCoveredControls) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and get the fixture, button and
    // window as arguments.
    void (*arrange)(RoutingTest&, ui::Button& button, GameObject& window);
    int clicks;
    // True when the tap falls through to the play area. Zero clicks with false here means that
    // something blocked the tap without acting on it.
    bool boardGetsIt;
  };
  const Case cases[] = {
      {"shown", [](RoutingTest&, ui::Button&, GameObject&) {}, 1, false},
      {"window at scale 0", [](RoutingTest&, ui::Button&, GameObject& w) { w.transform()->SetLocalScale(0); },
       0, true},
      {"window squashed flat",
       [](RoutingTest&, ui::Button&, GameObject& w) {
         w.transform()->SetLocalScale(Vector3{1, 0, 1});
       },
       0, true},
      {"window inactive", [](RoutingTest&, ui::Button&, GameObject& w) { w.SetActive(false); }, 0, true},
      {"not interactable: blocks, does nothing",
       [](RoutingTest&, ui::Button& b, GameObject&) { b.interactable = false; }, 0, false},
      {"button switched off: its image still blocks",
       [](RoutingTest&, ui::Button& b, GameObject&) { b.SetEnabled(false); }, 0, false},
      {"image no raycast target",
       [](RoutingTest&, ui::Button& b, GameObject&) { b.GetComponent<ui::Image>()->raycastTarget = false; },
       0, true},
      {"under a later panel",
       [](RoutingTest& t, ui::Button&, GameObject&) {
         // Full transparency does not let a tap through. The panel is added under the root after
         // the window, so it lies in front and takes the touch.
         t.Box("Cover", t.root(), {}, {1000, 1000}, Color::clear());
       },
       0, false},
      {"cut off by its window's mask",
       [](RoutingTest&, ui::Button&, GameObject& w) {
         w.AddComponent<ui::RectMask2D>();
         RectTransform* box = RectTransform::Of(&w);
         box->pivot = {-0.1f, -0.1f};  // the box now starts just right of and above the button's centre
         // With a pivot of -0.1 and a size of 100, the box runs from 10 to 110 on both axes,
         // measured from the window's position. The tap at 0 falls outside it.
         box->sizeDelta = {100, 100};
       },
       0, true},
      {"under a label",
       [](RoutingTest&, ui::Button&, GameObject& w) {
         // Added after the button under the same parent, the label lies over it, yet the button
         // still gets the click: the text does not take the tap.
         auto* label = RectTransform::Create("Label", w.transform(), {}, {400, 200});
         label->gameObject()->AddComponent<ui::Text>("Play", 40);
       },
       1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a rebuilt scene, because the arrangements hide, squash or cover things
    // and would otherwise carry over into the next one.
    Engine::ResetRun();
    SetUp();
    int clicks = 0;
    auto* window = Box("Window", root(), {0, 0}, {800, 800}, Color::Hex(0xffffff));
    // Without this the window's own image would catch taps that miss the button, and the cases
    // that expect the play area to be reached would fail.
    window->raycastTarget = false;
    ui::Button* b = Counted("Button", window->transform(), {0, 0}, clicks);
    // Taken before the arrangement runs: the finger goes where the button was shown, even if the
    // window is then flattened, masked or hidden.
    const Vector2 at = ScreenOf(b->gameObject());
    c.arrange(*this, *b, *window->gameObject());
    Tap(at);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(!board->got.empty(), c.boardGetsIt);
  }
}

TEST_F(RoutingTest, ButtonsCallOperationsByName) {
  auto* score = GameObject::Create("Score")->AddComponent<Scoreboard>();
  ui::Button* b = MakeButton("Button", root(), {});
  EXPECT_TRUE(b->onClick.AddListener(score, "Bump"));
  EXPECT_TRUE(b->onClick.AddListener(score, "Add", 10));
  Log::Clear();
  EXPECT_FALSE(b->onClick.AddListener(score, "Missing"));
  EXPECT_TRUE(Log::Contains("Scoreboard.Missing: no such operation"));
  // Add takes an int, so binding it to a click works only with a fixed argument, like the 10
  // above.
  EXPECT_FALSE(b->onClick.AddListener(score, "Add")) << "a click has no value to give";
  EXPECT_FALSE(b->onClick.AddListener(score, "Bump", 1, 2));
  EXPECT_FALSE(b->onClick.AddListener(board, "Bump")) << "the board's class lists no operations";

  const Vector2 at = ScreenOf(b->gameObject());
  Tap(at);
  // Bump gives 1 and Add gives its fixed 10. The refused bindings left nothing behind that would
  // raise the total.
  EXPECT_EQ(score->total, 11);

  // The button outlives the object it calls. From here score must not be read, so the log is what
  // shows the outcome.
  Destroy(score->gameObject());
  Log::Clear();
  Tap(at);  // the bound object is gone: logged, nothing else
  EXPECT_TRUE(Log::Contains("Scoreboard.Bump not called: its object is gone"));
}

TEST_F(RoutingTest, SliderFollowsTheFinger) {
  auto* score = GameObject::Create("Score")->AddComponent<Scoreboard>();
  auto* track = Box("Slider", root(), {0, -600}, {800, 60});
  auto* slider = track->gameObject()->AddComponent<ui::Slider>();
  auto* area = RectTransform::Create("Handle Area", track->transform());
  area->Stretch();
  auto* handle = Box("Handle", area->transform(), {}, {80, 0});
  slider->handleRect = handle->rectTransform();
  // Set before Aim is bound, so this first value does not reach the scoreboard.
  slider->SetValue(0.5f);
  slider->onValueChanged.AddListener(score, "Aim");
  int downs = 0, ups = 0;
  slider->onPointerDown.AddListener([&] { ++downs; });
  slider->onPointerUp.AddListener([&] { ++ups; });

  const Vector2 left = ScreenOf(track->gameObject(), {-400, 0}),
                right = ScreenOf(track->gameObject(), {400, 0});
  // Turns a slider value into a screen point on the track: 0.25 is 200 units left of the centre of
  // the 800 wide track, and 1.4 lies 320 units past its right end.
  auto along = [&](float t) { return left + (right - left) * t; };
  EXPECT_NEAR(ScreenOf(handle->gameObject()).x, along(0.5f).x, 0.5f) << "the handle sits on the value";

  // Press on the track: the value jumps there; dragging moves it at once, without a threshold.
  Input::FeedPointerDown(along(0.25f));
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
  EXPECT_EQ(downs, 1);
  Input::FeedPointerMove(along(0.26f));
  EXPECT_NEAR(slider->value(), 0.26f, 1e-3f);
  Input::FeedPointerMove(along(1.4f));  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  EXPECT_FLOAT_EQ(score->aim, 1.f) << "bound by name, the operation gets the value";
  // The slider was pressed, so it gets the lift even though the finger is far off the track.
  Input::FeedPointerUp(along(1.4f));
  EXPECT_EQ(ups, 1);
  EXPECT_EQ((std::vector<std::string>{"exit"}), board->got)
      << "the finger left the screen over the play area";

  // Grabbed off-centre on the handle, the value does not jump.
  slider->SetValue(0.5f);
  // The 15 pixel offset from the handle's middle is kept for the whole drag, so moving to 0.6 plus
  // the same 15 pixels gives exactly 0.6.
  Input::FeedPointerDown(along(0.5f) + Vector2{15, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  Input::FeedPointerMove(along(0.6f) + Vector2{15, 0});
  EXPECT_NEAR(slider->value(), 0.6f, 1e-3f);
  // Lifted without the offset, yet the value is still 0.6 below: the lift does not set the value
  // from its position.
  Input::FeedPointerUp(along(0.6f));
  EXPECT_EQ(ups, 2);

  slider->interactable = false;
  Input::FeedPointerDown(along(0.1f));
  Input::FeedPointerUp(along(0.1f));
  EXPECT_NEAR(slider->value(), 0.6f, 1e-3f);
  EXPECT_EQ(downs, 2);
}

TEST_F(RoutingTest, DragsPressesAndTheEventSystemSwitch) {
  int clicks = 0;
  ui::Button* b = Counted("Button", root(), {0, 300}, clicks);
  const Vector2 on = ScreenOf(b->gameObject());

  // A press that wanders off its button does not click.
  Input::FeedPointerDown(on);
  // The button reaches 60 units above its centre, so 200 pixels takes the finger clear of it
  // before the lift.
  Input::FeedPointerMove(on + Vector2{0, 200});
  Input::FeedPointerUp(on + Vector2{0, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ((std::vector<std::string>{"exit"}), board->got) << "the play area was not pressed, only left";
  board->got.clear();

  // The play area drags only once the finger has moved past the threshold.
  const Vector2 p{270, 200};
  Input::FeedPointerDown(p);
  // About 5.7 pixels from the press, under the drag threshold. The next move, 30 pixels out,
  // passes it and is itself delivered as a drag, so two moves give two drags.
  Input::FeedPointerMove(p + Vector2{4, 4});
  EXPECT_EQ((std::vector<std::string>{"down"}), board->got);
  Input::FeedPointerMove(p + Vector2{30, 0});
  Input::FeedPointerMove(p + Vector2{60, 0});
  EXPECT_EQ((std::vector<std::string>{"down", "drag", "drag"}), board->got);
  Input::FeedPointerLeave();
  EXPECT_EQ(board->got.back(), "exit");
  Input::FeedPointerUp(p);
  EXPECT_EQ(board->got.back(), "up") << "the lift still reaches what was pressed";

  // Switching the event system off and on drops a touch in progress.
  board->got.clear();
  Input::FeedPointerDown(p);
  // The pointer is kept because current() returns null while the system is off, and it is needed
  // to switch it on again.
  EventSystem* es = EventSystem::current();
  es->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  es->SetEnabled(true);
  // 50 pixels would count as a drag if the press were still held. After the switch neither this
  // move nor the lift reaches the board.
  Input::FeedPointerMove(p + Vector2{50, 0});
  Input::FeedPointerUp(p + Vector2{50, 0});
  EXPECT_EQ((std::vector<std::string>{"down"}), board->got);
}

TEST_F(RoutingTest, EventTriggerBindsThePlayAreaByName) {
  auto* score = GameObject::Create("Score")->AddComponent<Scoreboard>();
  GameObject* area = GameObject::Create("Field");
  area->transform()->SetPosition({0, 2, 0});
  auto* pa = area->AddComponent<PointerArea>();
  // Centred on (0, 2), the field covers x -2 to 2 and y 0 to 4 in world units: (1, 3) is inside
  // and (3, 3) is outside.
  pa->size = {4, 4};
  pa->order = 1;
  auto* trigger = area->AddComponent<EventTrigger>();
  EXPECT_TRUE(trigger->Add(EventTriggerType::PointerDown, score, "Bump"));
  EXPECT_TRUE(trigger->Add(EventTriggerType::PointerUp, score, "Bump"));

  const Vector3 inside = camera->WorldToScreenPoint({1, 3, 0}),
                outside = camera->WorldToScreenPoint({3, 3, 0});
  Tap({inside.x, inside.y});
  // One tap is a press and a lift, and both are bound to Bump.
  EXPECT_EQ(score->total, 2);
  EXPECT_TRUE(board->got.empty()) << "the field is above the whole-screen area";
  Tap({outside.x, outside.y});
  EXPECT_EQ(score->total, 2);
  EXPECT_FALSE(board->got.empty());
}

}  // namespace
