// The game in a window under a virtual display: scripted runs that take
// screenshots of what the player sees, checked by pixel statistics and at
// places whose colour the scene fixes, and taps at a button's position on
// screen that reach that button.

#ifdef TRUCK_HAS_DESKTOP

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowTesting.h"
#include "platform/core/GameObject.h"
#include "platform/engine/MeshRenderer.h"

#include <algorithm>
#include <set>

namespace window_tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok()) << display.why();
  }
  // Plays `script` on `scenes`; the run must pass. Returns the final picture.
  // Ads never fill unless asked for: a full-screen ad would cover the screen
  // under test.
  Png Play(const std::string& script, const fs::path& scenes = kGameScenes,
           std::vector<std::string> extra = {"--fill-a", "0", "--fill-b", "0"}) {
    fs::path shot = dir.path() / "last.png";
    extra.insert(extra.end(), {"--screenshot", shot.string()});
    Outcome run = PlayInWindow(script, scenes, dir, extra);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    auto png = Png::Load(shot);
    if (!png) ADD_FAILURE() << "no screenshot; " << run.err;
    return png ? *png : Png{};
  }
  std::optional<Png> Shot(const std::string& name) { return Png::Load(dir.path() / name); }
  std::string ShotPath(const std::string& name) { return (dir.path() / name).string(); }

  VirtualDisplay display;
  ScratchDir dir;
};

// The colour an element shows: its own, give or take the shading of the face.
void ExpectColourAt(const Png& png, engine::Vec2 at, engine::Color expected, const std::string& what,
                    int tolerance = 60) {
  Rgb seen = png.Mean(int(at.x), int(at.y));
  EXPECT_LE(seen.DistanceTo(Rgb::Of(expected)), tolerance)
      << what << " at (" << at.x << ", " << at.y << "): " << seen << ", expected about " << Rgb::Of(expected);
}

TEST_F(WindowTest, TheMenuShowsItsPanelButtonsAndTextWhereTheSceneSaysAndATapThereOpensTheModes) {
  SceneLayout menu(kGameScenes, "menu");
  engine::Vec2 play = menu.WindowPoint("Canvas/MainMenu/PlayButton");
  engine::Vec2 mode3 = menu.WindowPoint("Canvas/ModeSelection/Mode3Button");
  Png modes = Play("until scene 1 timeout 10\nframes 10\nscreenshot " + ShotPath("menu.png") +
                   "\ntouch " + std::to_string(play.x) + " " + std::to_string(play.y) +
                   "\nframes 2\nexpect active MainMenu_Manager.ModeSelection\nexpect inactive MainMenu_Manager.MainMenu\n");
  auto shot = Shot("menu.png");
  ASSERT_TRUE(shot);
  const Png& main = *shot;
  EXPECT_EQ(main.width(), 1280);
  EXPECT_EQ(main.height(), 720);
  // The panel's own colour fills most of the screen; there is much besides it.
  engine::Color panel = menu.ImageColour("Canvas/MainMenu");
  EXPECT_GT(main.ShareNear(Rgb::Of(panel), 12), 0.4) << "the main panel's colour";
  EXPECT_GT(main.DistinctColours(), 60) << "buttons, shading and anti-aliased text";
  ExpectColourAt(main, {120, 360}, panel, "the panel, beside everything");
  // Just below the top edge of the button: its face, clear of its label.
  engine::CanvasRect button = menu.CanvasRectOf("Canvas/MainMenu/PlayButton");
  ExpectColourAt(main, {play.x - button.size.x * 0.35f, play.y - button.size.y * 0.3f},
                 menu.ImageColour("Canvas/MainMenu/PlayButton"), "the play button's face", 80);
  // The title is white text on the panel.
  engine::CanvasRect title = menu.CanvasRectOf("Canvas/MainMenu/MainTitle");
  int white = 0;
  for (int x = int(title.center.x - title.size.x / 2); x < int(title.center.x + title.size.x / 2); ++x)
    if (main.At(x, int(720 - title.center.y)).DistanceTo({255, 255, 255}) < 60) ++white;
  EXPECT_GT(white, 30) << "the title's letters";

  engine::CanvasRect mode3Rect = menu.CanvasRectOf("Canvas/ModeSelection/Mode3Button");
  ExpectColourAt(modes, {mode3.x - mode3Rect.size.x * 0.38f, mode3.y - mode3Rect.size.y * 0.3f},
                 menu.ImageColour("Canvas/ModeSelection/Mode3Button"), "a mode button after the tap", 90);
}

TEST_F(WindowTest, AWindowOfAnotherShapeIsFilledWithoutBarsAndTapsStillFindTheirButton) {
  const struct {
    const char* shape;
    int width, height;
  } shapes[] = {{"4:3", 1024, 768}, {"21:9", 1680, 720}};
  for (const auto& shape : shapes) {
    const engine::CanvasScreen screen = engine::CanvasScreen::Fit(float(shape.width), float(shape.height));
    SceneLayout menu(kGameScenes, "menu", screen);
    // Canvas units from the top-left, then window pixels.
    const float pixels = float(shape.width) / screen.size().x;
    const engine::Vec2 play = menu.WindowPoint("Canvas/MainMenu/PlayButton") * pixels;
    const engine::Vec2 back = menu.WindowPoint("Canvas/ModeSelection/ModeBack") * pixels;
    Play("window " + std::to_string(shape.width) + " " + std::to_string(shape.height) +
         "\nuntil scene 1 timeout 10\nframes 10\nscreenshot " + ShotPath("filled.png") + "\ntouch " +
         std::to_string(play.x) + " " + std::to_string(play.y) +
         "\nframes 2\nexpect active MainMenu_Manager.ModeSelection\ntouch " + std::to_string(back.x) + " " +
         std::to_string(back.y) + "\nframes 2\nexpect active MainMenu_Manager.MainMenu\n");
    auto filled = Shot("filled.png");
    ASSERT_TRUE(filled) << shape.shape;
    EXPECT_EQ(filled->width(), shape.width);
    EXPECT_EQ(filled->height(), shape.height);
    // The panel's colour reaches every edge of the window: no bars.
    const Rgb panel = Rgb::Of(menu.ImageColour("Canvas/MainMenu"));
    const int w = shape.width, h = shape.height;
    const struct {
      const char* where;
      int x, y;
    } edges[] = {{"top", w / 2 + 40, 4}, {"bottom", w / 3, h - 4}, {"left", 4, h / 2}, {"right", w - 4, h * 2 / 3}};
    for (const auto& e : edges)
      EXPECT_LE(filled->Mean(e.x, e.y, 2).DistanceTo(panel), 12)
          << shape.shape << ", " << e.where << " edge: " << filled->Mean(e.x, e.y, 2);
  }
}

TEST_F(WindowTest, F11FromASmallWindowShowsTheWholePictureOnTheWholeScreenAtOnceAndBack) {
  SceneLayout menu(kGameScenes, "menu");
  const Rgb panel = Rgb::Of(menu.ImageColour("Canvas/MainMenu"));
  Play("window 640 360\nuntil scene 1 timeout 10\nframes 5\nkey F11\nframes 2\nscreenshot " + ShotPath("full.png") +
       "\nkey F11\nframes 2\nscreenshot " + ShotPath("back.png") + "\n");
  auto full = Shot("full.png"), back = Shot("back.png");
  ASSERT_TRUE(full && back);
  EXPECT_EQ(full->width(), 1280);
  EXPECT_EQ(full->height(), 720);
  EXPECT_EQ(back->width(), 640) << "back to the window it was";
  EXPECT_EQ(back->height(), 360);
  for (const Png* shot : {&*full, &*back}) {
    // The panel's colour beside the buttons in every corner of the picture:
    // the canvas fills the screen, not one corner of it.
    const int w = shot->width(), h = shot->height();
    const struct {
      const char* where;
      int x, y;
    } corners[] = {{"top left", w / 40, h / 3}, {"right", w - w / 40, h * 7 / 10},
                   {"bottom left", w / 40, h - h / 10}, {"bottom right", w - w / 100, h - h / 40}};
    for (const auto& c : corners)
      EXPECT_LE(shot->Mean(c.x, c.y, 2).DistanceTo(panel), 12)
          << w << "x" << h << ", " << c.where << ": " << shot->Mean(c.x, c.y, 2);
  }
}

TEST_F(WindowTest, TheGarageDrawsTheChosenTruckLitUnderItsCameraOnTheFloor) {
  SceneLayout menu(kGameScenes, "menu");
  // The cab below its windshield, in the truck's own frame.
  engine::GameObject& truck = menu.Object("Gerage/Park_Truck1");
  engine::Vec3 cabLocal = menu.Object("Gerage/Park_Truck1/Cab").transform().localPosition();
  engine::Vec2 at = menu.Project("Gerage/GarageCamera", truck.transform().TransformPoint(cabLocal - engine::Vec3{0, 0.55f, 0}));
  Png garage = Play("until scene 1 timeout 10\nframes 2\ntap OnPlaybtnclick\ntap Mode3_TruckParking\nframes 20\n");
  Rgb seen = garage.Mean(int(at.x), int(at.y), 4);
  EXPECT_GT(seen.r, seen.g + 50) << "the red cab, lit, at " << at.x << ", " << at.y << ": " << seen;
  EXPECT_GT(seen.r, seen.b + 50) << seen;
  EXPECT_GT(seen.r, 90) << "in the light, not in the shade: " << seen;
  // The wall behind, the floor in front: the 3D view fills the picture.
  EXPECT_GT(garage.DistinctColours(), 150);
  engine::Vec2 left = menu.WindowPoint("Canvas/TruckSelection/LeftArrow");
  EXPECT_GT(garage.Mean(int(left.x), int(left.y), 2).DistanceTo(seen), 60) << "the arrow button over the view";
}

// Roughly the hue of `c`: the same channel leads by a clear margin.
bool SameHue(Rgb seen, engine::Color c) {
  Rgb want = Rgb::Of(c);
  auto lead = [](Rgb x) { return x.r >= x.g && x.r >= x.b ? 0 : (x.g >= x.b ? 1 : 2); };
  int values[3] = {seen.r, seen.g, seen.b};
  std::sort(values, values + 3);
  return lead(seen) == lead(want) && values[2] - values[1] > 40;
}

TEST_F(WindowTest, TheVillageLevelShowsSkyGroundTheDriversTruckAndItsControls) {
  SceneLayout village(kGameScenes, "village");
  Png level = Play("until scene 1 timeout 10\nframes 1\ntap OnPlaybtnclick\ntap Mode1_TruckVillege\n"
                   "tap OnSelectTruck\ntap VillageLvlSelection 0\nuntil scene 5 timeout 10\nframes 1\n"
                   "tap OnOKbtnClick\nframes 30\n");
  // The sky: blue above, paler toward the horizon.
  Rgb high = level.Mean(640, 12, 6), low = level.Mean(640, 150, 6);
  EXPECT_GT(high.b, high.r + 40) << "blue sky " << high;
  EXPECT_GT(low.r + low.g + low.b, high.r + high.g + high.b) << "haze at the horizon " << low << " over " << high;
  // The truck the follow camera looks at stands in the middle of the picture.
  engine::Color cab = village.Object("Truck1/Cab").GetComponent<engine::MeshRenderer>()->color;
  int truck = 0;
  for (int y = 240; y < 520; y += 2)
    for (int x = 480; x < 800; x += 2) truck += SameHue(level.At(x, y), cab);
  EXPECT_GT(truck, 300) << "pixels of the cab's colour in the middle of the view";
  // The pedals of the driving controls, over the view where the scene puts them.
  engine::Vec2 gas = village.WindowPoint("Canvas/DrivingControls/Gas");
  EXPECT_TRUE(SameHue(level.Mean(int(gas.x), int(gas.y) - 60, 3), village.ImageColour("Canvas/DrivingControls/Gas")))
      << level.Mean(int(gas.x), int(gas.y) - 60, 3);
  EXPECT_GT(level.DistinctColours(), 300) << "a lit 3D scene, not flat colour";
}

TEST_F(WindowTest, ARewardedVideoCountsDownOverTheGameAndItsCloseButtonEndsItWatched) {
  // The close button of a full-screen ad: top right, 60 px in from each edge.
  Png after = Play("until scene 1 timeout 10\nwait 1\nscreenshot " + ShotPath("banner.png") +
                   "\ntap Get_Coins_By_Rewarded\nuntil ad showing timeout 5\nwait 1\nscreenshot " +
                   ShotPath("video.png") + "\nwait 5\nscreenshot " + ShotPath("reward.png") +
                   "\ntouch 1220 60\nuntil key Cash == 1000 timeout 3\n",
                   kGameScenes, {});
  auto banner = Shot("banner.png"), video = Shot("video.png"), reward = Shot("reward.png");
  ASSERT_TRUE(banner && video && reward);
  Rgb top = banner->Mean(900, 20, 4);
  EXPECT_GT(top.b, top.r + 80) << "the menu's top banner " << top;
  // The video: its progress bar fills toward the reward.
  const Rgb bar{250, 199, 51};
  double early = video->ShareNear(bar, 40), late = reward->ShareNear(bar, 40);
  EXPECT_GT(early, 0.001) << "the bar has begun";
  EXPECT_GT(late, early * 1.8) << "and has filled";
  EXPECT_GT(reward->ShareNear({56, 168, 77}, 40), 0.001) << "the green reward notice";
  (void)after;
}

TEST_F(WindowTest, LongToastsShowOneAtATimeAsABubbleAtTheBottomAndThenGo) {
  // Offline from the start, the ad mediator's set-up says so twice and the
  // free-coins button once: three long toasts of 3.5 s, one after another.
  Png gone = Play("network off\nuntil scene 1 timeout 10\nframes 2\ntap Get_Coins_By_Rewarded\n"
                  "expect toast \"Internet not Available. Please Connect to Internet\"\nwait 1\nscreenshot " +
                  ShotPath("first.png") + "\nwait 7\nscreenshot " + ShotPath("third.png") + "\nwait 3\n",
                  kGameScenes, {});
  auto first = Shot("first.png"), third = Shot("third.png");
  ASSERT_TRUE(first && third);
  const Rgb button = gone.Mean(445, 640, 2);  // SETTINGS, in the menu's bottom row
  for (const Png* toast : {&*first, &*third}) {
    // The bubble: dark grey across the middle, as near the bottom as it can
    // be without covering the bottom row of buttons (its top edge at 602
    // px): its lower edge about 12 px above them, white letters on it.
    Rgb bubble = toast->Mean(640, 582, 2);
    EXPECT_LE(bubble.DistanceTo({46, 46, 48}), 20) << "the bubble " << bubble;
    int white = 0;
    for (int x = 300; x < 980; ++x)
      for (int y = 530; y < 600; ++y) white += toast->At(x, y).DistanceTo({255, 255, 255}) < 90;
    EXPECT_GT(white, 200) << "its text";
    for (int x : {445, 675, 905, 1135})
      EXPECT_LE(toast->Mean(x, 608, 2).DistanceTo(gone.Mean(x, 608, 2)), 12) << "a button under the toast at x " << x;
  }
  EXPECT_GT(button.DistanceTo({46, 46, 48}), 60) << "the bottom row is where it was: " << button;
  Rgb after = gone.Mean(640, 582, 2);
  EXPECT_GT(after.DistanceTo({46, 46, 48}), 20) << "all gone after 3 x 3.5 s: " << after;
}

TEST_F(WindowTest, AParkingLevelShowsTheYardTheTruckAndTheBaysGoal) {
  SceneLayout parking(kGameScenes, "truck_parking");
  engine::Color yard = parking.Object("Env/Yard").GetComponent<engine::MeshRenderer>()->color;
  Png level = Play("until scene 1 timeout 10\nframes 1\ntap OnPlaybtnclick\ntap Mode3_TruckParking\n"
                   "tap OnSelectTruck\ntap TruckLvlparking 0\nuntil scene 2 timeout 10\nframes 90\n");
  EXPECT_GT(level.DistinctColours(), 150) << "a lit 3D scene";
  // The follow camera looks at the truck from behind: in the middle of the
  // view it covers much of the yard's asphalt.
  int truck = 0, samples = 0;
  for (int y = 300; y < 520; y += 2)
    for (int x = 560; x < 720; x += 2, ++samples) truck += level.At(x, y).DistanceTo(Rgb::Of(yard)) > 60;
  EXPECT_GT(truck, samples / 3) << "the player's truck in the middle of the view";
  Rgb sky = level.Mean(640, 120, 4);
  EXPECT_GT(sky.b, sky.r + 30) << "sky above the yard " << sky;
  // The bay's goal, painted yellow on the ground ahead (far, so small).
  int goal = 0;
  for (int y = 200; y < 420; ++y)
    for (int x = 300; x < 980; ++x) {
      Rgb c = level.At(x, y);
      goal += c.r > 150 && c.g > 140 && c.r - c.g < 60 && c.r - c.b > 70;  // yellow, not the orange cones
    }
  EXPECT_GT(goal, 10) << "the bay's goal painted on the ground";
}

// The HUD's camera button, pressed three times: the truck from behind, the
// yard from high above, the road ahead from the cab, and behind again.
TEST_F(WindowTest, TheCameraButtonShowsTheTruckFromBehindTheYardFromHighAboveAndTheRoadFromTheCab) {
  Png again = Play("until scene 1 timeout 10\nframes 1\ntap OnPlaybtnclick\ntap Mode3_TruckParking\n"
                   "tap OnSelectTruck\ntap TruckLvlparking 0\nuntil scene 2 timeout 10\nframes 90\n"
                   "screenshot " + ShotPath("behind.png") + "\ntap NextView\nframes 3\n"
                   "screenshot " + ShotPath("above.png") + "\ntap NextView\nframes 3\n"
                   "screenshot " + ShotPath("cab.png") + "\ntap NextView\nframes 3\n");
  auto behind = Shot("behind.png"), above = Shot("above.png"), cab = Shot("cab.png");
  ASSERT_TRUE(behind && above && cab);
  // The share of a part of the picture that is not the yard's asphalt, as the
  // view shows it lit near its bottom, between the steering and the pedals.
  auto notYard = [](const Png& png, int left, int right, int top, int bottom) {
    Rgb yard = png.Mean(450, 650, 6);
    int other = 0, samples = 0;
    for (int y = top; y < bottom; y += 2)
      for (int x = left; x < right; x += 2, ++samples) other += png.At(x, y).DistanceTo(yard) > 45;
    return double(other) / samples;
  };
  // Between the caption and the speedometer: sky, unless the view looks down.
  auto sky = [](const Png& png) {
    Rgb c = png.Mean(1010, 140, 4);
    return c.b > c.r + 30;
  };
  EXPECT_GT(notYard(*behind, 560, 720, 330, 520), 0.5) << "the truck, big in the middle";
  EXPECT_TRUE(sky(*behind));
  EXPECT_FALSE(sky(*above)) << "high above, looking down: no sky";
  EXPECT_LT(notYard(*above, 300, 980, 230, 300), 0.1) << "the yard all over the upper picture";
  EXPECT_LT(notYard(*above, 560, 720, 330, 520), notYard(*behind, 560, 720, 330, 520) / 2) << "the truck small below";
  EXPECT_TRUE(sky(*cab)) << "from the cab, the sky over the road";
  // Left of the route painted down the middle of the road.
  EXPECT_LT(notYard(*cab, 380, 560, 440, 540), 0.05) << "the road ahead, no truck in the way";
  EXPECT_GT(notYard(again, 560, 720, 330, 520), 0.5) << "behind the truck again";
}

TEST_F(WindowTest, AYardShowsItsPaintedBaySparklesAndASensorCameraInItsFrame) {
  SceneLayout yard(kOwnScenes, "yard");
  Png shot = Play("frames 40\n", kOwnScenes);
  // The bay goal's yellow outline: its near corners, seen through the main camera.
  const engine::GameObject& bay = yard.Object("Bay");
  int paint = 0;
  for (float side : {-1.8f, 1.8f}) {
    engine::Vec2 corner = yard.Project("MainCamera", bay.transform().TransformPoint({side, 0.02f, -4.0f}));
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        paint += shot.At(int(corner.x) + dx, int(corner.y) + dy).DistanceTo({245, 196, 23}) < 120;
  }
  EXPECT_GT(paint, 4) << "yellow paint at the bay's corners";
  // Sparkles rise round the bay.
  engine::Vec2 centre = yard.Project("MainCamera", bay.transform().position());
  int sparks = 0;
  for (int y = int(centre.y) - 90; y < int(centre.y) + 30; ++y)
    for (int x = int(centre.x) - 90; x < int(centre.x) + 90; ++x) {
      Rgb c = shot.At(x, y);
      sparks += c.b > 180 && c.g > 160 && c.r < c.b - 40;
    }
  EXPECT_GT(sparks, 10) << "cyan sparkles of the arrival effect";
  // The rear camera's view in the top right, framed: dark bars round it, a
  // 3D picture inside (sky and truck), not the main view's sky.
  const int left = int(0.72f * 1280), right = int(0.97f * 1280), top = 720 - int(0.96f * 720), bottom = 720 - int(0.68f * 720);
  EXPECT_LE(shot.Mean(left - 2, (top + bottom) / 2, 0).DistanceTo({26, 26, 31}), 30) << "the frame's left bar";
  EXPECT_LE(shot.Mean((left + right) / 2, bottom + 2, 0).DistanceTo({26, 26, 31}), 30) << "the frame's bottom bar";
  std::set<int> inside;
  for (int y = top + 4; y < bottom - 4; y += 2)
    for (int x = left + 4; x < right - 4; x += 2) {
      Rgb c = shot.At(x, y);
      inside.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
    }
  EXPECT_GT(inside.size(), 25u) << "a scene inside the view";
}

TEST_F(WindowTest, EscapeGoesBackAndTheArrowKeysDriveTheTruck) {
  Play("until scene 1 timeout 10\nframes 2\ntap OnSettingbtnClick\nexpect active MainMenu_Manager.Settint\n"
       "key Escape\nframes 1\nexpect inactive MainMenu_Manager.Settint\nexpect active MainMenu_Manager.MainMenu\n"
       "tap OnPlaybtnclick\ntap Mode1_TruckVillege\ntap OnSelectTruck\ntap VillageLvlSelection 0\n"
       "until scene 5 timeout 10\nframes 1\ntap OnOKbtnClick\nframes 30\nscreenshot " + ShotPath("still.png") +
       "\nwait 1\nscreenshot " + ShotPath("waited.png") + "\nkey Up 2\nscreenshot " + ShotPath("driven.png") + "\n");
  auto still = Shot("still.png"), waited = Shot("waited.png"), driven = Shot("driven.png");
  ASSERT_TRUE(still && waited && driven);
  // The view between the sky and the pedals: the world passing by.
  double idle = still->MeanDifference(*waited, 150, 480), moving = waited->MeanDifference(*driven, 150, 480);
  EXPECT_LT(idle, 4) << "standing, the picture holds still";
  EXPECT_GT(moving, idle * 3 + 5) << "the truck drove on the up arrow";
}

TEST_F(WindowTest, DebugLinesGoToTheTerminalOnlyWhenAskedForAndTheTranscriptKeepsThem) {
  const std::string startLine = "NetworkA Initialize";  // the ad set-up's, in the splash's first frames
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa's lasting allocations (see PlayInWindow)
  const std::vector<std::string> played{"--frames", "20", "--data-dir", (dir.path() / "data").string()};
  for (const char* asked : {"", "0", "1"}) {
    if (*asked)
      setenv("TRUCKGAME_LOG", asked, 1);
    else
      unsetenv("TRUCKGAME_LOG");
    Outcome run = testsupport::RunTruckgame(played);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find(startLine) != std::string::npos, std::string(asked) == "1")
        << "TRUCKGAME_LOG=" << asked << ": " << run.err;
  }
  unsetenv("TRUCKGAME_LOG");
  unsetenv("SDL_AUDIODRIVER");
  Outcome scripted = PlayInWindow("frames 20\n", kGameScenes, dir);
  EXPECT_EQ(scripted.status, 0) << scripted.err;
  EXPECT_THAT(scripted.out, HasSubstr("log " + startLine));
  EXPECT_THAT(scripted.err, Not(HasSubstr(startLine)));
}

// A picture that cannot be written is a failed run with the reason, never a
// quiet success: the disk is full, or the name is a folder's.
TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRunWithTheReason) {
  fs::create_directory(dir.path() / "folder.png");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/dev/full", "truckgame: cannot write /dev/full (No space left on device)"},
      {(dir.path() / "folder.png").string(), "truckgame: cannot write " + (dir.path() / "folder.png").string() +
                                                 " (Is a directory)"},
  };
  for (const auto& [file, reason] : cases) {
    Outcome run = PlayInWindow("frames 2\n", kOwnScenes, dir, {"--screenshot", file});
    EXPECT_EQ(run.status, 2) << file << ": " << run.err;
    EXPECT_THAT(run.err, HasSubstr(reason));
  }
}

TEST_F(WindowTest, WithoutADisplayTheGameSaysSoAndPointsToTheHeadlessRuntime) {
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  Outcome run = PlayInWindow("frames 1\n", kOwnScenes, dir);
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("--headless"));
}

}  // namespace
}  // namespace window_tests

#endif
