/*
 * Earn, Spend and Set work out the new balance and hand it to Store, which saves it with any
 * writes of the caller and then tells the listeners. Refused amounts return before Store, so they
 * write nothing.
 */
#include "common/Wallet.h"

#include <climits>
#include <string>

#include "common/DataString.h"
#include "platform/core/Log.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PrefsTransaction.h"

namespace {
void Store(int balance, const std::function<void()>& alsoWrite) {
  {
    // What the writes save on their way (a level's snapshot) goes in the payment's commit.
    engine::PrefsTransaction one;
    // The new balance was worked out before this runs, so a balance change made inside alsoWrite
    // would be overwritten by the next line.
    if (alsoWrite) alsoWrite();
    engine::ObscuredPrefs::SetInt(DataString::diamonds, balance);
    engine::ObscuredPrefs::Save();
  }
  Wallet::changed.Invoke(balance);
}
}  // namespace

int Wallet::Balance() { return engine::ObscuredPrefs::GetInt(DataString::diamonds); }

void Wallet::Earn(int amount, const std::function<void()>& alsoWrite) {
  if (amount < 0) {
    engine::Log::Write("Wallet: refused to earn " + std::to_string(amount) + " diamonds");
    return;
  }
  const int balance = Balance();
  // Comparing with INT_MAX - amount keeps the sum from overflowing: with INT_MAX - 5 held, earning
  // 10 gives INT_MAX.
  Store(balance > INT_MAX - amount ? INT_MAX : balance + amount, alsoWrite);
}

bool Wallet::Spend(int price, const std::function<void()>& alsoWrite) {
  if (price < 0) {
    engine::Log::Write("Wallet: refused a price of " + std::to_string(price) + " diamonds");
    return false;
  }
  const int balance = Balance();
  if (balance < price) {
    if (shortOfDiamonds.Count() == 0)
      engine::Log::Write("Wallet: " + std::to_string(price) + " diamonds asked, " + std::to_string(balance) +
                         " held, and no no-diamonds window in the scene");
    shortOfDiamonds.Invoke(price);
    return false;
  }
  Store(balance - price, alsoWrite);
  return true;
}

void Wallet::Set(int balance) { Store(balance < 0 ? 0 : balance, {}); }
