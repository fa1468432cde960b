// The whole picture path: world sprites, numbers, a dotted line, a canvas with a panel, a
// button, a slider, a countdown ring and texts, drawn off-screen and written as a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/GameShapes.h"
#include "pieces/PieceArt.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/ImageFile.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {
using namespace engine;
using engine::ui::Text;

// A block takes entry (row + col) % 6; the portrait test relies on this to know the colour of row
// 0, column 1.
const Color kBlockColors[] = {Color::Hex(0xff5e7e), Color::Hex(0xff9f43), Color::Hex(0xfeca57),
                              Color::Hex(0x1dd1a1), Color::Hex(0x54a0ff), Color::Hex(0x8c7ae6)};

// Gives each test a dark scene and a scratch folder. The default screen is 540 x 960 and the
// canvas is matched by height to a 1080 x 1920 layout, so one pixel is two canvas units; the pixel
// positions in the tests depend on that.
class ScreenshotTest : public UiTest {
 protected:
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bs-shot-" + std::to_string(::getpid()));
  void SetUp() override {
    UiTest::SetUp();
    std::filesystem::create_directories(dir);
    // Half the visible height: 17.8 units over 960 pixels is about 54 pixels a unit, and the width
    // of about 10 units just holds the nine columns.
    camera->orthographicSize = 8.9f;
    camera->backgroundColor = Color::Hex(0x161a2b);
    scaler->matchWidthOrHeight = 1;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    UiTest::TearDown();
  }

  // Returns the Text, so callers can set style or colour on it directly.
  Text* Label(Transform* parent, const std::string& s, int size, Vector2 pos = {}, Vector2 box = {600, 100}) {
    auto* rt = RectTransform::Create("Label", parent, pos, box);
    return rt->gameObject()->AddComponent<Text>(s, size);
  }

  // A board of numbered blocks, a ball and the aiming line; the top bar, a slider and a panel.
  void BuildDemo() {
    auto square = Sprite::Create(PieceArt::Square, 100, 100);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 9; ++col) {
        // Leaves gaps in the board. Row 0, column 1 gives 3 and so keeps its block, which the
        // portrait test samples.
        if ((row * 7 + col * 3) % 5 == 0) continue;
        GameObject* b = GameObject::Create("Block");
        // Columns run from x -4 to 4, centred on the camera; rows go down from y 5.5.
        b->transform()->SetPosition({col - 4.f, 5.5f - row, 0});
        b->transform()->SetLocalScale(0.94f);
        b->AddComponent<SpriteRenderer>(square, kBlockColors[(row + col) % 6]);
        GameObject* n = GameObject::Create("Number", b->transform());
        auto* t = n->AddComponent<TextMesh>();
        // Stays within 1 to 40: row 0, column 1 shows 1 + 7 = 8.
        t->text = std::to_string(1 + (row * 9 + col) * 7 % 40);
        t->fontSize = 40;
        t->characterSize = 0.011f * 10;
        t->fontStyle = FontStyle::Bold;
        // Draws the digits over the block's sprite.
        t->sortingOrder = 1;
      }
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0.5f, -6.6f, 0});
    ball->AddComponent<SpriteRenderer>(Sprite::Create(PieceArt::Ball, 100, 300));
    GameObject* aim = GameObject::Create("Aim");
    auto* line = aim->AddComponent<LineRenderer>();
    // Starts at the ball's centre; the bounce segment below starts where this line ends, so moving
    // one means moving the other.
    line->SetPositions({{0.5f, -6.6f, 0}, {-2.6f, 1.0f, 0}});
    line->sprite = Sprite::Create(Shape::Circle);
    // Repeats the circle along the line rather than stretching one over it: about 8.2 units at
    // 0.32 a tile makes some 25 dots.
    line->textureMode = LineRenderer::TextureMode::Tile;
    line->SetWidth(0.13f);
    line->tileLength = 0.32f;
    line->SetColor(Color(1, 1, 1, 0.8f));
    GameObject* bounce = GameObject::Create("Bounce");
    auto* seg = bounce->AddComponent<LineRenderer>();
    seg->SetPositions({{-2.6f, 1.0f, 0}, {-4.4f, 2.2f, 0}});
    seg->SetWidth(0.05f);
    seg->startColor = Color(1, 1, 1, 0.7f);
    // Same colour with alpha 0, so the bounce fades out along its length.
    seg->endColor = Color(1, 1, 1, 0);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -6.95f, 0});
    auto* fl =
        floor->AddComponent<SpriteRenderer>(Sprite::Create(Shape::Pill, 100, 250), Color::Hex(0x262b44));
    // Sliced keeps the pill's round ends in shape while the middle stretches to 10 units.
    fl->drawMode = SpriteRenderer::DrawMode::Sliced;
    fl->size = {10, 0.4f};

    // Top bar: level, score, pause.
    auto* bar = Box("TopBar", root(), {}, {0, 170}, Color::Hex(0x20253a));
    // Anchored to both top corners, so the width of 0 is added to the full screen width, and -85,
    // half the height, puts the top edge on the screen's edge.
    bar->rectTransform()->Place({0, 1}, {1, 1}, {0, -85}, {0, 170});
    Label(bar->transform(), "Level 12", 56, {0, 10})->fontStyle = FontStyle::Bold;
    auto* score = Label(bar->transform(), "Score 1,240", 38, {0, -45});
    score->color = Color::Hex(0xaab2d5);
    auto* pause = MakeButton("Pause", bar->transform(), {0, 0}, {110, 110});
    pause->GetComponent<engine::ui::Image>()->sprite = Sprite::Create(Shape::Circle, 200);
    pause->GetComponent<engine::ui::Image>()->color = Color::Hex(0x343a5c);
    pause->GetComponent<RectTransform>()->Place({1, 0.5f}, {1, 0.5f}, {-90, 0}, {110, 110});
    auto* icon = Box("Icon", pause->transform(), {}, {70, 70});
    icon->sprite = Sprite::Create(GameShapes::IconPause, 200);
    // The icon covers the middle of the button and would otherwise take the pointer hits meant for
    // it.
    icon->raycastTarget = false;

    // Aiming slider along the bottom.
    auto* track = Box("Slider", root(), {0, 0}, {800, 40}, Color::Hex(0x2c3250));
    track->sprite = Sprite::Create(Shape::Pill, 100);
    track->type = engine::ui::Image::Type::Sliced;
    // Replaces the centred placement given to Box: now 90 units, or 45 pixels, above the bottom
    // edge.
    track->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 90}, {800, 40});
    auto* slider = track->gameObject()->AddComponent<engine::ui::Slider>();
    auto* fillArea = RectTransform::Create("Fill Area", track->transform());
    fillArea->Stretch();
    auto* fill = Box("Fill", fillArea->transform(), {}, {0, 0}, Color::Hex(0x54a0ff));
    fill->sprite = track->sprite;
    fill->type = engine::ui::Image::Type::Sliced;
    fill->rectTransform()->Stretch();
    auto* handleArea = RectTransform::Create("Handle Area", track->transform());
    handleArea->Stretch();
    auto* handle = Box("Handle", handleArea->transform(), {}, {80, 40});
    handle->sprite = Sprite::Create(Shape::Circle, 200);
    // Both parts are handed over before SetValue, so the slider has them to place when the value
    // arrives.
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->SetValue(0.62f);

    // A panel with a countdown ring and two buttons.
    auto* panel = Box("Panel", root(), {0, -330}, {820, 560}, Color::Hex(0xfdfdff));
    panel->sprite = Sprite::Create(Shape::Panel, 300);
    panel->type = engine::ui::Image::Type::Sliced;
    auto* title = Label(panel->transform(), "Continue?", 64, {0, 190});
    title->color = Color::Hex(0x2a2f4a);
    title->fontStyle = FontStyle::Bold;
    auto* ringBack = Box("RingBack", panel->transform(), {-250, 30}, {170, 170}, Color::Hex(0xe3e6f3));
    ringBack->sprite = Sprite::Create(Shape::Circle, 200);
    auto* ring = Box("Ring", panel->transform(), {-250, 30}, {170, 170}, Color::Hex(0xff5e7e));
    // The same circle at the same place and size as the grey one, and a later sibling, so the 0.7
    // sector covers it exactly and the rest shows through as the spent part.
    ring->sprite = ringBack->sprite;
    ring->type = engine::ui::Image::Type::Filled;
    ring->fillAmount = 0.7f;
    auto* secs = Label(panel->transform(), "7", 72, {-250, 30}, {170, 170});
    secs->fontStyle = FontStyle::Bold;
    auto* note = Label(panel->transform(), "Push the board back three rows and keep playing.", 36, {110, 30},
                       {440, 170});
    note->color = Color::Hex(0x5a6080);
    note->alignment = TextAnchor::MiddleLeft;
    auto* pay = MakeButton("Pay", panel->transform(), {-190, -180}, {340, 130});
    pay->GetComponent<engine::ui::Image>()->sprite = Sprite::Create(GameShapes::Button, 300);
    pay->GetComponent<engine::ui::Image>()->type = engine::ui::Image::Type::Sliced;
    pay->GetComponent<engine::ui::Image>()->color = Color::Hex(0x1dd1a1);
    Label(pay->transform(), "Pay 5", 48, {0, 6}, {340, 130})->fontStyle = FontStyle::Bold;
    auto* watch = MakeButton("Watch", panel->transform(), {190, -180}, {340, 130});
    watch->GetComponent<engine::ui::Image>()->sprite = Sprite::Create(GameShapes::Button, 300);
    watch->GetComponent<engine::ui::Image>()->type = engine::ui::Image::Type::Sliced;
    watch->GetComponent<engine::ui::Image>()->color = Color::Hex(0xff9f43);
    // One button is left usable and the other not, so the picture holds both states.
    watch->interactable = false;
    Label(watch->transform(), "Watch", 48, {0, 6}, {340, 130})->fontStyle = FontStyle::Bold;
  }

  // Reads four bytes in red, green, blue, alpha order. Row 0 is the top of the picture; x and y
  // are not checked here, so callers must stay inside it.
  static Color32 At(const Image& img, int x, int y) {
    const uint8_t* p = img.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(ScreenshotTest, WritesAPortraitPngOfTheScene) {
  BuildDemo();
  Frames(2);
  const std::string file = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(RenderSystem::SaveScreenshot(file, error)) << error;
  // TearDown deletes the folder, so this variable names a place to keep a copy for looking at;
  // unset, nothing is copied.
  if (const char* keep = std::getenv("BRICKSHOT_KEEP_SHOT"))
    std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
  // The checks read the file back, so they cover writing and loading the PNG as well as drawing.
  Image png;
  ASSERT_TRUE(ImageFile::Load(file, png, error)) << error;
  EXPECT_EQ(png.width, 540);
  EXPECT_EQ(png.height, 960);

  // The background, a block's face beside its number, the white panel, the slider's fill.
  const Vector3 bg = camera->WorldToScreenPoint({4.8f, -3.5f, 0});
  EXPECT_EQ(At(png, int(bg.x), 960 - int(bg.y)), (Color32{0x16, 0x1a, 0x2b, 255}));
  const Vector3 block = camera->WorldToScreenPoint({-3 + 0.3f, 5.5f + 0.3f, 0});  // row 0, column 1
  const Color32 face = At(png, int(block.x), 960 - int(block.y)), want = kBlockColors[1].ToColor32();
  // Each channel may be off by up to 24 here, while the background and the panel must match
  // exactly.
  for (auto [got, expect] : {std::pair{face.r, want.r}, {face.g, want.g}, {face.b, want.b}})
    EXPECT_NEAR(got, expect, 24) << "the block's tinted face";
  // 220 pixels above the bottom is 190 canvas units below the panel's centre, in the 40 unit gap
  // between the Pay and Watch buttons. Widening or moving either button can put it under this
  // point.
  EXPECT_EQ(At(png, 270, 960 - 20 - 200), (Color32{0xfd, 0xfd, 0xff, 255}))
      << "the panel's face, below its title";
}

TEST_F(ScreenshotTest, FollowsTheScreenSize) {
  // Another shape of screen, set before the scene is built; the capture must take its size from
  // it.
  Screen::SetSize(300, 650);
  BuildDemo();
  Image img;
  std::string error;
  ASSERT_TRUE(RenderSystem::Capture(img, error)) << error;
  EXPECT_EQ(img.width, 300);
  EXPECT_EQ(img.height, 650);
  // The parent folders do not exist, so the save has to fail with a message instead of creating
  // them.
  EXPECT_FALSE(RenderSystem::SaveScreenshot((dir / "no" / "such" / "dir.png").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A thin sliced pill (a path on the level map on a small landscape screen) keeps its middle: the
// stretch between its caps comes from a texel or two of a small picture, never from nothing.
TEST_F(ScreenshotTest, AThinSlicedPillIsDrawnAlongItsWholeLength) {
  const Color bar = Color::Hex(0xffcc00);
  // In canvas units, so the thinnest bar is only 2 pixels high.
  for (float thickness : {4.f, 6.f, 10.f, 16.f, 40.f}) {
    SCOPED_TRACE(thickness);
    auto* pill = Box("Path", root(), {0, 0}, {600, thickness}, bar);
    pill->sprite = Sprite::Create(Shape::Pill, 256, 100);
    pill->type = engine::ui::Image::Type::Sliced;
    Image img;
    std::string error;
    ASSERT_TRUE(RenderSystem::Capture(img, error)) << error;
    // The canvas is half the screen's size: the bar spans 300 pixels about the middle.
    for (int x : {170, 220, 270, 320, 370}) {
      // The columns stay at least 50 pixels inside the bar's ends at 120 and 420, so they test the
      // stretched middle and not the caps.
      const Color32 c = At(img, x, img.height / 2);
      // The limits are about half of the bar's red 0xff and green 0xcc: a faint trace over the
      // dark background does not pass.
      EXPECT_GT(c.r, 0x80) << "nothing drawn at x " << x;
      EXPECT_GT(c.g, 0x60) << "nothing drawn at x " << x;
    }
    // Removed at once, so that the next bar is not drawn over this one, which could hide a gap in
    // it.
    DestroyImmediate(pill->gameObject());
  }
}

TEST_F(ScreenshotTest, AMissingFontLeavesTheTextOutAndSaysSo) {
  const std::string regular = Settings::GetString("fontPath"), bold = Settings::GetString("fontPathBold");
  Settings::SetString("fontPath", "/no/such/font.ttf");
  Settings::SetString("fontPathBold", "/no/such/bold.ttf");
  // Drops fonts already loaded, so the next text has to open the bad paths.
  TextRasterizer::Shutdown();
  Label(root(), "Hello", 60)->fontStyle = FontStyle::Bold;
  Image img;
  std::string error;
  // An EXPECT, not an ASSERT: a failure must still reach the lines that put the font settings
  // back.
  EXPECT_TRUE(RenderSystem::Capture(img, error)) << error;
  EXPECT_TRUE(Log::Contains("Text: cannot open the font /no/such/font.ttf"));
  Settings::SetString("fontPath", regular);
  Settings::SetString("fontPathBold", bold);
  // Makes later tests load the real fonts again.
  TextRasterizer::Shutdown();
}

}  // namespace
