// The window's services: the seed given on the command line is the one
// played, whatever its value, and a game without one is a new game.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "desktop/DesktopServices.h"
#include "app/StandInServices.h"
#include "support/ScratchDir.h"

namespace {

// Advances the source by eight draws, so two sources compare equal only if both start fresh; the
// wide range makes eight chance matches between different seeds practically impossible.
std::vector<int> Draws(engine::RandomSource& random) {
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 1 << 30));
  return draws;
}

// Runs the real parser, with a program name as argv[0] and the data directory inside the scratch
// one. Arguments that yield no options throw the parser's own error text, which fails the test.
app::Options Parsed(std::vector<std::string> args, const testsupport::ScratchDir& dir) {
  args.insert(args.begin(), "truckgame");
  args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
  // Borrows pointers into the strings of `args`, so it is filled only after the last insert, which
  // could move them.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  app::ParsedCommandLine parsed = app::ParseCommandLine(int(argv.size()), argv.data(), out, err);
  if (!parsed.options) throw std::runtime_error(err.str());
  return *parsed.options;
}

TEST(DesktopServices, TheSeedGivenIsTheSeedPlayedEvenTheDefaultOne) {
  testsupport::ScratchDir dir;
  // Both ends of the 64-bit range: 0 must not be taken for "no seed", and 2^64 - 1 must survive
  // the trip through text.
  for (uint64_t seed : {0ull, 1ull, 2ull, 18446744073709551615ull}) {
    engine::Services services = desktop::MakeDesktopServices(Parsed({"--seed", std::to_string(seed)}, dir));
    engine::SeededRandom expected(seed);
    EXPECT_EQ(Draws(*services.random), Draws(expected)) << "--seed " << seed;
  }
}

TEST(DesktopServices, WithoutASeedEachGameIsANewOne) {
  testsupport::ScratchDir dir;
  app::Options options = Parsed({}, dir);
  EXPECT_FALSE(options.seed.has_value());
  engine::Services services = desktop::MakeDesktopServices(options);
  // The fixed seed whose draws an unseeded window game must not repeat.
  engine::SeededRandom scripted(app::kUnseededScriptSeed);
  EXPECT_NE(Draws(*services.random), Draws(scripted));
}

}  // namespace

#endif
