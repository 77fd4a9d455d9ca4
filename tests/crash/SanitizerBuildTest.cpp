// The undefined-behaviour build checks what it must: a decimal number too
// large for the whole number it is turned into (a touch held for 1e12 seconds
// turned into frames, once) stops the program there, in every compiler's
// build, rather than going on with whatever value the machine produced.

#include <gtest/gtest.h>

#include <cstdio>

namespace {

[[maybe_unused]] int ToWholeFrames(double seconds) {
  volatile double frames = seconds * 60;  // not folded away at compile time
  return int(frames);
}

TEST(SanitizerBuild, AFloatTooLargeForItsWholeNumberIsCaught) {
#ifndef TRUCK_UNDEFINED_CHECKS
  GTEST_SKIP() << "a build without the undefined-behaviour checks";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EQ(ToWholeFrames(2), 120);
  EXPECT_DEATH(std::printf("%d\n", ToWholeFrames(1e12)), "outside the range of representable values");
#endif
}

}  // namespace
