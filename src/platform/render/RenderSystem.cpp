/*
 * Draws whole frames and keeps what they share in one State object. The engine's OnRender passes
 * the set device to RenderFrame, and Capture calls the same function with a temporary off-screen
 * device, so a screenshot is a frame drawn anew rather than a copy of the last one. RenderFrame
 * flattens the object trees into a list through Collect, sorts it and draws it, then goes on to
 * the camera-less canvases and the overlays.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/ShapeTextures.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {
const Color kNoCamera = Color::Hex(0x1b1f2e);

// One entry of the sorted world pass: either `renderer` or `canvas` is set, not both. `world` is
// used for renderers only.
struct Item {
  int layer = 0;
  int order = 0;
  int seq = 0;
  Renderer* renderer = nullptr;
  ui::Canvas* canvas = nullptr;
  Affine2D world;
};

struct State {
  RenderDevice* device = nullptr;
  RenderSystem system;
  bool added = false;
  std::vector<Item> items;
  std::vector<ui::Canvas*> canvases;
  std::vector<std::pair<int, ScreenOverlay*>> overlays;  // by order
  RenderContext ctx;
};
State& S() {
  static State s;
  return s;
}

// Walks depth first, numbering a parent's components before those of its children. An inactive or
// destroyed object ends the walk there, so its whole subtree is left out.
void Collect(GameObject* g, const Affine2D& parent, std::vector<Item>& items, int& seq) {
  if (!g->activeInHierarchy() || g->destroyed()) return;
  const Affine2D world = parent * Affine2D::Local(*g->transform());
  for (auto& c : g->components()) {
    Behaviour* b = c.get();
    if (!b->isActiveAndEnabled()) continue;
    if (b->drawRole() == Behaviour::DrawRole::Renderer) {
      auto* r = static_cast<Renderer*>(b);
      items.push_back({r->sortingLayerValue(), r->sortingOrder, seq++, r, nullptr, world});
    } else if (auto* cv =
                   b->drawRole() == Behaviour::DrawRole::Canvas ? static_cast<ui::Canvas*>(b) : nullptr;
               cv && cv->camera() && cv->isRootCanvas()) {
      // Only root canvases with a camera are sorted among the renderers; RenderFrame draws the
      // camera-less ones afterwards.
      items.push_back({SortingLayer::GetLayerValueFromName(cv->sortingLayerName), cv->sortingOrder, seq++,
                       nullptr, cv, world});
    }
  }
  for (Transform* t : g->transform()->children()) Collect(t->gameObject(), world, items, seq);
}
}  // namespace

void RenderSystem::SetDevice(RenderDevice* device) {
  State& s = S();
  s.device = device;
  // `added` keeps the system registered just once when one device is swapped for another.
  if (device && !s.added) {
    Engine::AddSystem(&s.system);
    s.added = true;
  } else if (!device && s.added) {
    Engine::RemoveSystem(&s.system);
    s.added = false;
  }
}

RenderDevice* RenderSystem::device() { return S().device; }

void RenderSystem::OnRender() {
  if (S().device) RenderFrame(*S().device);
}

void RenderSystem::RenderFrame(RenderDevice& device) {
  State& s = S();
  RenderPass::Begin();
  ui::Canvas::ForceUpdateCanvases();
  RenderContext& ctx = s.ctx;
  ctx.device = &device;
  ctx.drawsPixels = device.drawsPixels();

  Camera* cam = Camera::main();
  device.BeginFrame(cam ? cam->backgroundColor : kNoCamera);
  // Without a camera the frame still has its clear colour, the camera-less canvases and the
  // overlays.
  if (cam) {
    // The offset stands on the right, so it applies in world units before the mapping to pixels:
    // 0.1 units at 100 pixels per unit shifts the picture by 10 pixels.
    ctx.worldToPixels = cam->WorldToPixels() * Affine2D::Translate(cam->drawOffset);
    s.items.clear();
    int seq = 0;
    for (Scene* sc : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
      for (GameObject* g : sc->GetRootGameObjects()) Collect(g, Affine2D{}, s.items, seq);
    // Layer outranks order: layer 0 with order 5 is drawn before layer 1 with order -3. As `seq`
    // is unique there are no ties, so the unstable sort cannot make equal items flicker between
    // frames.
    std::sort(s.items.begin(), s.items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.seq < b.seq;
    });
    for (const Item& it : s.items) {
      // The scale is applied first, about the object's own origin. It is not part of `world`, so
      // children do not inherit it.
      if (it.renderer && it.renderer->drawScale != 1)
        it.renderer->Render(ctx, ctx.worldToPixels * it.world *
                                     Affine2D::Scale(it.renderer->drawScale, it.renderer->drawScale));
      else if (it.renderer)
        it.renderer->Render(ctx, ctx.worldToPixels * it.world);
      else
        it.canvas->Render(ctx);
    }
  }
  ui::Canvas::RootCanvases(s.canvases);
  for (ui::Canvas* c : s.canvases)
    if (!c->camera()) c->Render(ctx);
  for (const auto& o : s.overlays) o.second->DrawOverlay(ctx, device.width(), device.height());
  device.EndFrame();
}

bool RenderSystem::Capture(Image& out, std::string& error) {
  auto dev = SdlRenderDevice::CreateOffscreen(Screen::width(), Screen::height());
  if (!dev) {
    error = "no off-screen renderer (see the log)";
    return false;
  }
  RenderFrame(*dev);
  if (!dev->ReadPixels(out)) {
    error = "reading the frame failed (see the log)";
    return false;
  }
  return true;
}

bool RenderSystem::SaveScreenshot(const std::string& file, std::string& error) {
  if (file.empty()) {
    error = "no file name";
    return false;
  }
  Image img;
  return Capture(img, error) && ImageFile::SavePng(img, file, error);
}

// Adding a known overlay again moves it to its new order. The place is searched for after the
// removal, which would invalidate an earlier iterator. Equal orders keep the order of adding: a
// new 5 put into 0, 5, 8 lands between 5 and 8.
void RenderSystem::AddOverlay(ScreenOverlay* overlay, int order) {
  auto& list = S().overlays;
  RemoveOverlay(overlay);
  auto at = std::find_if(list.begin(), list.end(), [order](const auto& o) { return o.first > order; });
  list.insert(at, {order, overlay});
}

void RenderSystem::RemoveOverlay(ScreenOverlay* overlay) {
  std::erase_if(S().overlays, [overlay](const auto& o) { return o.second == overlay; });
}

// The device goes first, which takes the system out of the engine before the cached textures and
// fonts are freed.
void RenderSystem::Shutdown() {
  SetDevice(nullptr);
  ShapeTextures::Clear();
  TextRasterizer::Shutdown();
}

}  // namespace engine
