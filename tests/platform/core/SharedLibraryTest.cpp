/*
 * Opens shared libraries by name and looks up functions in them, both where that works and where
 * it must fail. A library has to be open before Find can succeed, and a failed call returns false
 * instead of throwing.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "core/SharedLibrary.h"

using engine::SharedLibrary;

namespace {
// The one library every build of the game links: SDL itself, opened again by its name.
constexpr const char* kSdl = "libSDL2-2.0.so.0";
}  // namespace

TEST(SharedLibrary, FindsTheFunctionsOfAnOpenedLibrary) {
  SharedLibrary lib;
  std::string error;
  ASSERT_TRUE(lib.Open(kSdl, error)) << error;
  // Taking the type from SDL's own declaration gives the call through this pointer the right
  // signature.
  decltype(&SDL_GetRevision) revision = nullptr;
  ASSERT_TRUE(lib.Find(revision, "SDL_GetRevision", error)) << error;
  EXPECT_STREQ(revision(), SDL_GetRevision()) << "the same library the game links";
}

TEST(SharedLibrary, NamesWhatIsMissing) {
  std::string error;
  SharedLibrary absent;
  EXPECT_FALSE(absent.Open("libbrickshot-no-such-library.so.9", error));
  EXPECT_NE(error.find("libbrickshot-no-such-library.so.9"), std::string::npos) << error;
  void (*fn)() = nullptr;
  EXPECT_FALSE(absent.Find(fn, "SDL_Init", error)) << "nothing is found in a library that did not open";

  SharedLibrary sdl;
  ASSERT_TRUE(sdl.Open(kSdl, error)) << error;
  EXPECT_FALSE(sdl.Find(fn, "SDL_NoSuchCall", error));
  // fn was null before the lookup, so a failed Find must not write an address into it.
  EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(error, std::string(kSdl) + " has no SDL_NoSuchCall (too old a version?)");
}
