// The shop window: its balance, its column of buttons, opening and closing with their ads, and
// the one refresh of every balance on screen.
#include <gtest/gtest.h>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "platform/core/Application.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/GetTime.h"
#include "shop/BallCustomization.h"
#include "shop/DailyReward.h"
#include "shop/Shop.h"
#include "support/MenuFixture.h"
#include "windows/NoInternet.h"

namespace {
using ShopTest = MenuFixture;

std::string TextAt(const std::string& path) {
  auto* g = engine::GameObject::FindByPath(path);
  return g ? g->GetComponent<engine::ui::Text>()->text : "<missing " + path + ">";
}

TEST_F(ShopTest, OpensWithTheBalanceAndClosesWithAnInterstitial) {
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 80);
  OpenMenu();
  ASSERT_NE(Shop::instance, nullptr);
  const int before = Services::Ads().requests;
  Tap("Canvas/BottomBar/ButtonShop");
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kShop));
  EXPECT_EQ(Shop::instance->diamondsLeft->text, "You have 80");
  EXPECT_EQ(Services::Ads().requests, before + 1);  // the banner hidden
  // Nothing lies over its close button.
  Tap("Helpers/Shop/ButtonClose");
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kShop));
  EXPECT_EQ(Services::Ads().requests, before + 2);  // the interstitial asked for
}

TEST_F(ShopTest, ColumnHoldsTheShownButtonsAndDropsTheRewardWhenTheTimeServiceFailed) {
  OpenMenu();
  Shop* shop = Shop::instance;
  ASSERT_NE(shop, nullptr);
  for (bool failed : {false, true}) {
    SCOPED_TRACE(failed);
    Services::Time().isError = failed;
    if (GetTime::sharedInstance) GetTime::sharedInstance->isError = failed;
    shop->OpenShop();
    Seconds(0.6f);
    EXPECT_EQ(shop->diamondsRewardButton->activeSelf(), !failed);
    // The shown buttons lie one under the other inside the content, which holds them all.
    float bottom = 0;
    int shown = 0;
    for (engine::Transform* child : shop->content->transform()->children()) {
      if (!child->gameObject()->activeSelf()) continue;
      auto* rt = engine::RectTransform::Of(child->gameObject());
      const float top = rt->anchoredPosition().y + rt->sizeDelta.y / 2;
      EXPECT_LT(top, bottom) << child->gameObject()->name();
      bottom = rt->anchoredPosition().y - rt->sizeDelta.y / 2;
      ++shown;
    }
    // The first-win tip is always there.
    EXPECT_EQ(shown, (failed ? 0 : 1) + (shop->diamondsWatchButton->activeSelf() ? 1 : 0) + 1);
    EXPECT_GE(shop->content->sizeDelta.y, -bottom);
    shop->CloseShop();
    Seconds(0.6f);
  }
}

TEST_F(ShopTest, EveryWalletChangeShowsOnEveryBalanceAndIsSaved) {
  OpenMenu();
  Wallet::Set(17);
  EXPECT_EQ(Shop::instance->diamondsLeft->text, "You have 17");
  EXPECT_EQ(BallCustomization::instance->diamondsLeft->text, "You have 17");
  EXPECT_EQ(TextAt("Canvas/TopBar/Diamonds/Count"), "17");
  // Saved: a fresh open of the store reads it back.
  engine::PrefsDatabase::Close();
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 17);
}

TEST_F(ShopTest, TheDailyRewardClaimedInTheShopShowsOnEveryBalance) {
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 7);
  OpenMenu();
  Shop::instance->OpenShop();
  Seconds(0.6f);
  auto* reward = Shop::instance->diamondsRewardButton->GetComponentInChildren<DailyReward>(true);
  ASSERT_NE(reward, nullptr);
  reward->enableButton();  // as the time service's answer unlocks it
  reward->rewardClicked();
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 7 + DailyReward::kReward);
  EXPECT_EQ(Shop::instance->diamondsLeft->text, "You have " + std::to_string(7 + DailyReward::kReward));
  EXPECT_EQ(TextAt("Canvas/TopBar/Diamonds/Count"), std::to_string(7 + DailyReward::kReward));
}

TEST_F(ShopTest, WatchingOfflineOpensNoInternetAndClosingThatClosesTheShop) {
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 3);
  OpenMenu();
  Shop::instance->OpenShop();
  Seconds(0.6f);
  engine::Application::ForceReachability(0);
  Shop::instance->WatchAdsForDiamonds();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kNoInternet));
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 3);
  NoInternet::instance->CloseWindow();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kShop));
  // Online but with no video to show, the offer changes nothing.
  engine::Application::ForceReachability(1);
  Shop::instance->WatchAdsForDiamonds();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kNoInternet));
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 3);
}

}  // namespace
