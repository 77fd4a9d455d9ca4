// The font bakes its sizes as they are needed, so the first frame waits only
// for the sizes it shows; whatever the order, every size fits the atlas.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <array>

#include "desktop/ui/Font.h"

namespace {

// Orders in which texts may first need the sizes: the one that packs the
// atlas worst (of all 5040), largest first and smallest first.
constexpr std::array<std::array<float, 7>, 3> kOrders{{
    {14, 20, 28, 40, 80, 56, 120},
    {120, 80, 56, 40, 28, 20, 14},
    {14, 20, 28, 40, 56, 80, 120},
}};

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
  for (const auto& order : kOrders) {
    desktop::Font font;
    ASSERT_TRUE(font.Read());
    for (float size : order)
      // A glyph the packer had no room for has no advance at all; the last
      // of a size (y with diaeresis) are the ones that would find none.
      for (const char* glyph : {"W", "g", "\xc3\xbf"})
        EXPECT_GT(font.Measure(glyph, size), size * 0.4f)
            << glyph << " at " << size << " px, baked after " << font.bakedSizes() - 1 << " other sizes";
    EXPECT_EQ(font.bakedSizes(), 7);
  }
}

}  // namespace

#endif
