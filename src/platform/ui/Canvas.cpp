/*
 * Fits root canvases to the screen or their camera and maps between canvas units, world units and
 * target pixels. Drawing and hit-testing share one tree walk, so both see the same order, hidden
 * subtrees and mask clips. Enabled canvases register in a shared list, from which the root ones
 * are picked and sorted bottom first. Transforms and layout have to be brought up to date before
 * drawing, hit-testing or mapping points, which read the stored transforms as they are.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> v;
  return v;
}

bool ZeroScale(const Transform& t) {
  const Vector3 s = t.localScale();
  return s.x == 0 || s.y == 0;
}

struct Clip {
  bool on = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // target pixels
  bool Contains(Vector2 p) const { return !on || (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1); }
};

// Takes the box around the four mapped corners, so a rotated mask clips to its bounding box, then
// intersects it with the outer clip. An outer x range of 0 to 100 with a mask at 150 to 200 leaves
// x0 = 150 and x1 = 100, a range in which Contains finds no point.
Clip Narrow(const Clip& c, const Affine2D& a, const Rect& r) {
  Vector2 pts[4] = {a.Apply({r.xMin, r.yMin}), a.Apply({r.xMax, r.yMin}), a.Apply({r.xMax, r.yMax}),
                    a.Apply({r.xMin, r.yMax})};
  Clip n;
  n.on = true;
  n.x0 = n.x1 = pts[0].x;
  n.y0 = n.y1 = pts[0].y;
  for (auto& p : pts) {
    n.x0 = std::min(n.x0, p.x);
    n.x1 = std::max(n.x1, p.x);
    n.y0 = std::min(n.y0, p.y);
    n.y1 = std::max(n.y1, p.y);
  }
  if (c.on) {
    n.x0 = std::max(n.x0, c.x0);
    n.y0 = std::max(n.y0, c.y0);
    n.x1 = std::min(n.x1, c.x1);
    n.y1 = std::min(n.y1, c.y1);
  }
  return n;
}

// Visits the shown objects of a canvas in drawing order: parents before children, siblings in
// order. `enter(g, a, clip)` may return false to skip a subtree; `leave(g, clip)` runs after.
template <typename Enter, typename Leave>
void Walk(GameObject* g, const Affine2D& a, const Clip& clip, Enter& enter, Leave& leave) {
  Clip mine = clip;
  if (auto* m = g->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled())
    if (auto* rt = g->GetComponent<RectTransform>()) mine = Narrow(clip, a, rt->rect());
  // Skipping here also skips leave, so enter must not count on it for cleanup.
  if (!enter(g, a, mine)) return;
  for (Transform* c : g->transform()->children()) {
    GameObject* cg = c->gameObject();
    // The object the walk starts from gets no such test; callers check its scale themselves.
    if (!cg->activeSelf() || cg->destroyed() || ZeroScale(*c)) continue;
    Walk(cg, a * Affine2D::Local(*c), mine, enter, leave);
  }
  leave(g, clip);
}

// A parent follows before its children do, so they see its new rect. Objects at scale 0 are laid
// out too, ready for when they are shown.
void Layout(GameObject* g) {
  for (Transform* c : g->transform()->children()) {
    GameObject* cg = c->gameObject();
    if (!cg->activeSelf() || cg->destroyed()) continue;
    if (auto* rt = cg->GetComponent<RectTransform>()) rt->FollowParent();
    Layout(cg);
  }
}

// With three roots in the active scene, the second kept root gets 3 + 1 = 4. A root found in
// neither list sorts after them all.
int SceneOrder(const Canvas* c) {
  // Hierarchy order of root objects: the active scene's roots, then the kept ones.
  const GameObject* root = c->gameObject();
  while (root->parentObject()) root = root->parentObject();
  int base = 0;
  for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()}) {
    const auto& roots = s->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), root);
    if (it != roots.end()) return base + static_cast<int>(it - roots.begin());
    base += static_cast<int>(roots.size());
  }
  return base;
}
}  // namespace

void Canvas::EngineEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
  UpdateTransform();
}

void Canvas::EngineDisable() { std::erase(Live(), this); }

float Canvas::scaleFactor() const {
  const CanvasScaler* s = GetComponent<CanvasScaler>();
  return s ? s->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) : 1.f;
}

float Canvas::referencePixelsPerUnit() const {
  const CanvasScaler* s = GetComponent<CanvasScaler>();
  return s && s->referencePixelsPerUnit > 0 ? s->referencePixelsPerUnit : 100.f;
}

Rect Canvas::rect() const {
  const float k = scaleFactor();
  const float w = Screen::width() / k, h = Screen::height() / k;
  return {-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f};
}

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject()->parentObject();
  return !p || !p->GetComponentInParent<Canvas>();
}

// Null has the same effect as overlay mode: the canvas is placed in screen pixels and sorted with
// the overlays.
Camera* Canvas::camera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  return worldCamera ? worldCamera : Camera::main();
}

// Owns the root canvas's scale, rotation and x, y position: values set elsewhere are overwritten
// on the next call. An overlay canvas uses one world unit per pixel. A camera canvas centres on
// the camera and divides by its pixelsPerUnit, so factor 2 at 100 pixels per unit gives a scale of
// 0.02.
void Canvas::UpdateTransform() {
  if (!isRootCanvas()) return;
  Transform* t = transform();
  const float k = scaleFactor();
  Vector3 pos{Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
  float scale = k;
  if (Camera* cam = camera(); cam && cam->pixelsPerUnit() > 0) {
    const Vector3 cp = cam->transform()->position();
    pos = {cp.x, cp.y, 0};
    scale = k / cam->pixelsPerUnit();
  }
  if (const Transform* p = t->parent()) {
    const Vector3 ps = p->lossyScale();
    // Cancels the parent's scale so that the world scale comes out as computed: under a parent at
    // 2, 0.02 becomes 0.01 locally.
    if (ps.x != 0 && ps.y != 0) scale /= ps.x;  // parents of canvases are not meant to be scaled
  }
  const Vector3 want{scale, scale, 1};
  if (!(t->localScale() == want)) t->SetLocalScale(want);
  if (t->localRotation() != 0) t->SetLocalRotation(0);
  const Vector3 now = t->position();
  // The tolerance keeps rounding in the world position from causing a write on each call; z stays
  // as it was.
  if (std::fabs(now.x - pos.x) > 1e-4f || std::fabs(now.y - pos.y) > 1e-4f)
    t->SetPosition({pos.x, pos.y, now.z});
}

void Canvas::UpdateLayout() { Layout(gameObject()); }

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Live())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), DrawsBefore);
}

// A strict ordering, as the sort needs. A camera canvas with sortingOrder 100 still comes before
// an overlay one with 0, because the kind is compared first; layer names count between camera
// canvases alone.
bool Canvas::DrawsBefore(const Canvas* a, const Canvas* b) {
  const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay || !a->camera();
  const bool bo = b->renderMode == RenderMode::ScreenSpaceOverlay || !b->camera();
  if (ao != bo) return !ao;
  if (!ao) {
    const int la = SortingLayer::GetLayerValueFromName(a->sortingLayerName);
    const int lb = SortingLayer::GetLayerValueFromName(b->sortingLayerName);
    if (la != lb) return la < lb;
  }
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return SceneOrder(a) < SceneOrder(b);
}

// Nothing called in this loop may enable or disable a canvas, since that would change Live()
// during the iteration.
void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : Live())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) {
      c->UpdateTransform();
      c->UpdateLayout();
    }
}

Affine2D Canvas::WorldToPixels() const {
  if (Camera* cam = camera()) return cam->WorldToPixels();
  // Flips y: on a screen 1920 high, world y 1900 becomes pixel row 20.
  return {1, 0, 0, -1, 0, static_cast<float>(Screen::height())};  // world units are screen pixels
}

Affine2D Canvas::CanvasToPixels() const { return WorldToPixels() * Affine2D::World(*transform()); }

void Canvas::Render(RenderContext& ctx) {
  RenderDevice* dev = ctx.device;
  bool clipped = false;
  auto enter = [&](GameObject* g, const Affine2D& a, const Clip& clip) {
    if (clip.on) {
      // Rounds outward to keep partly covered pixels: x from 10.4 to 20.2 gives left 10 and width
      // 21 - 10 = 11.
      dev->SetClip(PixelRect{static_cast<int>(std::floor(clip.x0)), static_cast<int>(std::floor(clip.y0)),
                             static_cast<int>(std::ceil(clip.x1) - std::floor(clip.x0)),
                             static_cast<int>(std::ceil(clip.y1) - std::floor(clip.y0))});
      clipped = true;
    } else if (clipped) {
      dev->SetClip(std::nullopt);
      clipped = false;
    }
    const RectTransform* rt = g->GetComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{};
    // Controls refresh in a pass of their own, so changes they make to a graphic on this object
    // show in the same frame, whatever the component order.
    for (auto& comp : g->components())
      if (auto* sel = dynamic_cast<Selectable*>(comp.get()); sel && sel->isActiveAndEnabled())
        sel->RefreshVisual();
    for (auto& comp : g->components())
      if (auto* gr = dynamic_cast<Graphic*>(comp.get()); gr && gr->isActiveAndEnabled())
        gr->Render(ctx, a, r, *this);
    return true;
  };
  auto leave = [&](GameObject*, const Clip& outer) {
    if (outer.on || !clipped) return;
    dev->SetClip(std::nullopt);
    clipped = false;
  };
  if (ZeroScale(*transform())) return;
  Walk(gameObject(), CanvasToPixels(), Clip{}, enter, leave);
  if (clipped) dev->SetClip(std::nullopt);
}

void Canvas::Raycast(Vector2 pixel, std::vector<GraphicHit>& hits) {
  auto enter = [&](GameObject* g, const Affine2D& a, const Clip& clip) {
    if (!clip.Contains(pixel)) return true;  // a mask cuts this object; its children are checked alike
    const RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt || !a.Invertible()) return true;
    const Vector2 local = a.InverseApply(pixel);
    // A miss still returns true, because children may reach outside their parent's rect.
    if (!rt->rect().Contains(local)) return true;
    for (auto& comp : g->components())
      if (auto* gr = dynamic_cast<Graphic*>(comp.get());
          gr && gr->raycastTarget && gr->isActiveAndEnabled() && gr->RaycastLocal(local, rt->rect()))
        hits.push_back({gr, g});
    return true;
  };
  auto leave = [](GameObject*, const Clip&) {};
  if (ZeroScale(*transform())) return;
  Walk(gameObject(), CanvasToPixels(), Clip{}, enter, leave);
}

// Tests each scale before comparing with the canvas, so a canvas at scale 0 hides its content too.
// Running out of parents means the object belongs elsewhere.
bool Canvas::IsShown(const GameObject* g) const {
  if (!g || !g->activeInHierarchy()) return false;
  for (const GameObject* o = g; o; o = o->parentObject()) {
    if (ZeroScale(*o->transform())) return false;
    if (o == gameObject()) return true;
  }
  return false;
}

bool Canvas::PixelToLocal(const GameObject* g, Vector2 pixel, Vector2& local) const {
  if (!IsShown(g)) return false;
  const Affine2D a = WorldToPixels() * Affine2D::World(*g->transform());
  if (!a.Invertible()) return false;
  local = a.InverseApply(pixel);
  return true;
}

std::optional<Vector2> Canvas::LocalToPixel(const GameObject* g, Vector2 local) const {
  if (!IsShown(g)) return std::nullopt;
  const Affine2D a = WorldToPixels() * Affine2D::World(*g->transform());
  return a.Apply(local);
}

}  // namespace engine::ui
