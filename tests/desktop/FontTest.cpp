// The font bakes its sizes as they are needed, so the first frame waits only
// for the sizes it shows; whatever the order, every size fits the atlas.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <array>

#include "desktop/ui/Font.h"

namespace {

// The sizes texts use, largest first: the order that packs the atlas worst.
constexpr std::array<float, 7> kLargestFirst{120, 80, 56, 40, 28, 20, 14};

TEST(Font, ASizeIsBakedWhenATextFirstNeedsItAndTheRestOneAtATime) {
  desktop::Font font;
  ASSERT_TRUE(font.Read());
  EXPECT_EQ(font.bakedSizes(), 0) << "reading the font bakes nothing yet";
  EXPECT_GT(font.Measure("Play", 28), 0);
  EXPECT_EQ(font.bakedSizes(), 1);
  EXPECT_GT(font.Measure("Play", 27.8f), 0) << "a size within 2 % is drawn from the baked one";
  EXPECT_EQ(font.bakedSizes(), 1);
  for (int baked = 2; baked <= 7; ++baked) {
    EXPECT_TRUE(font.BakeNext());
    EXPECT_EQ(font.bakedSizes(), baked);
  }
  EXPECT_FALSE(font.BakeNext()) << "every size is baked";
}

TEST(Font, EverySizeFitsTheAtlasWhicheverOrderTheyAreBakedIn) {
  desktop::Font font;
  ASSERT_TRUE(font.Read());
  float previous = 1e9f;
  for (float size : kLargestFirst) {
    float width = font.Measure("Wg", size);
    // A glyph the packer had no room for has no advance at all.
    EXPECT_GT(width, size * 0.9f) << size << " px";
    EXPECT_LT(width, previous) << size << " px is narrower than the size above it";
    previous = width;
  }
  EXPECT_EQ(font.bakedSizes(), 7);
}

}  // namespace

#endif
