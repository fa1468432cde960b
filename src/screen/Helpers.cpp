#include "screen/Helpers.h"

#include <algorithm>

#include "common/Palette.h"
#include "common/PopupWindows.h"
#include "common/SceneIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<Helpers>("Helpers")
        .Instance(&Helpers::instance)
        .Getter("panel",
                [](Helpers* h) {
                  return h->panel ? engine::Value(h->panel->gameObject()->Path()) : engine::Value();
                })
        .Op("FadeIn", &Helpers::FadeIn)
        .Op("FadeOut", &Helpers::FadeOut)
        .Op("FadeInOut", &Helpers::FadeInOut)
        .Op("FadeInOut22", &Helpers::FadeInOut22)
        .Op("FadeOutt", &Helpers::FadeOutt)
        .Op("FadeInOut2", &Helpers::FadeInOut2)
        .Op("FadeInOut3", &Helpers::FadeInOut3)
        .Op("FadeInOut222", &Helpers::FadeInOut222)
        .Op("FadeInOut333", &Helpers::FadeInOut333)
        .Reset([] { Helpers::instance = nullptr; });

constexpr float kFadeTime = 0.5f;
}  // namespace

// The newest scene's panel serves: one carried over from the level gives way to the menu's.
void Helpers::Awake() { instance = this; }

void Helpers::OnEnable() {
  Listen(windowClosed_, PopupWindows::closed, [this](const std::string& name) {
    engine::GameObject* w = PopupWindows::Find(name);
    if (w && std::find(dimmed_.begin(), dimmed_.end(), w) != dimmed_.end()) DimAfter(w);
  });
}

void Helpers::Start() { FadeOut(); }

void Helpers::OnDestroy() {
  if (instance == this) instance = nullptr;
  // A fade must not outlive its panel, even if a new object takes the old one's place.
  if (panel) engine::Tweens::Kill(static_cast<engine::Fadable*>(panel));
}

void Helpers::ShowPanel(bool blocksTaps) {
  clearing_ = false;
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  // While it covers the screen a second tap must not start anything; while it clears, the
  // scene beneath is already usable.
  panel->raycastTarget = blocksTaps;
}

void Helpers::FadeTo(float alpha, bool realTime, void (Helpers::*then)()) {
  if (!panel) return;
  engine::Tweens::Kill(static_cast<engine::Fadable*>(panel));
  engine::Tween t = engine::Tweens::Fade(panel, alpha, kFadeTime, panel->gameObject()).SetUpdate(realTime);
  if (then) t.OnComplete([this, then] { (this->*then)(); });
}

bool Helpers::PanelActive() const { return panel && panel->gameObject()->activeSelf() && !clearing_; }

void Helpers::BringPanelToFront() {
  if (panel) panel->transform()->SetAsLastSibling();
}

void Helpers::DimUnder(engine::GameObject* window) {
  if (!window) return;
  std::erase(dimmed_, window);
  dimmed_.push_back(window);
  if (!PanelActive()) FadeInBehindWindow();
  BringPanelToFront();
  PopupWindows::BringToFront(window);
}

void Helpers::DimAfter(const engine::GameObject* window) {
  const std::vector<PopupWindows::Entry> live = PopupWindows::All();
  std::erase_if(dimmed_, [&](engine::GameObject* w) {
    const bool alive = std::any_of(live.begin(), live.end(), [w](const auto& e) { return e.window == w; });
    return w == window || !alive || PopupWindows::IsClosed(w);
  });
  if (dimmed_.empty()) {
    FadeOut();
    return;
  }
  BringPanelToFront();
  PopupWindows::BringToFront(dimmed_.back());
}

void Helpers::FadeIn() {
  ShowPanel(true);
  FadeTo(palette::kDimAlpha, false, nullptr);
}

void Helpers::FadeInBehindWindow() {
  ShowPanel(true);
  // Over the paused level the window opens on real time; its dim has to come with it.
  FadeTo(palette::kDimAlpha, engine::Time::timeScale == 0.f, nullptr);
}

void Helpers::FadeOut() {
  if (panel) panel->raycastTarget = false;
  FadeTo(0, true, &Helpers::FadeOutt);
  clearing_ = true;
}

void Helpers::FadeOutt() {
  clearing_ = false;
  if (panel) panel->gameObject()->SetActive(false);
}

void Helpers::FadeInOut() {
  ShowPanel(true);
  FadeTo(1, true, &Helpers::FadeInOut2);
}

void Helpers::FadeInOut2() {
  engine::Time::timeScale = 1;
  // A root panel stays through the load, so the menu is seen coming out of the dark.
  if (!gameObject()->parentObject()) {
    engine::DontDestroyOnLoad(gameObject());
    carried_ = true;
  }
  engine::SceneManager::LoadScene(SceneIndex::kMenu);
  if (panel) panel->raycastTarget = false;
  FadeTo(0, true, &Helpers::FadeInOut3);
}

void Helpers::FadeInOut3() {
  if (panel) panel->gameObject()->SetActive(false);
  if (carried_) engine::Destroy(gameObject());
}

void Helpers::FadeInOut22() {
  ShowPanel(true);
  FadeTo(1, true, &Helpers::FadeInOut222);
}

void Helpers::FadeInOut222() {
  if (panel) panel->raycastTarget = false;
  FadeTo(0, true, &Helpers::FadeInOut333);
}

void Helpers::FadeInOut333() {
  if (panel) panel->gameObject()->SetActive(false);
}
