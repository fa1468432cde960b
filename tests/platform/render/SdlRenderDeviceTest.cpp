// SDL's software renderer as the game draws with it: pictures scaled and tinted once and kept,
// untextured triangles filled in memory; what lands on the frame must not change for either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/window/GameWindow.h"

namespace {
using namespace engine;

constexpr int kW = 96, kH = 64;

std::shared_ptr<Texture> Solid(int side, uint8_t alpha) {
  Image img;
  img.width = img.height = side;
  img.rgba.assign(static_cast<size_t>(side * side * 4), 255);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = alpha;
  return Texture::Create(std::move(img));
}

// An upright quad over [x0, x1) x [y0, y1), the whole texture, in one colour.
void Quad(RenderDevice& d, const Texture* t, float x0, float y0, float x1, float y1, Color32 c) {
  const std::vector<Vertex> v{{x0, y0, c, 0, 0}, {x1, y0, c, 1, 0}, {x1, y1, c, 1, 1}, {x0, y1, c, 0, 1}};
  d.DrawTriangles(t, v, std::vector<int>{0, 1, 2, 0, 2, 3});
}

class SdlRenderDeviceTest : public ::testing::Test {
 protected:
  std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateOffscreen(kW, kH);
  Image frame;
  const uint8_t* Read(int x, int y) {
    EXPECT_TRUE(device->ReadPixels(frame));
    return frame.Pixel(x, y);
  }
};

TEST_F(SdlRenderDeviceTest, ScaledAndTintedCopiesShowTheirColourOfEachFrame) {
  ASSERT_NE(device, nullptr);
  struct Case {
    uint8_t textureAlpha;
    int side;  // drawn at 40 x 30: scaled from any side
  };
  for (const Case& k : {Case{255, 8}, Case{255, 40}, Case{128, 8}}) {
    SCOPED_TRACE("texture side " + std::to_string(k.side) + ", alpha " + std::to_string(k.textureAlpha));
    auto tex = Solid(k.side, k.textureAlpha);
    // More tints than the device keeps pictures for, and the first one again at the end.
    for (int f = 0; f <= 20; ++f) {
      const uint8_t r = static_cast<uint8_t>(f == 20 ? 0 : 12 * f), alpha = f % 2 ? 255 : 200;
      device->BeginFrame(Color::black());
      Quad(*device, tex.get(), 10, 10, 50, 40, Color32{r, 100, 250, alpha});
      device->EndFrame();
      const float a = alpha / 255.f * k.textureAlpha / 255.f;
      const uint8_t* p = Read(30, 25);
      EXPECT_NEAR(p[0], r * a, 2) << "frame " << f;
      EXPECT_NEAR(p[1], 100 * a, 2) << "frame " << f;
      EXPECT_NEAR(p[2], 250 * a, 2) << "frame " << f;
      EXPECT_EQ(Read(9, 25)[2], 0) << "frame " << f;  // nothing past the quad's edge
      EXPECT_EQ(Read(50, 25)[2], 0) << "frame " << f;
    }
  }
}

// Drawn on `d`: a blue copy over the whole target, then a half-transparent red square turned a
// quarter of a right angle (so not copied as a rectangle), clipped to a box.
void CheckClippedTriangles(SdlRenderDevice& d) {
  auto tex = Solid(8, 255);
  d.BeginFrame(Color::black());
  Quad(d, tex.get(), 0, 0, kW, kH, Color32{0, 0, 255, 255});
  d.SetClip(PixelRect{20, 10, 30, 20});
  const Color32 red{255, 0, 0, 128};
  const std::vector<Vertex> v{
      {48, -20, red, 0, 0}, {118, 32, red, 0, 0}, {48, 84, red, 0, 0}, {-22, 32, red, 0, 0}};
  d.DrawTriangles(nullptr, v, std::vector<int>{0, 1, 2, 0, 2, 3});
  d.SetClip(std::nullopt);
  d.EndFrame();
  Image frame;
  ASSERT_TRUE(d.ReadPixels(frame));
  const uint8_t* in = frame.Pixel(30, 20);
  EXPECT_NEAR(in[0], 128, 2);
  EXPECT_NEAR(in[2], 127, 2);
  for (auto [x, y] : {std::pair{19, 20}, std::pair{50, 20}, std::pair{30, 9}, std::pair{30, 30}}) {
    const uint8_t* out = frame.Pixel(x, y);
    EXPECT_EQ(out[0], 0) << x << "," << y;
    EXPECT_EQ(out[2], 255) << x << "," << y;
  }
}

TEST_F(SdlRenderDeviceTest, UntexturedTrianglesKeepToTheClipAndLieOverWhatCameBefore) {
  ASSERT_NE(device, nullptr);
  CheckClippedTriangles(*device);
}

// A window without GL gets SDL's software renderer, which draws into the window's own surface.
TEST(SdlWindowDeviceTest, UntexturedTrianglesOnAWindowWithoutGlLandAsOffScreen) {
  GameWindow::Settings settings;
  settings.width = kW;
  settings.height = kH;
  settings.vsync = false;
  settings.fitToDisplay = false;
  std::string error;
  auto window = GameWindow::Open(settings, error);
  if (!window) GTEST_SKIP() << error;
  if (std::string(window->device().backendName()) != "software")
    GTEST_SKIP() << "the window got " << window->device().backendName();
  CheckClippedTriangles(window->device());
}

}  // namespace
