// What gets drawn, and in which order, seen through a device that only counts.
#include <gtest/gtest.h>

#include <vector>

#include "pieces/PieceArt.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UiFixture.h"

namespace {
using namespace engine;

class RenderOrderTest : public UiTest {
 protected:
  NullRenderDevice device{540, 960};
  void SetUp() override {
    UiTest::SetUp();
    SortingLayer::SetLayers({"Back", "Default", "Front"});
  }
  void TearDown() override {
    SortingLayer::SetLayers({"Default"});
    UiTest::TearDown();
  }
  // A sprite told apart by its red channel.
  SpriteRenderer* Mark(int red, const char* layer = "Default", int order = 0, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create("Sprite", parent);
    auto* r =
        g->AddComponent<SpriteRenderer>(Sprite::Create(PieceArt::Square), Color32{uint8_t(red), 0, 0, 255});
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  std::vector<int> Drawn() {
    RenderSystem::RenderFrame(device);
    std::vector<int> reds;
    for (auto& c : device.calls()) reds.push_back(c.color.r);
    return reds;
  }
};

TEST_F(RenderOrderTest, WorldSortsByLayerThenOrderThenHierarchy) {
  GameObject* parent = GameObject::Create("Parent");
  Mark(1, "Front");
  Mark(2, "Default", 5);
  Mark(3, "Default", 0, parent->transform());
  Mark(4, "Back", 99);
  Mark(5, "Default", 0);       // same layer and order as 3: after it in the hierarchy
  Mark(6, "NoSuchLayer", -1);  // an unknown layer draws on Default
  EXPECT_EQ((std::vector<int>{4, 6, 3, 5, 2, 1}), Drawn());

  parent->SetActive(false);
  Mark(7)->SetEnabled(false);
  EXPECT_EQ((std::vector<int>{4, 6, 5, 2, 1}), Drawn())
      << "inactive objects and disabled renderers draw nothing";
}

TEST_F(RenderOrderTest, CanvasesDrawOverTheWorldInSiblingOrder) {
  Mark(10, "Front", 1000);
  auto* window = Box("Window", root(), {}, {600, 600}, Color32{20, 0, 0, 255});
  Box("Button", window->transform(), {}, {200, 100}, Color32{21, 0, 0, 255});
  Box("Later", root(), {0, 400}, {100, 100}, Color32{22, 0, 0, 255});
  EXPECT_EQ((std::vector<int>{10, 20, 21, 22}), Drawn());

  window->transform()->SetLocalScale(0);  // a closed window and everything in it
  EXPECT_EQ((std::vector<int>{10, 22}), Drawn());
  window->transform()->SetLocalScale(1);
  window->transform()->SetAsLastSibling();  // brought to the front
  EXPECT_EQ((std::vector<int>{10, 22, 20, 21}), Drawn());

  // A canvas placed before the camera sorts with the world by its layer.
  canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
  canvas->sortingLayerName = "Default";
  Mark(11, "Back");
  EXPECT_EQ((std::vector<int>{11, 22, 20, 21, 10}), Drawn());
}

TEST_F(RenderOrderTest, UiBoxesLandWhereTheCanvasPutsThem) {
  scaler->matchWidthOrHeight = 1;  // 540 x 960 shows the 1080 x 1920 layout at half size
  Box("Centre", root(), {0, 0}, {200, 100}, Color32{30, 0, 0, 255});
  auto* corner = Box("Corner", root(), {}, {});
  corner->rectTransform()->Place({0, 1}, {0, 1}, {100, -50}, {200, 100});
  corner->color = Color32{31, 0, 0, 255};
  RenderSystem::RenderFrame(device);
  ASSERT_EQ(device.calls().size(), 2u);
  const auto& c = device.calls()[0];
  EXPECT_FLOAT_EQ(c.minX, 270 - 50);
  EXPECT_FLOAT_EQ(c.maxX, 270 + 50);
  EXPECT_FLOAT_EQ(c.minY, 480 - 25);
  EXPECT_FLOAT_EQ(c.maxY, 480 + 25);
  const auto& k = device.calls()[1];
  EXPECT_FLOAT_EQ(k.minX, 0);
  EXPECT_FLOAT_EQ(k.maxX, 100);
  EXPECT_FLOAT_EQ(k.minY, 0);
  EXPECT_FLOAT_EQ(k.maxY, 50);
}

TEST_F(RenderOrderTest, FilledImagesAndLines) {
  auto* bar = Box("Bar", root(), {}, {400, 100}, Color32{40, 0, 0, 255});
  bar->type = ui::Image::Type::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  auto* ring = Box("Ring", root(), {0, 400}, {200, 200}, Color32{41, 0, 0, 255});
  ring->type = ui::Image::Type::Filled;
  ring->fillAmount =
      0.3f;  // 108 degrees clockwise from the bottom: round the bottom left corner, up the left
  RenderSystem::RenderFrame(device);
  ASSERT_EQ(device.calls().size(), 2u);
  EXPECT_FLOAT_EQ(device.calls()[0].maxX - device.calls()[0].minX, 50) << "a quarter of 200 pixels";
  const auto& r = device.calls()[1];
  EXPECT_FLOAT_EQ(r.minX, 270 - 50);
  EXPECT_FLOAT_EQ(r.maxX, 270) << "it has not reached the top yet, so nothing right of the centre";
  EXPECT_EQ(r.triangles, 2) << "a fan of centre, bottom, bottom-left corner, end";

  bar->fillAmount = 0;
  ring->fillAmount = 0;
  GameObject* g = GameObject::Create("Line");
  auto* line = g->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {0, 4, 0}, {2, 4, 0}});
  line->SetWidth(0.5f);
  RenderSystem::RenderFrame(device);
  ASSERT_EQ(device.calls().size(), 1u);
  EXPECT_EQ(device.calls()[0].triangles, 12) << "two segments of a core and two soft edges";
  // 60 pixels a unit: 4 units up, plus half the width and the soft edge above the last segment.
  EXPECT_NEAR(device.calls()[0].maxY - device.calls()[0].minY, 4 * 60 + 0.5f * 60 / 2 + 0.5f, 0.01f);
}

}  // namespace
