// The loading/unloading indicator's one choice, and the trailer hitch point's
// swap of truck and trailer for the cargo truck behind the fade screen.

#include <gtest/gtest.h>

#include <ostream>

#include "VillageFixture.h"
#include "objectives/PickupTrailerPoint.h"
#include "progress/SessionFlags.h"

using village_test::VillageWorld;

namespace {

// --- loading / unloading indicator ---------------------------------------------------

struct IndicatorCase {
  // Takes precedence: when both flags are set, the loading sign is chosen.
  bool loading;    // GoodsPickup.Pickupbool
  bool unloading;  // DropPassengers_CT.dropboolcheck
  // The state of both signs before the choice, written into the scene text. It matters most when
  // neither flag is set, because the signs then keep it.
  bool loadingShownBefore, unloadingShownBefore;
  bool loadingShown, unloadingShown;
  friend std::ostream& operator<<(std::ostream& os, const IndicatorCase& c) {
    return os << "Pickupbool " << c.loading << ", dropboolcheck " << c.unloading;
  }
};

class Indicator : public ::testing::TestWithParam<IndicatorCase> {};

// Both flags are set before the load and read at the first frame. What happens to them afterwards
// must not change the signs.
TEST_P(Indicator, ChoosesOnceAtItsFirstFrame) {
  const IndicatorCase c = GetParam();
  VillageWorld v;
  v.t.flags().goodsPickup.Pickupbool = c.loading;
  v.t.flags().dropPassengers.dropboolcheck = c.unloading;
  // The starting states are spliced into the scene text, so the signs are already shown or hidden
  // before the indicator runs.
  v.Load(std::string(R"(
    { "name": "LoadingSign", "active": )") + (c.loadingShownBefore ? "true" : "false") + R"( },
    { "name": "UnloadingSign", "active": )" + (c.unloadingShownBefore ? "true" : "false") + R"( },
    { "name": "Indicator", "components": [
        { "type": "LoadingUnloadingScript", "Loading": "LoadingSign", "Unloading": "UnloadingSign" } ] })");
  v.t.Frames(1);
  EXPECT_EQ(v.Active("LoadingSign"), c.loadingShown);
  EXPECT_EQ(v.Active("UnloadingSign"), c.unloadingShown);

  // Every flag is inverted, so a second decision would give a different picture in most rows.
  v.t.flags().goodsPickup.Pickupbool = !c.loading;
  v.t.flags().dropPassengers.dropboolcheck = !c.unloading;
  // Switching the object off and on checks that the choice belongs to the first start and is not
  // repeated on each activation.
  v.t.Object("Indicator").SetActive(false);
  v.t.Object("Indicator").SetActive(true);
  v.t.Frames(2);
  EXPECT_EQ(v.Active("LoadingSign"), c.loadingShown) << "decided once";
  EXPECT_EQ(v.Active("UnloadingSign"), c.unloadingShown) << "decided once";
}

// Where a flag is set, the signs start opposite to the expected result, so doing nothing would
// fail. With both flags clear, two different starting states show that neither sign is touched.
INSTANTIATE_TEST_SUITE_P(Flags, Indicator,
                         ::testing::Values(IndicatorCase{true, false, false, true, true, false},
                                           IndicatorCase{true, true, false, true, true, false},  // loading wins
                                           IndicatorCase{false, true, true, false, false, true},
                                           IndicatorCase{false, false, true, false, true, false},  // left alone
                                           IndicatorCase{false, false, false, true, false, true}));

// --- trailer hitch point ----------------------------------------------------------------

// The truck drives along +z into the hitch volume; the cargo truck appears inside
// that volume, so a point that stayed open would take it for a second entry.
const char* kHitch = R"(
  { "name": "Truck", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000, "linearDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 2, 4] } ] },
  { "name": "Trailer", "position": [0, 0, 20] },
  { "name": "CargoTruck", "tag": "Player", "active": false, "position": [40, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 4000 }, { "type": "BoxCollider", "size": [2, 2, 10] } ] },
  { "name": "Fade", "active": false },
  { "name": "NextPoint", "active": false },
  { "name": "HitchPlace", "position": [0, 0, 12], "rotation": [0, 30, 0] },
  { "name": "Hitch", "position": [0, 0, 12],
    "components": [ { "type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true },
                    { "type": "PickupTrailerPoint", "CargoTruck": "CargoTruck", "Trailer": "Trailer",
                      "Nextpoint": "NextPoint", "Fade": "Fade", "cargotruckPsition": "HitchPlace" } ] },
  { "name": "Cone", "position": [0, 0, 12], "components": [ { "type": "BoxCollider" } ] })";

TEST(Hitch, SwapsTruckAndTrailerForTheCargoTruckBehindTheFade) {
  VillageWorld v;
  v.Load(kHitch);
  // The cone stands in the middle of the volume from the start, so this frame gives the point its
  // chance to react to the wrong object.
  v.t.Frames(1);
  EXPECT_TRUE(v.Active("Hitch")) << "the cone inside the volume is not the truck";
  // The volume begins at z = 9 and the truck's front is 2 units ahead of its centre, so contact
  // comes near z = 7, after about 0.7 s or 42 frames. The guard of 120 frames leaves ample room.
  v.t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, 10});
  int guard = 0;
  while (!v.Active("Fade") && guard++ < 120) v.t.Frames(1);
  ASSERT_TRUE(v.Active("Fade")) << "the truck never reached the hitch";
  // The fade comes on with the entry, without the one-second wait of the cargo points, so the
  // frame that first shows it serves as the starting point.
  const int64_t entry = v.frame();
  EXPECT_TRUE(v.Kinematic("Truck"));
  EXPECT_FALSE(v.t.Get<engine::BoxCollider>("Hitch").enabled());

  // 72 frames are 1.2 s. Truck, trailer and cargo truck change in the same frame, so there is no
  // moment with both trucks or with neither.
  v.ExpectAt(entry + 72, {{"trailer hidden", [&] { return !v.Active("Trailer"); }},
                          {"truck hidden", [&] { return !v.Active("Truck"); }},
                          {"cargo truck shown", [&] { return v.Active("CargoTruck"); }}});
  // The cargo truck was parked at x = 40, so x = 0 and z = 12 with a 30 degree turn can only come
  // from HitchPlace.
  engine::Vec3 at = v.t.Object("CargoTruck").transform().position();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.z, 12, 1e-4);
  EXPECT_NEAR(v.t.Object("CargoTruck").transform().eulerAngles().y, 30, 1e-3);

  // A second wait of 1.2 s, 144 frames in total. The point hides its own object in the same frame
  // as it shows the next objective.
  v.ExpectAt(entry + 144, {{"fade gone", [&] { return !v.Active("Fade"); }},
                           {"next objective", [&] { return v.Active("NextPoint"); }},
                           {"point gone", [&] { return !v.Active("Hitch"); }}});
  // One more second, to see that nothing freezes the new truck or brings the old one back once the
  // sequence is over.
  v.t.Frames(60);
  EXPECT_FALSE(v.Kinematic("CargoTruck")) << "the cargo truck drives on";
  EXPECT_FALSE(v.Active("Truck"));
  EXPECT_TRUE(v.Kinematic("Truck"));
}

// Checks every single frame, where the test above looks at chosen ones, so even a one-frame gap in
// the fade is caught.
TEST(Hitch, TheFadeCoversEveryFrameFromTheEntryToTheEndOfTheSwap) {
  VillageWorld v;
  v.Load(kHitch);
  v.t.Frames(1);
  v.Enter("Hitch", "Truck");
  const int64_t entry = v.frame();
  // -1 stands for not yet swapped. The first frame that shows the cargo truck replaces it, and
  // later frames leave it alone.
  int64_t swapped = -1;
  // The last pass steps to frame 143, the final one that must be covered. The single frame after
  // the loop is 144, where the fade has to be gone.
  while (v.frame() < entry + 143) {
    v.t.Frames(1);
    ASSERT_TRUE(v.Active("Fade")) << "frame " << v.frame() - entry << " after the entry";
    if (swapped < 0 && v.Active("CargoTruck")) swapped = v.frame() - entry;
  }
  EXPECT_EQ(swapped, 72);
  v.t.Frames(1);
  EXPECT_FALSE(v.Active("Fade"));
}

TEST(Hitch, IgnoresAnythingButThePlayersTruck) {
  VillageWorld v;
  v.Load(kHitch);
  v.t.Frames(1);
  v.Enter("Hitch", "Cone");
  // 3 s outlasts the 2.4 s sequence, so the trailer would have vanished by now if the cone had set
  // it off.
  v.t.Seconds(3);
  EXPECT_FALSE(v.Active("Fade"));
  EXPECT_TRUE(v.Active("Trailer"));
  EXPECT_TRUE(v.t.Get<engine::BoxCollider>("Hitch").enabled());
}

}  // namespace
