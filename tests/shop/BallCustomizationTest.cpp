// The ball window: its redraw from the stores, the size purchases at, below and above their
// prices, the colours' growing price (and a store holding nonsense), the pages, and a lent size.
#include <gtest/gtest.h>

#include <climits>

#include "common/BallColors.h"
#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "level/LentBallSize.h"
#include "platform/core/Log.h"
#include "platform/services/ScriptedAds.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/RewardRule.h"
#include "shop/BallCustomization.h"
#include "shop/ClickColor.h"
#include "shop/Shop.h"
#include "support/MenuFixture.h"
#include "windows/NoDiamonds.h"

using engine::ObscuredPrefs;

namespace {
// Path prefix of a colour's button. The index is appended directly, so colour 3 is found under
// ".../colorsWindow/Color3" and its parts one step below that.
constexpr const char* kColors = "Helpers/BallCustomization/colorsWindow/Color";

// The helpers read what the window shows, apart from the two that read the balance, so a test can
// set the drawn state against the stores and catch a redraw that was missed.
class BallCustomizationTest : public MenuFixture {
 protected:
  static BallCustomization* W() { return BallCustomization::instance; }
  // Names in the order of kAll, which the expected lists must follow. A size may have no marker
  // object at all, so null is skipped here.
  static std::vector<std::string> Markers() {
    std::vector<std::string> out;
    for (int i = 0; i < BallSizes::kCount; ++i)
      if (auto* m = W()->Marker(i); m && m->activeSelf()) out.push_back(BallSizes::kAll[i].name);
    return out;
  }
  // Returns a list rather than one name, so that two ticks at once, or none, fail the comparison.
  // Unlike a marker, a tick must exist for each size: the pointer is used unchecked.
  static std::vector<std::string> Ticks() {
    std::vector<std::string> out;
    for (int i = 0; i < BallSizes::kCount; ++i)
      if (W()->Tick(i)->activeSelf()) out.push_back(BallSizes::kAll[i].name);
    return out;
  }
  static engine::GameObject* Child(int color, const char* name) {
    return At(std::string(kColors) + std::to_string(color) + "/" + name);
  }
  // A colour's tick is told by its alpha, not by whether its object is active. Only a full 1
  // counts, so a half-faded tick reads as unticked.
  static bool ColorTicked(int color) {
    return Child(color, "Tick")->GetComponent<engine::ui::Image>()->color.a == 1.f;
  }
  // A hidden price reads as "owned" whatever text is left in its label, so one string comparison
  // covers both states.
  static std::string Price(int color) {
    engine::GameObject* p = Child(color, "Price");
    return p->activeSelf() ? p->GetComponent<engine::ui::Text>()->text : "owned";
  }
  static void TapColor(int color) { Tap(std::string(kColors) + std::to_string(color)); }
  static int Diamonds() { return ObscuredPrefs::GetInt(DataString::diamonds); }
  // Closing the database first makes the read come from a fresh open. A purchase that changed the
  // balance without saving it would show here while Diamonds() still looked right.
  static int StoredDiamonds() {
    engine::PrefsDatabase::Close();
    return Diamonds();
  }
  static bool LogHas(const std::string& part) {
    for (const std::string& l : engine::Log::Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BallCustomizationTest, AFreshInstallShowsMTickedWhiteOwnedAndEveryOtherColourAtOne) {
  OpenMenu();
  ASSERT_NE(W(), nullptr);
  W()->OpenWindow();
  Seconds(0.6f);
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"M"}));
  // A marker stands on a size that is neither owned nor in use, which is why M is missing from
  // this list.
  EXPECT_EQ(Markers(), (std::vector<std::string>{"XS", "S", "L", "XL"}));
  EXPECT_EQ(W()->diamondsLeft->text, "You have 0");
  const auto buttons = engine::GameObject::FindGameObjectsWithTag(BallCustomization::kTag);
  // An assertion rather than an expectation, because the checks below follow pointers to the
  // buttons 0 to 15 and would crash without them.
  ASSERT_GE(buttons.size(), 16u);
  EXPECT_TRUE(ColorTicked(0));
  EXPECT_EQ(Price(0), "owned");
  EXPECT_FALSE(Child(0, "Diamond")->activeSelf());
  for (int i = 1; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(ColorTicked(i));
    // The price depends on how many colours were bought, not on which one is looked at: with none
    // bought, all fifteen cost 1.
    EXPECT_EQ(Price(i), "1");
    EXPECT_TRUE(Child(i, "Diamond")->activeSelf());
  }
}

TEST_F(BallCustomizationTest, EverySizeSellsAtItsPriceOnlyAndOnlyOnce) {
  OpenMenu();
  struct Size {
    const char* name;
    // The same index serves kPrices, Marker, Offer and Owned. 2 is left out: that is M, which is
    // owned from the start and has no purchase to test.
    int index;
    // Pointers to members let one loop drive the separate handlers of each size. Calling through
    // them needs the extra parentheses, as a call binds tighter than ->*.
    void (BallCustomization::*open)();
    void (BallCustomization::*purchase)();
  } sizes[] = {
      {"XS", 0, &BallCustomization::openXS, &BallCustomization::purchaseXS},
      {"S", 1, &BallCustomization::openS, &BallCustomization::purchaseS},
      {"L", 3, &BallCustomization::openL, &BallCustomization::purchaseL},
      {"XL", 4, &BallCustomization::openXL, &BallCustomization::purchaseXL},
  };
  for (const Size& s : sizes) {
    const int price = BallCustomization::kPrices[s.index];
    for (int delta : {-1, 0, 1}) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(delta));
      // Undoes the previous pass. Otherwise the size bought at delta 0 would still be owned at
      // delta 1, and nothing would be sold there.
      ObscuredPrefs::SetInt(DataString::BoughtKey(s.name), 0);
      ObscuredPrefs::SetString(DataString::selectedSize, "M");
      ObscuredPrefs::SetInt(DataString::diamonds, price + delta);
      ObscuredPrefs::Save();
      // The stores were changed behind the window's back, so it has to be told to read them again
      // before the offer opens.
      W()->UpdateUses();
      (W()->*s.open)();
      Seconds(0.6f);
      (W()->*s.purchase)();
      (W()->*s.purchase)();  // a double tap
      Seconds(0.6f);
      const bool bought = delta >= 0;
      // Paid once, the price leaves exactly delta: 0 at the price, 1 just above it. A second
      // charge from the double tap would leave less, and a refusal keeps price - 1.
      EXPECT_EQ(Diamonds(), bought ? delta : price - 1);
      EXPECT_EQ(StoredDiamonds(), bought ? delta : price - 1);
      EXPECT_EQ(BallCustomization::Owned(s.index), bought);
      EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), bought ? s.name : "M");
      EXPECT_EQ(Ticks(), (std::vector<std::string>{bought ? s.name : "M"}));
      EXPECT_EQ(W()->Marker(s.index)->activeSelf(), !bought);
      EXPECT_EQ(PopupWindows::IsClosed(W()->Offer(s.index)), bought);
      EXPECT_EQ(PopupWindows::IsOpen(window_names::kNoDiamonds), !bought);
      EXPECT_EQ(W()->diamondsLeft->text, "You have " + std::to_string(Diamonds()));
      // A refusal leaves both the offer and the no-diamonds window open, which would spoil the
      // next pass. All four offers are closed, so the loop need not know which one was up.
      if (!bought) {
        NoDiamonds::instance->CloseWindow();
        W()->closeXS();
        W()->closeS();
        W()->closeL();
        W()->closeXL();
        Seconds(0.6f);
      }
    }
  }
  // Using a size: only an owned one.
  ObscuredPrefs::SetInt(DataString::BoughtKey("XS"), 0);
  W()->selectXS();
  // XL is what the last pass of the loop left in use. Refusing XS must leave it alone rather than
  // fall back to M.
  EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), "XL");
  W()->selectM();
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"M"}));
  // The other sizes were each bought in their last pass, at delta 1, so only XS, whose flag was
  // cleared above, is marked.
  EXPECT_EQ(Markers(), (std::vector<std::string>{"XS"}));
}

// Three diamonds cover exactly two colours: the first costs 1 and leaves 2, the second costs 2 and
// leaves 0, so the third, at 3, has to be refused.
TEST_F(BallCustomizationTest, ColoursCostOneMoreEachAndAnOwnedOneIsUsedForFree) {
  ObscuredPrefs::SetInt(DataString::diamonds, 3);
  OpenMenu();
  W()->OpenWindow();
  W()->ClickColors();
  Seconds(0.6f);
  TapColor(1);
  EXPECT_EQ(Diamonds(), 2);
  EXPECT_EQ(Price(1), "owned");
  // Colour 5 was not touched: one purchase raises the price shown on the colours still for sale.
  EXPECT_EQ(Price(5), "2");
  EXPECT_TRUE(ColorTicked(1));
  EXPECT_FALSE(ColorTicked(0));
  TapColor(2);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(StoredDiamonds(), 0);
  // White was owned without being bought and is not counted, so two purchases give 2 and the next
  // price is 3.
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::colorsBought), 2);
  EXPECT_EQ(ObscuredPrefs::GetColor(DataString::usingColor), BallColors::kAll[2]);
  EXPECT_TRUE(ColorTicked(2));
  EXPECT_EQ(Price(3), "3");
  // Too dear now: the no-diamonds window, nothing stored.
  TapColor(3);
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kNoDiamonds));
  EXPECT_EQ(Price(3), "3");
  EXPECT_TRUE(ColorTicked(2));
  NoDiamonds::instance->CloseWindow();
  Seconds(0.6f);
  // Back to one already owned: the tick moves, the balance stays.
  TapColor(1);
  // The second tap lands on the colour already in use, and must neither take its tick away nor
  // charge for it.
  TapColor(1);
  EXPECT_TRUE(ColorTicked(1));
  EXPECT_FALSE(ColorTicked(2));
  EXPECT_EQ(ObscuredPrefs::GetColor(DataString::usingColor), BallColors::kAll[1]);
  EXPECT_EQ(Diamonds(), 0);
}

TEST_F(BallCustomizationTest, AColourPriceHoldsAgainstAnyCountAndNeverDrivesTheBalanceBelowZero) {
  struct Case {
    // The price is this count plus one, with a negative count taken as 0 and the sum held at
    // INT_MAX: -7 gives 1, 4 gives 5, and INT_MAX stays as it is instead of overflowing.
    int colorsBought;
    int diamonds;
    int price;
    bool bought;
  } cases[] = {
      {-7, 0, 1, false},
      {-7, 1, 1, true},
      {INT_MIN, 1, 1, true},
      {4, 4, 5, false},
      {4, 5, 5, true},
      {4, 6, 5, true},
      {INT_MAX, INT_MAX - 1, INT_MAX, false},
      {INT_MAX, INT_MAX, INT_MAX, true},
  };
  OpenMenu();
  int color = 0;  // a colour not owned yet for each case
  for (const Case& c : cases) {
    // Moves on after refused cases too. The eight cases use colours 1 to 8, so white at 0 is left
    // out and the sixteen are not exceeded.
    ++color;
    SCOPED_TRACE(std::to_string(c.colorsBought) + " " + std::to_string(c.diamonds));
    ObscuredPrefs::SetInt(DataString::colorsBought, c.colorsBought);
    ObscuredPrefs::SetInt(DataString::diamonds, c.diamonds);
    W()->UpdateUses();
    EXPECT_EQ(BallCustomization::ColorPrice(), c.price);
    EXPECT_EQ(Price(color), std::to_string(c.price));
    // The window is not opened in this test, so the handler is called on the component instead of
    // through a tap.
    At(std::string(kColors) + std::to_string(color))->GetComponent<ClickColor>()->ClickSomeColor();
    EXPECT_EQ(Diamonds(), c.bought ? c.diamonds - c.price : c.diamonds);
    EXPECT_GE(Diamonds(), 0);
    EXPECT_EQ(ObscuredPrefs::GetInt(DataString::ColorKey(BallColors::kAll[color])), c.bought ? 1 : 0);
    if (c.bought) {
      // The count becomes the price just paid, which also mends a senseless one: -7 turns into 1,
      // while INT_MAX stays put.
      EXPECT_EQ(ObscuredPrefs::GetInt(DataString::colorsBought), c.price);
    }
    NoDiamonds::instance->CloseWindow();
    Seconds(0.6f);
  }
}

TEST_F(BallCustomizationTest, AStoreWithAnUnknownSizeAndColourTicksNothingAndSaysSo) {
  ObscuredPrefs::SetString(DataString::selectedSize, "XXL");
  // Matches none of the sixteen colours, so no button can claim to be the one in use.
  ObscuredPrefs::SetColor(DataString::usingColor, {1, 2, 3, 4});
  // Past both first-run set-ups, which would mend the store.
  engine::PlayerPrefs::SetInt(DataString::ballWindowSetUp, 1);
  engine::PlayerPrefs::SetInt(DataString::firstRunSetUp, 1);
  // With the set-ups skipped, M has to be made owned by hand, as selectM at the end takes only an
  // owned size.
  ObscuredPrefs::SetInt(DataString::BoughtKey("M"), 1);
  OpenMenu();
  W()->OpenWindow();
  Seconds(0.6f);
  EXPECT_TRUE(Ticks().empty());
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(ColorTicked(i)) << i;
  EXPECT_TRUE(LogHas("Unknown ball size \"XXL\""));
  // Choosing a size mends it.
  W()->selectM();
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"M"}));
}

TEST_F(BallCustomizationTest, ClosingGoesBackAPageFirstThenClosesWithAnInterstitial) {
  OpenMenu();
  W()->OpenWindow();
  W()->ClickSizes();
  Seconds(0.6f);
  EXPECT_EQ(W()->titleText->text, "Size");
  // Counted after the window is open and on a page, so that only requests made by closing are
  // measured.
  const int ads = Services::Ads().requests;
  W()->CloseWindow();
  Seconds(0.6f);
  EXPECT_EQ(W()->titleText->text, "Balls");
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kBallCustomization));
  // A page is put away by scaling it to zero, so its scale, not activeSelf, tells whether it
  // shows.
  EXPECT_EQ(W()->sizesWindows->transform()->localScale().x, 0.f);
  EXPECT_EQ(Services::Ads().requests, ads);
  W()->CloseWindow();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kBallCustomization));
  EXPECT_EQ(Services::Ads().requests, ads + 1);
}

TEST_F(BallCustomizationTest, ALentSizeShowsAsInUseUntilItEndsThenMIsBack) {
  OpenMenu();
  // What the reward of a watched trial leaves.
  ObscuredPrefs::SetString(DataString::selectedSize, "XL");
  // Marks the selected size as borrowed. XL's bought flag is left unset, so nothing but this pair
  // of values makes XL usable.
  ObscuredPrefs::SetInt(DataString::mustRevert, 1);
  W()->UpdateUses();
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"XL"}));
  // XL is not owned, yet it carries no marker while it is in use. The marker returns once the loan
  // ends.
  EXPECT_EQ(Markers(), (std::vector<std::string>{"XS", "S", "L"}));
  LentBallSize::End();
  W()->UpdateUses();
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"M"}));
  EXPECT_EQ(Markers(), (std::vector<std::string>{"XS", "S", "L", "XL"}));
  // The trial button asks for a video only where one can come.
  W()->WatchAdsForDiamondsXL();
  EXPECT_FALSE(RewardRule::isWatching);
}

// With a video ready (the scripted networks), the trial and the shop's video pay through the
// offer's steps once watched.
TEST_F(BallCustomizationTest, AWatchedTrialLendsTheSizeAndTheShopVideoPaysFive) {
  engine::ScriptedAds::video = engine::ScriptedAds::Video::Finish;
  engine::ScriptedAds::Install();
  ObscuredPrefs::SetInt(DataString::diamonds, 2);
  OpenMenu();
  Seconds(4);  // the networks load their first videos
  W()->OpenWindow();
  W()->ClickSizes();
  W()->openXL();
  Seconds(0.6f);
  W()->WatchAdsForDiamondsXL();
  Seconds(2);
  EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), "XL");
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::mustRevert), 1);
  // Index 4 is XL. The trial selects it without selling it, which is what lets it be taken back
  // later.
  EXPECT_FALSE(BallCustomization::Owned(4));
  EXPECT_EQ(Ticks(), (std::vector<std::string>{"XL"}));
  EXPECT_TRUE(PopupWindows::IsClosed(W()->Offer(4)));
  // The trial pays with the size alone. The five diamonds come only from the shop's own video,
  // taking 2 to 7.
  EXPECT_EQ(Diamonds(), 2);
  Seconds(2);
  Shop::instance->WatchAdsForDiamonds();
  Seconds(2);
  EXPECT_EQ(Diamonds(), 7);
  EXPECT_EQ(W()->diamondsLeft->text, "You have 7");
}

}  // namespace
