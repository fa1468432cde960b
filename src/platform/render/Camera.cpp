/*
 * Keeps the list of enabled cameras and converts between world, screen, viewport and target
 * pixels. The conversions share pixelsPerUnit and place the camera's position at the middle of the
 * screen. EngineEnable and EngineDisable maintain the list that main searches.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Live() {
  // A local static is built on first use, so it is ready whichever file's initialisers run first.
  static std::vector<Camera*> cams;
  return cams;
}

[[maybe_unused]] const bool kReflected = Reflect<Camera>("Camera")
                                             .InstanceBy([] { return Camera::main(); })
                                             .Field("orthographicSize", &Camera::orthographicSize)
                                             .Getter("aspect", [](Camera* c) { return c->aspect(); });
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Live())
    if (c->CompareTag("MainCamera")) return c;
  return Live().empty() ? nullptr : Live().front();
}

const std::vector<Camera*>& Camera::allCameras() { return Live(); }

void Camera::EngineEnable() {
  // The check keeps a camera from being listed twice; the order is that of enabling, which decides
  // the fallback in main.
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}
void Camera::EngineDisable() { std::erase(Live(), this); }

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::pixelsPerUnit() const {
  // A screen 600 high with size 5 shows 10 units, so 60 pixels each.
  return orthographicSize > 0 ? Screen::height() / (2.f * orthographicSize) : 0.f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  const Vector3 c = transform()->position();
  const float ppu = pixelsPerUnit();
  // Without a positive scale the division is meaningless, so every screen point maps to the
  // camera's position.
  if (ppu <= 0) return {c.x, c.y, 0};
  // On 800 by 600 at 60 pixels per unit, screen x 460 with the camera at x 1 gives 1 + 60 / 60 =
  // 2.
  return {c.x + (s.x - Screen::width() * 0.5f) / ppu, c.y + (s.y - Screen::height() * 0.5f) / ppu, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  const Vector3 c = transform()->position();
  const float ppu = pixelsPerUnit();
  return {(w.x - c.x) * ppu + Screen::width() * 0.5f, (w.y - c.y) * ppu + Screen::height() * 0.5f, 0};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  return ScreenToWorldPoint({v.x * Screen::width(), v.y * Screen::height(), 0});
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector3 s = WorldToScreenPoint(w);
  return {s.x / Screen::width(), s.y / Screen::height(), 0};
}

Affine2D Camera::WorldToPixels() const {
  const Vector3 c = transform()->position();
  const float ppu = pixelsPerUnit();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // x' = (x - cx) ppu + w/2;  y' = h - ((y - cy) ppu + h/2)
  return {ppu, 0, 0, -ppu, w * 0.5f - c.x * ppu, h * 0.5f + c.y * ppu};
}

}  // namespace engine
