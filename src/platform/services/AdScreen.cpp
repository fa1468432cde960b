/*
 * Keeps ad banners and full-screen cards over the game and turns the player's presses into their
 * callbacks. Input handling only notes what was pressed: a banner tap goes into a queue, and a
 * card button is handed to the card. OnLateFrame then removes ended cards, tells their owners and
 * runs the queued taps, so owners' code runs in the frame loop. Hook must be on for frames,
 * drawing and input to reach the one shared instance.
 */
#include "platform/services/AdScreen.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/AdLayout.h"
#include "platform/services/AdPainter.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Toast.h"
#include "platform/ui/Input.h"

namespace engine {
namespace {
// Cards are timed by the real-time clock, as scaled time stands still while a card holds
// Time::timeScale at 0.
float Now() { return Time::realtimeSinceStartup(); }
AdLayout Layout() { return AdLayout::For(Screen::width(), Screen::height()); }
}  // namespace

AdScreen& AdScreen::Get() {
  static AdScreen screen;
  return screen;
}

void AdScreen::Hook(bool on) {
  static bool hooked = false;
  // Repeated calls change nothing, so the system and the overlay aren't registered twice.
  if (on == hooked) return;
  hooked = on;
  AdScreen& s = Get();
  if (on) {
    Engine::AddSystem(&s);
    RenderSystem::AddOverlay(&s, kOverlayOrder);
    Input::SetFilter(&s);
  } else {
    s.OnRunReset();
    Engine::RemoveSystem(&s);
    RenderSystem::RemoveOverlay(&s);
    Input::SetFilter(nullptr);
  }
}

int AdScreen::AddBanner(std::function<void()> tapped) {
  // Ids count up from 1 and aren't reused, which leaves 0 free to mean no banner.
  const int id = nextBanner_++;
  banners_.push_back({id, HouseAds::Next(HouseAds::Place::Banner), false, std::move(tapped)});
  return id;
}

void AdScreen::SetBannerVisible(int id, bool visible) {
  for (BannerSlot& b : banners_)
    if (b.id == id) b.visible = visible;
}

void AdScreen::RemoveBanner(int id) {
  std::erase_if(banners_, [id](const BannerSlot& b) { return b.id == id; });
}

int AdScreen::bannerOnTop() const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (it->visible) return it->id;
  return 0;
}

void AdScreen::ShowCard(AdCard::Kind kind, float videoSeconds, Done done) {
  // Only the first card saves the scale; a second one would save the 0 set here.
  if (cards_.empty()) {
    timeScaleBefore_ = Time::timeScale;
    Time::timeScale = 0;
  }
  cards_.push_back(
      {AdCard(kind, Now(), videoSeconds, HouseAds::Next(HouseAds::Place::Card)), std::move(done)});
  // A press begun before this card opened must not count as a click on it.
  pressedButton_ = AdCard::Button::None;
  if (!focusTaken_) {
    focusTaken_ = true;
    Engine::SendApplicationFocus(false);
  }
}

const AdCard* AdScreen::card() const { return cards_.empty() ? nullptr : &cards_.back().card; }

void AdScreen::OnLateFrame() {
  // Cards the player ended leave the screen, then their owners hear of it; the focus comes
  // back once nothing covers the game (an owner may have opened the next card meanwhile).
  for (size_t i = 0; i < cards_.size();) {
    if (cards_[i].card.outcome() == AdCard::Outcome::Open) {
      ++i;
      continue;
    }
    // Moved out and erased before its callback runs, since that may open a card and reallocate the
    // vector.
    Shown ended = std::move(cards_[i]);
    cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(i));
    if (cards_.empty()) Time::timeScale = timeScaleBefore_;
    if (ended.done) ended.done(ended.card.outcome());
    // The callback may have changed the list, so the scan starts over.
    i = 0;
  }
  if (focusTaken_ && cards_.empty()) {
    focusTaken_ = false;
    Engine::SendApplicationFocus(true);
  }
  // Swapped out first, so a tap queued while these run waits in pending_ for the next frame.
  std::vector<std::function<void()>> calls;
  calls.swap(pending_);
  for (auto& c : calls) c();
}

// Drops cards and queued taps without running their callbacks.
void AdScreen::OnRunReset() {
  banners_.clear();
  cards_.clear();
  pending_.clear();
  pressedBanner_ = 0;
  pressedButton_ = AdCard::Button::None;
  focusTaken_ = false;
}

void AdScreen::DrawOverlay(RenderContext& ctx, int width, int height) {
  if (!ctx.drawsPixels) return;
  const AdLayout layout = AdLayout::For(width, height);
  AdPainter paint(ctx, layout);
  for (const BannerSlot& b : banners_)
    if (b.id == bannerOnTop()) paint.Banner(b.content);
  for (const Shown& s : cards_) paint.Card(s.card, Now());
  if (auto toast = Toast::Current()) paint.Toast(*toast);
}

AdCard::Button AdScreen::ButtonUnder(Vector2 screen) const {
  const AdCard* top = card();
  if (!top) return AdCard::Button::None;
  const AdLayout l = Layout();
  const AdCard::Button shown = top->ButtonAt(Now());
  const Rect& box = shown == AdCard::Button::Skip ? l.skip : l.close;
  return shown != AdCard::Button::None && box.Contains(screen) ? shown : AdCard::Button::None;
}

// With a card up every press is taken, on a button or not, so none reaches the banner or the game.
bool AdScreen::TakesPress(Vector2 screen) {
  pressedBanner_ = 0;
  pressedButton_ = AdCard::Button::None;
  if (!cards_.empty()) {
    pressedButton_ = ButtonUnder(screen);
    return true;
  }
  const int top = bannerOnTop();
  if (top == 0 || !Layout().banner.Contains(screen)) return false;
  pressedBanner_ = top;
  return true;
}

void AdScreen::PressUp(Vector2 screen) {
  if (!cards_.empty()) {
    // A click: down and up on the same button.
    if (pressedButton_ != AdCard::Button::None && ButtonUnder(screen) == pressedButton_)
      Press(pressedButton_);
  } else if (pressedBanner_ != 0 && bannerOnTop() == pressedBanner_ && Layout().banner.Contains(screen)) {
    // The callback is copied into the queue, so it still runs if the banner is removed before the
    // next frame.
    for (const BannerSlot& b : banners_)
      if (b.id == pressedBanner_ && b.tapped) pending_.push_back(b.tapped);
  }
  pressedBanner_ = 0;
  pressedButton_ = AdCard::Button::None;
}

void AdScreen::Key(KeyCode key, bool down) {
  if (down && key == KeyCode::Escape && !cards_.empty()) Press(cards_.back().card.ButtonAt(Now()));
}

// Needs an open card; PressUp and Key check that first.
void AdScreen::Press(AdCard::Button button) { cards_.back().card.Press(button, Now()); }

}  // namespace engine
