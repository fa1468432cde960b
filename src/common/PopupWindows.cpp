/*
 * Keeps one shared list of named window pointers, which the lookups by name search, while the open
 * and closed tests read a window's x scale. The list does not own the windows, so lookups check
 * that a pointer is alive before reading through it. Opening and closing start a scale tween, and
 * a window whose x scale lies between 0 and 1 is neither open nor closed.
 */
#include "common/PopupWindows.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace {
std::vector<PopupWindows::Entry>& Registered() {
  static std::vector<PopupWindows::Entry> entries;
  return entries;
}
[[maybe_unused]] const bool kReset = [] {
  engine::Engine::RegisterReset([] { Registered().clear(); });
  return true;
}();
// A window opened over the paused level still has to open: it runs on real time then.
bool Paused() { return engine::Time::timeScale == 0.f; }
}  // namespace

void PopupWindows::Register(std::string name, engine::GameObject* window) {
  if (!window) return;
  // Dropping the window's old entry first keeps one entry per window; a repeat call moves it to
  // the end, where Find looks first.
  Unregister(window);
  Registered().push_back({std::move(name), window});
}

void PopupWindows::Unregister(const engine::GameObject* window) {
  auto& r = Registered();
  r.erase(std::remove_if(r.begin(), r.end(), [window](const Entry& e) { return e.window == window; }),
          r.end());
}

std::vector<PopupWindows::Entry> PopupWindows::All() {
  std::vector<Entry> out;
  for (const Entry& e : Registered())
    if (engine::GameObject::IsAlive(e.window) && !e.window->destroyed()) out.push_back(e);
  return out;
}

engine::GameObject* PopupWindows::Find(std::string_view name) {
  // The newest first: a window of a scene being replaced gives way to the new scene's.
  auto& r = Registered();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (it->name == name && engine::GameObject::IsAlive(it->window) && !it->window->destroyed())
      return it->window;
  return nullptr;
}

bool PopupWindows::IsOpen(const engine::GameObject* w) { return w && w->transform()->localScale().x == 1.f; }
bool PopupWindows::IsOpen(std::string_view name) { return IsOpen(Find(name)); }
bool PopupWindows::IsClosed(const engine::GameObject* w) {
  return !w || w->transform()->localScale().x == 0.f;
}
bool PopupWindows::IsClosed(std::string_view name) { return IsClosed(Find(name)); }

void PopupWindows::BringToFront(engine::GameObject* w) {
  if (w) w->transform()->SetAsLastSibling();
}
void PopupWindows::BringToFront(std::string_view name) { BringToFront(Find(name)); }

void PopupWindows::Open(engine::GameObject* w) {
  if (!w) return;
  // A tween still running from an earlier Open or Close would go on changing the same scale, so it
  // is stopped first.
  engine::Tweens::Kill(w->transform());
  engine::Tweens::Scale(w->transform(), {1, 1, 1}, kTime).SetEase(engine::Ease::OutBack).SetUpdate(Paused());
}

void PopupWindows::Close(engine::GameObject* w) {
  if (!w) return;
  engine::Tweens::Kill(w->transform());
  engine::Tweens::Scale(w->transform(), {0, 0, 0}, kTime).SetEase(engine::Ease::InBack).SetUpdate(Paused());
  std::string name;
  for (const Entry& e : Registered())
    if (e.window == w) name = e.name;
  // Raised as the tween starts, so listeners can still find IsClosed false. The name is a copy, so
  // a listener may change the list.
  if (!name.empty()) closed.Invoke(name);
}
