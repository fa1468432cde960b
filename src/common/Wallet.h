#pragma once
#include <functional>

#include "platform/core/Event.h"

// The diamond balance (obscured "diamonds"), read and changed only here. Every change is saved
// at once and raised through `changed`, which every label showing the balance listens to.
//
// A flow that takes a payment and writes what it buys passes those writes along, so both land
// in one commit of the stores (a save the writes make on their way, such as a level's snapshot,
// is held for that commit):
//   Wallet::Spend(price, [&] { ObscuredPrefs::SetInt(DataString::BoughtKey("L"), 1); });
class Wallet {
 public:
  static int Balance();

  // Adds `amount` (the balance stops at the largest int) and saves, together with the writes of
  // `alsoWrite`, run before the save. A negative amount changes nothing and is logged.
  static void Earn(int amount, const std::function<void()>& alsoWrite = {});

  // Takes `price` and runs `alsoWrite` (the store writes of what it buys), then saves both in one
  // commit and returns true. Short of the price: raises `shortOfDiamonds` (the no-diamonds window
  // opens), changes nothing and returns false. A negative price is refused the same way, logged.
  static bool Spend(int price, const std::function<void()>& alsoWrite = {});

  // Puts the balance at `balance` (at least 0) and saves: a test's or a tool's set-up.
  static void Set(int balance);

  // The new balance, after each change.
  static inline engine::Event<int> changed;
  // A price the balance does not cover, after a refused Spend.
  static inline engine::Event<int> shortOfDiamonds;
};
