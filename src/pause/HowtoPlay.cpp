/*
 * Pages through the how-to-play pictures and texts. Enabling the object starts at page 1, and the
 * two arrow buttons move `state` by one through the member Show, which refreshes whatever widgets
 * are set. The arrows are hidden at the two ends, so each handler also switches the opposite arrow
 * back on.
 */
#include "pause/HowtoPlay.h"

#include "common/Services.h"
#include "pause/SettingPause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ControlSound.h"

namespace {
engine::Value PathOf(const engine::Behaviour* b) {
  return b ? engine::Value(b->gameObject()->Path()) : engine::Value();
}

[[maybe_unused]] const bool kReflected =
    engine::Reflect<HowtoPlay>("HowtoPlay")
        .Field("state", &HowtoPlay::state)
        .Getter(
            "imgSlide",
            [](HowtoPlay* h) { return h->imgSlide ? engine::ToValue(h->imgSlide->sprite) : engine::Value(); })
        .Getter("text", [](HowtoPlay* h) { return h->text ? engine::Value(h->text->text) : engine::Value(); })
        .Getter("butPrevious", [](HowtoPlay* h) { return PathOf(h->butPrevious); })
        .Getter("butNext", [](HowtoPlay* h) { return PathOf(h->butNext); })
        .Field("tut1", &HowtoPlay::tut1)
        .Field("tut2", &HowtoPlay::tut2)
        .Field("tut3", &HowtoPlay::tut3)
        .Field("tut4", &HowtoPlay::tut4)
        .Field("tut5", &HowtoPlay::tut5)
        .Field("tut6", &HowtoPlay::tut6)
        .Field("tut7", &HowtoPlay::tut7)
        .Field("tut8", &HowtoPlay::tut8)
        .Field("tut9", &HowtoPlay::tut9)
        .Op("ButNext", &HowtoPlay::ButNext)
        .Op("ButPrevious", &HowtoPlay::ButPrevious)
        .Op("ButClose", &HowtoPlay::ButClose);

// The member Show hides this one inside the class, hence the `::Show` calls there.
void Show(engine::ui::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
}  // namespace

// Pages count from 1 and are clamped: 0 gives tut1 and 12 gives tut9.
const engine::SpritePtr& HowtoPlay::Sprite(int page) const {
  const engine::SpritePtr* all[kPages] = {&tut1, &tut2, &tut3, &tut4, &tut5, &tut6, &tut7, &tut8, &tut9};
  return *all[(page < 1 ? 1 : page > kPages ? kPages : page) - 1];
}

// The page must be within 1 to kPages: only Sprite clamps, while titles and captions are indexed
// directly.
void HowtoPlay::Show(int page) {
  state = page;
  const size_t i = static_cast<size_t>(page - 1);
  if (imgSlide) imgSlide->sprite = Sprite(page);
  if (text) text->text = std::to_string(page) + "/" + std::to_string(kPages);
  if (title) title->text = titles[i];
  if (caption) caption->text = captions[i];
  for (size_t p = 0; p < pages.size(); ++p)
    if (pages[p]) pages[p]->SetActive(p == i);
}

void HowtoPlay::OnEnable() {
  Show(1);
  ::Show(butPrevious, false);
  ::Show(butNext, true);
}

void HowtoPlay::ButNext() {
  Services::Sound().PlaySoundButton();
  // `state` can also be set through reflection, so an out-of-range value is refused here before it
  // reaches Show. The button sound plays either way.
  if (state < 1 || state >= kPages) return;
  Show(state + 1);
  ::Show(butPrevious, true);
  // Going from 8 to 9 lands on the last page, so the next arrow goes.
  if (state == kPages) ::Show(butNext, false);
}

void HowtoPlay::ButPrevious() {
  Services::Sound().PlaySoundButton();
  if (state <= 1 || state > kPages) return;
  Show(state - 1);
  ::Show(butNext, true);
  if (state == 1) ::Show(butPrevious, false);
}

void HowtoPlay::ButClose() {
  Services::Sound().PlaySoundButton();
  if (SettingPause::instance) SettingPause::instance->CloseSubPanel(gameObject());
}
