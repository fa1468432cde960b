// Pictures painted on first use: the size is known at once, the pixels only when asked for.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

Image Filled(int w, int h, uint8_t value) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w * h * 4), value);
  return img;
}

TEST(TextureTest, APictureMadeOnFirstUseIsPaintedOnceWhenItsPixelsAreFirstRead) {
  int painted = 0;
  auto t = Texture::Create(8, 4, [&] {
    ++painted;
    return Filled(8, 4, 200);
  });
  EXPECT_EQ(t->width(), 8);
  EXPECT_EQ(t->height(), 4);
  EXPECT_FALSE(t->made());
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(t->image().rgba[5], 200);
  EXPECT_EQ(t->image().rgba.size(), 8u * 4 * 4);
  EXPECT_TRUE(t->made());
  EXPECT_EQ(painted, 1);
  // One already painted is made from the start.
  EXPECT_TRUE(Texture::Create(Filled(2, 2, 1))->made());
}

TEST(TextureTest, APictureThatBreaksItsPromisedSizeStaysBlankAtThatSize) {
  Log::SetEcho(false);
  Log::Clear();
  auto t = Texture::Create(6, 6, [] { return Filled(3, 3, 255); });
  const Image& img = t->image();
  EXPECT_EQ(img.width, 6);
  EXPECT_EQ(img.height, 6);
  ASSERT_EQ(img.rgba.size(), 6u * 6 * 4);
  EXPECT_EQ(img.rgba[0], 0);
  EXPECT_TRUE(Log::Contains("promised at 6 x 6 came out at 3 x 3"));
}

}  // namespace
}  // namespace engine
