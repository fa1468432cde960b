// The diamond balance's one home: what a payment or a reward leaves in the store, what the
// screens are told, and what a price above the balance does.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "platform/core/Log.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "support/MenuFixture.h"

namespace {

using engine::ObscuredPrefs;

class WalletTest : public MenuFixture {
 protected:
  // Every balance announced, in order; an empty list means the screens heard nothing.
  std::vector<int> told;
  // Kept as a member so that listening lasts for the whole test. Declared after the list its
  // callback writes to, so it is destroyed first.
  engine::Subscription listen;
  void SetUp() override {
    MenuFixture::SetUp();
    listen = Wallet::changed.Subscribe([this](int b) { told.push_back(b); });
  }
};

TEST_F(WalletTest, APaymentAndWhatItBuysAreSavedTogetherAndTold) {
  // Written straight to the store, past Wallet, so the starting balance is not announced and the
  // list holds only what the payment causes: 50 - 30 = 20.
  ObscuredPrefs::SetInt(DataString::diamonds, 50);
  EXPECT_TRUE(Wallet::Spend(30, [] { ObscuredPrefs::SetInt(DataString::BoughtKey("L"), 1); }));
  EXPECT_EQ(told, std::vector<int>{20});
  // Durable without another save: a fresh open of the file reads both.
  engine::PrefsDatabase::Close();
  EXPECT_EQ(Wallet::Balance(), 20);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::BoughtKey("L")), 1);
}

// Needs the menu scene, which supplies the window. With 4 diamonds and a price of 5, the purchase
// callback must not run at all, since anything it wrote would be goods without payment.
TEST_F(WalletTest, APriceAboveTheBalanceOpensTheNoDiamondsWindowAndChangesNothing) {
  OpenMenu();
  ObscuredPrefs::SetInt(DataString::diamonds, 4);
  bool wrote = false;
  EXPECT_FALSE(Wallet::Spend(5, [&] { wrote = true; }));
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kNoDiamonds));
  EXPECT_FALSE(wrote);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(Wallet::Balance(), 4);
}

// No menu is opened here, so there is no window to show. The payment is still refused, and the log
// is the only trace of why.
TEST_F(WalletTest, WithNoWindowToOpenAShortPriceIsLogged) {
  ObscuredPrefs::SetInt(DataString::diamonds, 1);
  EXPECT_FALSE(Wallet::Spend(5));
  EXPECT_TRUE(engine::Log::Contains("no no-diamonds window"));
}

enum class Op { kEarn, kSpend, kSet };

// The flag in each row stands for two things: whether Spend returns true and whether one change is
// announced. A price of 0 counts as a payment and is announced though the balance stays 10, while
// a negative amount is refused, as spending -5 would otherwise raise 10 to 15. Earning 10 at
// INT_MAX - 3 would pass the limit by 7, so the balance stops at INT_MAX.
TEST_F(WalletTest, TheBalanceNeverGoesBelowZeroNorOverflows) {
  const struct {
    int start;
    Op op;
    int amount;
    bool changes;
    int after;
  } cases[] = {
      {10, Op::kSpend, 10, true, 0},
      {10, Op::kSpend, 0, true, 10},
      {10, Op::kSpend, -5, false, 10},
      {10, Op::kEarn, -5, false, 10},
      {INT_MAX - 3, Op::kEarn, 10, true, INT_MAX},
      {5, Op::kSet, -7, true, 0},
  };
  for (const auto& c : cases) {
    ObscuredPrefs::SetInt(DataString::diamonds, c.start);
    // Forgets the previous row's announcements, so the count below belongs to this row alone.
    told.clear();
    if (c.op == Op::kEarn)
      Wallet::Earn(c.amount);
    else if (c.op == Op::kSpend)
      EXPECT_EQ(Wallet::Spend(c.amount), c.changes) << c.start << " " << c.amount;
    else
      Wallet::Set(c.amount);
    EXPECT_EQ(Wallet::Balance(), c.after) << c.start << " " << c.amount;
    EXPECT_EQ(told.size(), c.changes ? 1u : 0u) << c.start << " " << c.amount;
  }
}

}  // namespace
