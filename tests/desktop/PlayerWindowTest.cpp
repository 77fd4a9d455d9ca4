// What a player meets in the window, played in this process: with both
// banners on screen a press on every visible button of every panel of the
// shipped scenes reaches that very button, in a window of every shape; the guide arrow shows over the
// road and points at the level's next goal; a truck off the course is back at
// the start with the notice on screen; the settings light what was chosen;
// the back key on panels laid over the gameplay HUD.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "WindowedGame.h"
#include "desktop/input/PointerInput.h"
#include "desktop/ui/CanvasWalk.h"
#include "menu/SettingsDisplay.h"
#include "objectives/GoalArrow.h"
#include "support/GuideWatch.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/engine/GroundPath.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/vehicle/Autopilot.h"

namespace window_tests {
namespace {

class PlayerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.ok()) << display.why(); }
  VirtualDisplay display;
  ScratchDir dir;
};

std::string At(engine::Vec2 p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }

void Buttons(engine::GameObject& object, std::vector<engine::Button*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* b = object.GetComponent<engine::Button>(); b && b->CanBePressed() && object.rect()) out.push_back(b);
  for (engine::GameObject* child : object.children()) Buttons(*child, out);
}

// Shows each panel of the canvas (its children) alone, banners on, and
// presses every button it shows through the window. A button that its own
// panel covers where it is pressed (a locked level under its lock) is none a
// player can press, and is left out. Returns one line per press that missed;
// `pressed` counts those that reached their button.
std::vector<std::string> MissedPresses(WindowedGame& game, int& pressed) {
  std::vector<std::string> missed;
  engine::GameObject* canvas = game.world().Find("Canvas");
  if (!canvas) return {"no Canvas"};
  std::vector<engine::GameObject*> panels = canvas->children();
  for (engine::GameObject* panel : panels) {
    for (engine::GameObject* other : panels) other->SetActive(other == panel);
    game.Redraw();
    std::vector<engine::Button*> buttons;
    Buttons(*panel, buttons);
    for (engine::Button* button : buttons) {
      const engine::Vec2 centre = engine::CanvasRectOf(button->gameObject()).center;
      if (desktop::ButtonAt(game.world(), centre) != button) continue;
      engine::Button* got = game.PressAt(centre);
      if (got == button) {
        ++pressed;
        continue;
      }
      missed.push_back(button->gameObject().path() + " at " + At(centre) + ": " +
                       (got ? "pressed " + got->gameObject().path() : "nothing pressed"));
    }
  }
  return missed;
}

// Every scene of the game as the menu starts it, each panel walked with both
// banners up (MissedPresses); `where` names the window's shape.
void WalkShippedScenes(WindowedGame& game, const std::string& where) {
  const struct {
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;
  } scenes[] = {
      {"menu", {}},
      {"truck_parking", {{"Mode", 3}, {"Bus", 1}}},
      {"trailer_parking", {{"Mode", 4}, {"Bus", 2}}},
      {"truck_driving", {{"Mode", 5}, {"Bus", 3}}},
      {"village", {{"Mode", 1}, {"Bus", 1}}},
      {"village", {{"Mode", 2}, {"Bus", 1}}},
  };
  for (const auto& s : scenes) {
    for (const auto& [key, value] : s.keys) game.store().SetInt(key, value);
    ASSERT_TRUE(game.Load(s.scene)) << s.scene;
    game.Frames(2);
    game.ShowBanners();
    int pressed = 0;
    std::vector<std::string> missed = MissedPresses(game, pressed);
    EXPECT_TRUE(missed.empty()) << s.scene << where << ":\n" << testing::PrintToString(missed);
    EXPECT_GT(pressed, 4) << s.scene << where << ": the walk reached the panels' buttons";
  }
}

TEST_F(PlayerWindowTest, WithBothBannersUpAPressOnEveryVisibleButtonOfEveryPanelReachesThatButton) {
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  WalkShippedScenes(game, "");
}

TEST_F(PlayerWindowTest, InAWindowOfEveryShapeWithASafeAreaEveryPressStillReachesItsButton) {
  const struct {
    const char* shape;
    int width, height;
    engine::Insets safe;  // window pixels
  } shapes[] = {
      {"4:3", 960, 720, {0, 0, 22, 18}},
      {"19.5:9 with a notch", 1264, 584, {70, 70, 0, 31}},
      {"21:9 with a camera hole", 1260, 540, {44, 0, 0, 22}},
  };
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  for (const auto& shape : shapes) {
    game.Resize(shape.width, shape.height, shape.safe);
    ASSERT_EQ(game.window().letterbox().drawableWidth(), shape.width) << shape.shape;
    WalkShippedScenes(game, std::string(" in the ") + shape.shape + " window");
  }
}

TEST_F(PlayerWindowTest, TheWalkFindsAButtonUnderABanner) {
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.LoadText(R"({ "name": "fixture", "objects": [
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Panel", "rect": { "anchor": "stretch" }, "children": [
        { "name": "UnderTheTop", "rect": { "anchor": "top", "pos": [0, -30], "size": [200, 60] },
          "components": [ { "type": "Button" } ] },
        { "name": "UnderTheRectangle", "rect": { "anchor": "bottom-left", "pos": [160, 130], "size": [120, 80] },
          "components": [ { "type": "Button" } ] },
        { "name": "Clear", "rect": { "anchor": "center", "size": [200, 80] },
          "components": [ { "type": "Button" } ] } ] } ] } ] })"));
  game.ShowBanners();
  int pressed = 0;
  std::vector<std::string> missed = MissedPresses(game, pressed);
  ASSERT_EQ(missed.size(), 2u) << testing::PrintToString(missed);
  EXPECT_EQ(missed[0], "Canvas/Panel/UnderTheTop at (640, 690): nothing pressed");
  EXPECT_EQ(missed[1], "Canvas/Panel/UnderTheRectangle at (160, 130): nothing pressed");
  EXPECT_EQ(pressed, 1);
}

// Where a world point shows in a 1280x720 window through `camera`, pixels
// from the top-left; nullopt behind it.
std::optional<engine::Vec2> OnScreen(const engine::Camera& camera, engine::Vec3 world) {
  const engine::Transform& place = camera.gameObject().transform();
  engine::Vec3 local = place.rotation().Inverse().Rotate(world - place.position());
  if (local.z < 0.5f) return std::nullopt;
  float tanY = std::tan(camera.fieldOfView * engine::kDegToRad / 2);
  float tanX = tanY * engine::kCanvasWidth / engine::kCanvasHeight;
  return engine::Vec2{(local.x / (local.z * tanX) + 1) / 2 * engine::kCanvasWidth,
                      (1 - local.y / (local.z * tanY)) / 2 * engine::kCanvasHeight};
}

const engine::Camera* MainCamera(engine::World& world) {
  const engine::Camera* main = nullptr;
  world.ForEachComponent<engine::Camera>([&](const engine::Camera& c) {
    if (c.isActiveAndEnabled() && !c.isPictureInPicture() && (!main || c.depth >= main->depth)) main = &c;
  });
  return main;
}

TEST_F(PlayerWindowTest, TheGuideArrowShowsOverTheRoadAndPointsOnScreenAlongTheWayToTheNextGoal) {
  const struct {
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;
    int frames;  // past the level's start
  } levels[] = {
      {"truck_parking", {{"Mode", 3}, {"Bus", 1}, {"CurrentLvl_Park", 2}}, 60},
      {"trailer_parking", {{"Mode", 4}, {"Bus", 1}, {"CurrentLvl_Trans", 1}}, 60},
      {"truck_driving", {{"Mode", 5}, {"Bus", 1}, {"CurrentLvl_Drive", 2}}, 200},
  };
  for (const auto& level : levels) {
    WindowedGame game;
    ASSERT_EQ(game.failure(), "");
    for (const auto& [key, value] : level.keys) game.store().SetInt(key, value);
    ASSERT_TRUE(game.Load(level.scene));
    game.Frames(level.frames);
    auto arrows = game.world().FindAll<game::GoalArrow>();
    ASSERT_EQ(arrows.size(), 1u) << level.scene;
    const game::GoalArrow& arrow = *arrows[0];
    ASSERT_TRUE(arrow.goal()) << level.scene << ": a goal to point at";
    ASSERT_TRUE(arrow.pointer && arrow.pointer->activeInHierarchy()) << level.scene;
    const engine::Camera* camera = MainCamera(game.world());
    ASSERT_TRUE(camera);
    engine::GameObject* shape = game.world().Find("GoalArrow/Pointer/Arrow");
    ASSERT_TRUE(shape);
    // The arrow floats over the road, leaned towards the driver: the way it
    // points is read on the ground under it, where the goal lies.
    auto ground = [](engine::Vec3 p) { return engine::Vec3{p.x, 0, p.z}; };
    engine::Vec3 middle = shape->transform().position();
    engine::Vec3 half = testing_support::GroundHeading(arrow) * 1.0f;
    auto shaftAt = OnScreen(*camera, middle);
    auto tailAt = OnScreen(*camera, ground(middle - half));
    auto tipAt = OnScreen(*camera, ground(middle + half));
    // It points along the way to the goal, at the place on it a little ahead.
    auto goalAt = OnScreen(*camera, ground(arrow.target()));
    ASSERT_TRUE(shaftAt && tailAt && tipAt && goalAt) << level.scene << ": the arrow and its goal ahead of the camera";
    Png shot = game.Shot(dir, std::string(level.scene) + ".png");
    // The arrow's yellow (lit or in its own shade: far more red and green
    // than blue, unlike the grey yard, the road and the sky) where its shaft
    // is, above the road and the controls.
    Rgb seen = shot.Mean(int(shaftAt->x), int(shaftAt->y), 2);
    EXPECT_TRUE(seen.r - seen.b > 60 && seen.g - seen.b > 50)
        << level.scene << ": the arrow at " << At(*shaftAt) << ": " << seen;
    EXPECT_LT(shaftAt->y, 720 - 250) << level.scene << ": above the driving controls";
    // From its tail to its tip, the arrow leads toward the goal on screen.
    engine::Vec2 points{tipAt->x - tailAt->x, tipAt->y - tailAt->y};
    engine::Vec2 toGoal{goalAt->x - tipAt->x, goalAt->y - tipAt->y};
    float cosine = (points.x * toGoal.x + points.y * toGoal.y) /
                   std::max(1e-3f, std::hypot(points.x, points.y) * std::hypot(toGoal.x, toGoal.y));
    EXPECT_GT(cosine, 0.9f) << level.scene << ": the arrow " << At(*tailAt) << " -> " << At(*tipAt)
                            << ", the way to " << arrow.goal()->object->path() << " at " << At(*goalAt);
  }
}

// The arrow is drawn in its own colour, so it reads the same with the sun
// behind it as before it: turned round on the road, so that the way lies
// behind, the truck's arrow is as yellow as with the way ahead (lit, it went
// dark facing away from the sun). The way itself shows on the road ahead, in
// its blue.
TEST_F(PlayerWindowTest, TheGuideArrowKeepsItsColourWhicheverWayItPointsAndTheWayShowsOnTheRoad) {
  for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE("turned " + std::to_string(int(turn)));
    WindowedGame game({{"Mode", 5}, {"Bus", 1}, {"CurrentLvl_Drive", 0}});
    ASSERT_EQ(game.failure(), "");
    ASSERT_TRUE(game.Load("truck_driving"));
    game.Frames(2);
    engine::GameObject* truck = game.world().Find("Car1");
    ASSERT_TRUE(truck);
    truck->transform().SetRotation(engine::Quat::Yaw(turn));
    game.Frames(200);  // the fade is over and the camera has swung round behind
    const engine::Camera* camera = MainCamera(game.world());
    ASSERT_TRUE(camera);
    engine::GameObject* shape = game.world().Find("GoalArrow/Pointer/Arrow");
    ASSERT_TRUE(shape && shape->activeInHierarchy());
    auto shaftAt = OnScreen(*camera, shape->transform().position());
    ASSERT_TRUE(shaftAt);
    Png shot = game.Shot(dir, "arrow" + std::to_string(int(turn)) + ".png");
    Rgb seen = shot.Mean(int(shaftAt->x), int(shaftAt->y), 2);
    EXPECT_TRUE(seen.r > 215 && seen.g > 170 && seen.b < 120) << "the arrow at " << At(*shaftAt) << ": " << seen;
    if (turn != 0) continue;
    // Straight ahead, past the truck: the painted way, blue on the grey road.
    const auto& way = *game.world().FindAll<engine::GroundPath>().at(0);
    int blue = 0, looked = 0;
    std::string seenOnRoad;
    way.ForEachArrow([&](engine::Vec3 at, float) {
      auto p = OnScreen(*camera, at);
      if (!p || p->y < 262 || p->y > 318) return;  // past the truck's roof, short of the horizon
      ++looked;
      Rgb c = shot.Mean(int(p->x), int(p->y), 1);
      blue += c.b > c.r + 60;
      std::ostringstream o;
      o << At(*p) << " " << c << "; ";
      seenOnRoad += o.str();
    });
    EXPECT_GE(looked, 2);
    EXPECT_GE(blue, looked - 1) << "of the way's arrows seen, those that show blue: " << seenOnRoad;
  }
}

TEST_F(PlayerWindowTest, ATruckOffTheCourseIsBackAtTheStartInViewWithTheNoticeOnScreen) {
  WindowedGame game({{"Mode", 3}, {"Bus", 1}, {"CurrentLvl_Park", 0}});
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.Load("truck_parking"));
  game.Frames(30);
  Png atStart = game.Shot(dir, "start.png");
  auto areas = game.world().FindAll<game::PlayArea>();
  game::PlayArea* area = nullptr;
  for (game::PlayArea* a : areas)
    if (a->isActiveAndEnabled()) area = a;
  ASSERT_TRUE(area);
  engine::GameObject* truck = game.world().Find("Car1");
  ASSERT_TRUE(truck);
  truck->transform().SetPosition(area->transform().TransformPoint({area->size.x / 2 + 20, 0, 0}));
  game.Frames(20);
  EXPECT_EQ(area->resets(), 1);
  engine::GameObject* notice = game.world().Find("EdgeNotice");
  ASSERT_TRUE(notice && notice->activeInHierarchy()) << "the notice shows";
  Png back = game.Shot(dir, "back.png");
  // The view from behind the truck at the start again: the yard as it was.
  EXPECT_LT(atStart.MeanDifference(back, 250, 560), 25) << "the picture is the start's";
  // The notice: its red box with white letters where the HUD puts it.
  const engine::CanvasRect box = engine::CanvasRectOf(*notice);
  const int top = int(720 - box.center.y - box.size.y / 2), bottom = int(720 - box.center.y + box.size.y / 2);
  int red = 0, white = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = int(box.center.x - box.size.x / 2); x < int(box.center.x + box.size.x / 2); ++x) {
      Rgb c = back.At(x, y);
      red += c.r > 150 && c.g < 90 && c.b < 90;
      white += c.DistanceTo({255, 255, 255}) < 60;
    }
  EXPECT_GT(red, 640 * 72 / 3) << "the notice's box";
  EXPECT_GT(white, 300) << "its words";
  // Clear of the truck it speaks of: neither the truck's middle nor its roof
  // shows under the box.
  const engine::Camera* camera = MainCamera(game.world());
  ASSERT_TRUE(camera);
  for (float up : {1.5f, 3.5f}) {
    auto at = OnScreen(*camera, truck->transform().position() + engine::Vec3{0, up, 0});
    ASSERT_TRUE(at);
    bool under = at->y > top && at->y < bottom && std::fabs(at->x - box.center.x) < box.size.x / 2;
    EXPECT_FALSE(under) << "the truck at " << At(*at) << " under the notice";
  }
}

TEST_F(PlayerWindowTest, TheSettingsLightTheSoundStateAndSchemeChosenByClicks) {
  WindowedGame game({{"Sound", 1}});
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.Load("menu"));
  game.Frames(2);
  auto centre = [&](const char* path) { return engine::CanvasRectOf(*game.world().Find(path)).center; };
  game.ClickAt(centre("Canvas/MainMenu/SettingsButton"));
  game.Frames(2);
  ASSERT_TRUE(game.world().Find("Canvas/Settint")->activeInHierarchy()) << "the settings opened";
  const auto* display = game.world().FindAll<game::SettingsDisplay>().at(0);
  const Rgb chosen = Rgb::Of(display->chosenColor), other = Rgb::Of(display->otherColor);
  // A button's face, clear of its label: near its top-left corner.
  auto face = [&](const Png& shot, const char* path) {
    engine::CanvasRect r = engine::CanvasRectOf(*game.world().Find(path));
    return shot.Mean(int(r.center.x - r.size.x * 0.38f), int(720 - r.center.y - r.size.y * 0.25f), 2);
  };
  const char* const kSound[] = {"Canvas/Settint/SoundOnButton", "Canvas/Settint/SoundOffButton"};
  const char* const kSchemes[] = {"Canvas/Settint/ButtonsControlButton", "Canvas/Settint/TiltControlButton",
                                  "Canvas/Settint/SteeringControlButton"};
  const struct {
    const char* click[2];  // what the player clicks
    int sound, scheme;     // what must be lit then
  } steps[] = {
      {{nullptr, nullptr}, 0, 0},
      {{kSound[1], kSchemes[1]}, 1, 1},
      {{kSound[0], kSchemes[2]}, 0, 2},
  };
  int n = 0;
  for (const auto& step : steps) {
    for (const char* click : step.click)
      if (click) game.ClickAt(centre(click));
    game.Frames(2);
    Png shot = game.Shot(dir, "settings" + std::to_string(n++) + ".png");
    for (int i = 0; i < 2; ++i)
      EXPECT_LE(face(shot, kSound[i]).DistanceTo(i == step.sound ? chosen : other), 40)
          << kSound[i] << " after step " << n << ": " << face(shot, kSound[i]);
    for (int i = 0; i < 3; ++i)
      EXPECT_LE(face(shot, kSchemes[i]).DistanceTo(i == step.scheme ? chosen : other), 40)
          << kSchemes[i] << " after step " << n << ": " << face(shot, kSchemes[i]);
  }
}

TEST_F(PlayerWindowTest, EscapeOnTheCompletionPanelLeavesThePauseButtonUnderItAlone) {
  WindowedGame game({{"Mode", 3}, {"Bus", 1}, {"CurrentLvl_Park", 0}});
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.Load("truck_parking"));
  game.Frames(2);
  // Parked by the autopilot, the world stepped without pictures until the panel shows.
  game.world().survivors().CreateObject("Pilot").AddComponent<engine::Autopilot>();
  engine::GameObject* complete = game.world().Find("CompletePanel");
  engine::GameObject* pause = game.world().Find("PausePanel");
  ASSERT_TRUE(complete && pause);
  for (int i = 0; i < 60 * 60 && !complete->activeInHierarchy(); ++i) game.world().StepFrame(1.0 / 60);
  ASSERT_TRUE(complete->activeInHierarchy()) << "level 1 parked";
  game.Frames(2);
  const float timeScale = game.world().time().timeScale();
  game.Key(SDL_SCANCODE_ESCAPE);
  game.Frames(30);
  EXPECT_FALSE(pause->activeInHierarchy()) << "the pause button under the card was pressed";
  EXPECT_TRUE(complete->activeInHierarchy());
  EXPECT_EQ(game.world().time().timeScale(), timeScale);
}

}  // namespace
}  // namespace window_tests

#endif
