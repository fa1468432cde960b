/*
 * Slides a panel out and back with a small state machine stepped in Update. OnEnable records the
 * start and the target and begins the outward slide, while Move only switches the phase, so it can
 * turn a slide round halfway. The return ends in a separate phase that hides `panelSetting`.
 */
#include "screen/PanelSettingMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<PanelSettingMove>("PanelSettingMove")
        .Field("posStart", &PanelSettingMove::posStart)
        .Field("target", &PanelSettingMove::target)
        .Getter("panelSetting",
                [](PanelSettingMove* m) {
                  return m->panelSetting ? engine::Value(m->panelSetting->Path()) : engine::Value();
                })
        .Op("Move", &PanelSettingMove::Move);

engine::Vector3 Towards(engine::Vector3 from, engine::Vector3 to, float step) {
  // Only x and y move gradually; z takes the goal's value at once, so the exact comparisons in
  // Update can succeed.
  engine::Vector2 p = engine::Vector2::MoveTowards(from, to, step);
  return {p.x, p.y, to.z};
}
}  // namespace

void PanelSettingMove::OnEnable() {
  posStart = transform()->position();
  // The distance of 500 at 800 units per second takes 0.625 s.
  target = posStart - engine::Vector3{kDistance, 0, 0};
  phase_ = Phase::Out;
}

void PanelSettingMove::Move() { phase_ = Phase::Back; }

void PanelSettingMove::Update() {
  const float step = kSpeed * engine::Time::deltaTime;
  switch (phase_) {
    case Phase::Still:
      break;
    case Phase::Out:
      transform()->SetPosition(Towards(transform()->position(), target, step));
      if (transform()->position() == target) phase_ = Phase::Still;
      break;
    case Phase::Back:
      transform()->SetPosition(Towards(transform()->position(), posStart, step));
      if (transform()->position() == posStart) phase_ = Phase::Arrived;
      break;
    // Hiding waits for the next Update, so the panel spends one frame at its start position first.
    case Phase::Arrived:
      phase_ = Phase::Still;
      if (panelSetting) panelSetting->SetActive(false);
      break;
  }
}
