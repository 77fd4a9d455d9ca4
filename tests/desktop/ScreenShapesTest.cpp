// Every screen of the shipped game on the screens players have: a 4:3 tablet,
// a 16:9 phone, a 19.5:9 phone with a notch and a 21:9 phone with a camera
// hole, each with the safe area such a device gives. On each, every button a
// player can press is a thumb's size (44 CSS pixels), lies inside the safe
// area and clear of both banners, and no two buttons that show together
// overlap; every text lies inside the safe area and clear of the banners; the
// full-screen ads' close and continue buttons pass the same rules.
//
// A screen is what the scene shows as it starts, and each panel of its canvas
// shown alone (as the window walk of PlayerWindowTest does), in each steering
// scheme the driving controls can show. Whatever the active flags, every
// button and text of the scene keeps to the size, the safe area and the
// banners: it may show on some screen. What a scene adds to its canvas is
// walked with the rest.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ui/AdOverlay.h"
#include "desktop/ui/CanvasWalk.h"
#include "platform/ads/BannerAreas.h"
#include "platform/engine/CanvasPlacement.h"
#include "platform/engine/CanvasScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/DrivingControls.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

namespace {

using engine::CanvasRect;
using engine::CanvasScreen;
using engine::GameObject;

struct Device {
  const char* shape;
  float width, height;  // CSS pixels, held sideways
  engine::Insets safe;  // CSS pixels
};

const Device kDevices[] = {
    {"4:3 tablet", 1024, 768, {0, 0, 24, 20}},
    {"16:9 phone", 693, 390, {}},
    {"19.5:9 phone", 844, 390, {47, 47, 0, 21}},
    {"21:9 phone", 910, 390, {32, 0, 0, 16}},
};

// Apple's and Google's least size for something a finger presses.
constexpr float kThumb = 44;

std::string Num(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

std::string Describe(const CanvasRect& r) {
  return "x " + Num(r.center.x - r.size.x / 2) + ".." + Num(r.center.x + r.size.x / 2) + ", y " +
         Num(r.center.y - r.size.y / 2) + ".." + Num(r.center.y + r.size.y / 2);
}

bool Inside(const CanvasRect& inner, const CanvasRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.center.x - inner.size.x / 2 >= outer.center.x - outer.size.x / 2 - kSlack &&
         inner.center.x + inner.size.x / 2 <= outer.center.x + outer.size.x / 2 + kSlack &&
         inner.center.y - inner.size.y / 2 >= outer.center.y - outer.size.y / 2 - kSlack &&
         inner.center.y + inner.size.y / 2 <= outer.center.y + outer.size.y / 2 + kSlack;
}

// The rules of one device, in canvas units.
class Rules {
 public:
  explicit Rules(const Device& device)
      : device_(device), screen_(CanvasScreen::Fit(device.width, device.height, device.safe)),
        thumb_(kThumb / screen_.unitSize()) {}
  const CanvasScreen& screen() const { return screen_; }

  // A button anywhere: big enough, inside the safe area, clear of the banners.
  void CheckButton(const std::string& what, const CanvasRect& r, std::vector<std::string>& faults) const {
    if (r.size.x < thumb_ - 0.01f || r.size.y < thumb_ - 0.01f)
      faults.push_back(what + " is " + Num(r.size.x * screen_.unitSize()) + "x" + Num(r.size.y * screen_.unitSize()) +
                       " CSS px on the " + device_.shape + ": under a thumb's " + Num(kThumb));
    CheckPlace(what, r, faults);
  }
  // A text: inside the safe area, clear of the banners.
  void CheckPlace(const std::string& what, const CanvasRect& r, std::vector<std::string>& faults) const {
    if (!Inside(r, screen_.safe()))
      faults.push_back(what + " (" + Describe(r) + ") leaves the " + device_.shape + "'s safe area (" +
                       Describe(screen_.safe()) + ")");
    const struct {
      const char* name;
      CanvasRect area;
    } banners[] = {{"the top banner", engine::ads::TopBannerArea(screen_)},
                   {"the medium rectangle", engine::ads::MediumRectangleArea(screen_)}};
    for (const auto& banner : banners)
      if (engine::ads::Overlap(r, banner.area))
        faults.push_back(what + " (" + Describe(r) + ") lies under " + banner.name + " on the " + device_.shape);
  }

 private:
  const Device& device_;
  CanvasScreen screen_;
  float thumb_;
};

bool Pressable(const GameObject& o) {
  const auto* button = o.GetComponent<engine::Button>();
  return button && button->interactable && button->enabled();
}

const engine::Text* Readable(const GameObject& o) {
  const auto* text = o.GetComponent<engine::Text>();
  return text && text->enabled() && !text->text->empty() ? text : nullptr;
}

// WCAG's relative luminance and contrast ratio.
float Luminance(engine::Color c) {
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
engine::Color Over(engine::Color top, engine::Color below) {
  auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}
std::string Hex(engine::Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
  return text;
}

// What a text is drawn on: the images of it and of its parents, from the
// nearest opaque one up; nullopt over the 3D view, which changes.
std::optional<engine::Color> Backdrop(const GameObject& text) {
  std::vector<engine::Color> layers;
  for (const GameObject* o = &text; o; o = o->parent())
    if (const auto* image = o->GetComponent<engine::Image>(); image && image->enabled() && image->color->a > 0) {
      layers.push_back(image->color);
      if (image->color->a >= 0.99f) break;
    }
  if (layers.empty() || layers.back().a < 0.99f) return std::nullopt;
  engine::Color seen = layers.back();
  for (auto it = layers.rbegin() + 1; it != layers.rend(); ++it) seen = Over(*it, seen);
  return seen;
}

// The large-text contrast of WCAG: every text of the game is bold and large.
constexpr float kLeastContrast = 3;

void CheckReadable(const GameObject& o, const engine::Text& text, std::vector<std::string>& faults) {
  std::optional<engine::Color> backdrop = Backdrop(o);
  if (!backdrop) return;
  const engine::Color ink = Over(text.color, *backdrop);
  const float a = Luminance(ink), b = Luminance(*backdrop);
  const float contrast = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
  if (contrast < kLeastContrast) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
    faults.push_back(o.path() + " (text \"" + text.text.get() + "\"): " + Hex(ink) + " on " + Hex(*backdrop) +
                     " is hard to read (contrast " + ratio + ", at least 3)");
  }
}

// A lock over a button (an image that stops presses, smaller than the
// screen) hides the button under it: nothing of it shows through.
void CheckLockHides(const GameObject& o, const CanvasRect& rect, const CanvasScreen& screen,
                    std::vector<std::string>& faults) {
  const auto* image = o.GetComponent<engine::Image>();
  if (!image || !image->blocksTouches || image->color->a >= 0.99f) return;
  if (rect.size.x >= screen.size().x - 0.5f && rect.size.y >= screen.size().y - 0.5f) return;  // a panel's backdrop
  faults.push_back(o.path() + " (a lock, " + Hex(image->color) + " at " + Num(image->color->a * 100) +
                   "%) lets what it covers show through");
}

// An image a player sees, other than a backdrop across the whole screen (a
// panel, a flash, a band from edge to edge): a card, a counter, a control.
bool Seen(const GameObject& o, const CanvasRect& rect, const CanvasScreen& screen) {
  const auto* image = o.GetComponent<engine::Image>();
  if (!image || !image->enabled() || image->color->a < 0.05f) return false;
  return rect.size.x < screen.size().x - 0.5f && rect.size.y < screen.size().y - 0.5f;
}

// Every button, text and image of the scene, shown or not; how many there are.
int CheckEverything(engine::World& world, const Rules& rules, std::vector<std::string>& faults) {
  int checked = 0;
  for (const auto& object : world.activeScene().objects()) {
    if (!object->rect()) continue;
    ++checked;
    const CanvasRect rect = engine::CanvasRectOf(*object);
    if (Pressable(*object)) {
      rules.CheckButton(object->path() + " (button)", rect, faults);
    } else if (const engine::Text* text = Readable(*object)) {
      rules.CheckPlace(object->path() + " (text \"" + text->text.get() + "\")", rect, faults);
    } else if (Seen(*object, rect, rules.screen())) {
      rules.CheckPlace(object->path() + " (image)", rect, faults);
    }
    if (const engine::Text* text = Readable(*object)) CheckReadable(*object, *text, faults);
    CheckLockHides(*object, rect, rules.screen(), faults);
  }
  return checked;
}

// The buttons on the screen now that a press can reach: shown, and not under
// an image that stops presses (a lock, the backdrop of a panel over them).
struct Shown {
  const GameObject* object;
  CanvasRect rect;
};

std::vector<Shown> ShownButtons(engine::World& world) {
  struct Drawn {
    const GameObject* object;
    CanvasRect rect;
    bool button, blocks;
  };
  std::vector<Drawn> drawn;
  desktop::WalkCanvas(world, [&](const GameObject& o, const CanvasRect& rect) {
    const auto* image = o.GetComponent<engine::Image>();
    const auto* button = o.GetComponent<engine::Button>();
    drawn.push_back({&o, rect, button && button->CanBePressed(), image && image->enabled() && image->blocksTouches});
  });
  std::vector<Shown> shown;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (!drawn[i].button) continue;
    bool covered = false;
    for (size_t j = i + 1; j < drawn.size() && !covered; ++j)
      covered = drawn[j].blocks && drawn[j].rect.Contains(drawn[i].rect.center);
    if (!covered) shown.push_back({drawn[i].object, drawn[i].rect});
  }
  return shown;
}

void CheckNoneOverlap(const std::string& screen, const std::vector<Shown>& buttons, std::vector<std::string>& faults) {
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      if (engine::Intersection(buttons[i].rect, buttons[j].rect))
        faults.push_back(screen + ": " + buttons[i].object->path() + " (" + Describe(buttons[i].rect) + ") and " +
                         buttons[j].object->path() + " (" + Describe(buttons[j].rect) + ") overlap");
}

// Each scheme the scene's driving controls can show, then as it was.
template <class Look>
void InEachScheme(engine::World& world, Look&& look) {
  std::vector<engine::DrivingControls*> controls = world.FindAll<engine::DrivingControls>();
  if (controls.empty()) return look("");
  const int chosen = int(engine::MobileControls::Of(world).scheme());
  for (int scheme = 0; scheme < 4; ++scheme) {
    for (engine::DrivingControls* c : controls) c->SelectScheme(scheme);
    look(", steering scheme " + std::to_string(scheme));
  }
  for (engine::DrivingControls* c : controls) c->SelectScheme(chosen);
}

// The screens of the scene now on `world`: as it stands, then each panel of
// its canvas alone. `checked`: the elements of the scene that were checked.
std::vector<std::string> WalkScreens(engine::World& world, const Rules& rules, const std::string& name,
                                     int* checked = nullptr) {
  std::vector<std::string> faults;
  world.SetScreen(rules.screen());
  const int elements = CheckEverything(world, rules, faults);
  if (checked) *checked = elements;
  auto look = [&](const std::string& screen) {
    return [&, screen](const std::string& scheme) {
      CheckNoneOverlap(screen + scheme, ShownButtons(world), faults);
    };
  };
  InEachScheme(world, look(name + " as it starts"));
  GameObject* canvas = world.Find("Canvas");
  if (!canvas) return faults;
  std::vector<GameObject*> panels = canvas->children();
  std::vector<bool> wasActive;
  for (GameObject* panel : panels) wasActive.push_back(panel->activeSelf());
  for (GameObject* panel : panels) {
    for (GameObject* other : panels) other->SetActive(other == panel);
    InEachScheme(world, look(name + ", " + panel->name() + " alone"));
  }
  for (size_t i = 0; i < panels.size(); ++i) panels[i]->SetActive(wasActive[i]);
  return faults;
}

TEST(ScreenShapes, TheWalkFindsSmallButtonsButtonsOutOfTheSafeAreaOverlapsBannersFaintTextsAndSeeThroughLocks) {
  testing_support::TestWorld t;
  t.Load(R"({ "name": "fixture", "objects": [
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Panel", "rect": { "anchor": "stretch" }, "children": [
        { "name": "Small", "rect": { "anchor": "center", "pos": [0, 200], "size": [210, 60] },
          "components": [ { "type": "Button" } ] },
        { "name": "Clear", "rect": { "anchor": "center", "pos": [0, 0], "size": [200, 100] },
          "components": [ { "type": "Button" } ] },
        { "name": "OverClear", "rect": { "anchor": "center", "pos": [150, 20], "size": [200, 100] },
          "components": [ { "type": "Button" } ] },
        { "name": "Backdrop", "rect": { "anchor": "stretch" }, "components": [ { "type": "Image" } ] },
        { "name": "UnderTheRectangle", "rect": { "anchor": "bottom-left", "pos": [160, 130], "size": [120, 100] },
          "components": [ { "type": "Button" } ] },
        { "name": "OverTheEdge", "rect": { "anchor": "stretch", "pos": [0, -330], "size": [300, 660] },
          "components": [ { "type": "Button" } ] } ] },
      { "name": "Other", "active": false, "rect": { "anchor": "stretch" }, "children": [
        { "name": "AlsoOverClear", "rect": { "anchor": "center", "pos": [0, 0], "size": [200, 100] },
          "components": [ { "type": "Button" } ] },
        { "name": "Words", "rect": { "anchor": "top", "pos": [0, -20], "size": [300, 40] },
          "components": [ { "type": "Text", "text": "under the top banner" } ] },
        { "name": "YellowTile", "rect": { "anchor": "center", "pos": [-400, 100], "size": [200, 200] },
          "components": [ { "type": "Image", "color": "#f1c40f" } ],
          "children": [ { "name": "Label", "rect": { "anchor": "stretch" },
                          "components": [ { "type": "Text", "text": "TAXI", "color": "#ffffff" } ] } ] },
        { "name": "DarkTile", "rect": { "anchor": "center", "pos": [400, -150], "size": [200, 200] },
          "components": [ { "type": "Image", "color": "#1e8449" } ],
          "children": [ { "name": "Label", "rect": { "anchor": "stretch" },
                          "components": [ { "type": "Text", "text": "FARM", "color": "#ffffffe0" } ] } ] },
        { "name": "SeeThroughLock", "rect": { "anchor": "center", "pos": [400, 100], "size": [100, 100] },
          "components": [ { "type": "Image", "color": "#0b1118e6", "blocksTouches": true } ] } ] } ] } ] })");
  const Rules phone(kDevices[2]);
  std::vector<std::string> faults = WalkScreens(*t.world, phone, "fixture");
  auto found = [&](const std::string& what) {
    for (const std::string& f : faults)
      if (f.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(found("Canvas/Panel/Small (button) is 108x31 CSS px on the 19.5:9 phone: under a thumb's 44"))
      << testing::PrintToString(faults);
  EXPECT_TRUE(found("Canvas/Panel/UnderTheRectangle (button) (")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("lies under the medium rectangle on the 19.5:9 phone")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("Canvas/Panel/OverTheEdge (button) (")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("leaves the 19.5:9 phone's safe area")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("fixture as it starts: Canvas/Panel/Clear (")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("Canvas/Panel/OverClear (x ")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("Canvas/Other/Words (text \"under the top banner\")")) << testing::PrintToString(faults);
  EXPECT_TRUE(found("Canvas/Other/YellowTile/Label (text \"TAXI\"): #ffffff on #f1c40f is hard to read (contrast 1.7"))
      << testing::PrintToString(faults);
  EXPECT_TRUE(found("Canvas/Other/SeeThroughLock (a lock, #0b1118 at 90%) lets what it covers show through"))
      << testing::PrintToString(faults);
  EXPECT_FALSE(found("AlsoOverClear (x")) << "on another panel: never shown together";
  EXPECT_FALSE(found("Clear (button) is")) << "big enough";
  EXPECT_FALSE(found("FARM")) << "white on a dark green reads well";
  EXPECT_EQ(faults.size(), 9u) << testing::PrintToString(faults);
}

struct ShippedScreen {
  const char* scene;
  std::vector<std::pair<const char*, int>> keys;  // what the menu wrote before it loaded the scene
  const char* name;
};

class ShippedScreens : public ::testing::TestWithParam<ShippedScreen> {};

TEST_P(ShippedScreens, KeepEveryButtonAThumbsSizeInsideTheSafeAreaApartAndClearOfTheBannersOnEveryShape) {
  const ShippedScreen& s = GetParam();
  testing_support::TestWorld t(testing_support::ShippedBuildList());
  for (const auto& [key, value] : s.keys) t.store->SetInt(key, value);
  auto index = t.world->scenes().buildList().IndexOf(s.scene);
  ASSERT_TRUE(index && t.world->scenes().LoadNow(*index)) << s.scene;
  t.Frames(3);  // each script set up, as a player first sees the scene
  for (const Device& device : kDevices) {
    int checked = 0;
    std::vector<std::string> faults = WalkScreens(*t.world, Rules(device), s.scene, &checked);
    EXPECT_GT(checked, 5) << "the walk saw the scene's canvas";
    EXPECT_TRUE(faults.empty()) << faults.size() << " on the " << device.shape << ":\n"
                                << testing::PrintToString(faults);
  }
}

const ShippedScreen kShippedScreens[] = {
    {"splash", {}, "splash"},
    {"menu", {}, "menu"},
    {"truck_parking", {{"Mode", 3}, {"Bus", 1}}, "truck_parking"},
    {"trailer_parking", {{"Mode", 4}, {"Bus", 2}}, "trailer_parking"},
    {"truck_driving", {{"Mode", 5}, {"Bus", 3}}, "truck_driving"},
    {"village", {{"Mode", 1}, {"Bus", 1}}, "village_cargo"},
    {"village", {{"Mode", 2}, {"Bus", 1}}, "village_animals"},
};

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedScreens, ::testing::ValuesIn(kShippedScreens),
                         [](const ::testing::TestParamInfo<ShippedScreen>& info) { return info.param.name; });

TEST(ScreenShapes, TheWalkTakesInEverySceneOfTheBuildList) {
  for (const engine::BuildEntry& entry : testing_support::ShippedBuildList().scenes) {
    bool walked = false;
    for (const ShippedScreen& s : kShippedScreens) walked = walked || entry.name == s.scene;
    EXPECT_TRUE(walked) << entry.name << " is not walked: add it, with the keys the menu writes before it loads";
  }
}

TEST(ScreenShapes, TheFullScreenAdsCloseAndContinueButtonsAreAThumbsSizeInsideTheSafeArea) {
  for (const Device& device : kDevices) {
    const Rules rules(device);
    const CanvasScreen& screen = rules.screen();
    std::vector<std::string> faults;
    for (auto kind : {desktop::AdOverlay::Kind::Interstitial, desktop::AdOverlay::Kind::Rewarded,
                      desktop::AdOverlay::Kind::AppOpen}) {
      const CanvasRect button = desktop::AdOverlay::CloseButton(kind, screen);
      if (button.size.x < kThumb / screen.unitSize() || button.size.y < kThumb / screen.unitSize())
        faults.push_back("the close button of kind " + std::to_string(int(kind)) + " is under a thumb");
      if (!Inside(button, screen.safe())) faults.push_back("the close button of kind " + std::to_string(int(kind)) +
                                                           " leaves the safe area");
    }
    const CanvasRect card = desktop::AdOverlay::Card(desktop::AdOverlay::Kind::AppOpen, screen);
    if (!Inside(desktop::AdOverlay::CloseButton(desktop::AdOverlay::Kind::AppOpen, screen), card))
      faults.push_back("the app-open ad's continue button hangs over its card");
    for (auto kind : {desktop::AdOverlay::Kind::Interstitial, desktop::AdOverlay::Kind::AppOpen})
      if (!Inside(desktop::AdOverlay::Card(kind, screen), screen.safe()))
        faults.push_back("the card of kind " + std::to_string(int(kind)) + " leaves the safe area");
    EXPECT_TRUE(faults.empty()) << device.shape << ":\n" << testing::PrintToString(faults);
  }
}

// Where a box of the world shows through a camera that fills `screen`: the
// canvas rectangle around its corners (nullopt when a corner is behind it).
std::optional<CanvasRect> Projected(const engine::Camera& camera, const CanvasScreen& screen, engine::Vec3 centre,
                                    engine::Vec3 half) {
  const engine::Transform& eye = camera.gameObject().transform();
  const float tanY = std::tan(camera.FieldOfViewOn(screen.aspect()) * engine::kDegToRad / 2);
  const float tanX = tanY * screen.aspect();
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 p{centre.x + (corner & 1 ? half.x : -half.x), centre.y + (corner & 2 ? half.y : -half.y),
                         centre.z + (corner & 4 ? half.z : -half.z)};
    const engine::Vec3 local = eye.InverseTransformPoint(p);
    if (local.z < 0.1f) return std::nullopt;
    const float x = (local.x / (local.z * tanX) + 1) / 2 * screen.size().x;
    const float y = (local.y / (local.z * tanY) + 1) / 2 * screen.size().y;
    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
  }
  return CanvasRect{{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

TEST(ScreenShapes, TheBaysBeaconInTheCompletionCamerasViewStaysClearOfTheCompletionTitle) {
  testing_support::TestWorld t(testing_support::ShippedBuildList());
  t.store->SetInt("Bus", 1);
  ASSERT_TRUE(t.world->scenes().LoadNow(2));
  t.Frames(2);
  GameObject& truck = t.Object("Car1");
  GameObject& bay = t.Object("lvl1/Bay");
  GameObject& beacon = t.Object("lvl1/Bay/Beacon");
  GameObject& orbit = t.Object("Car1/CompCam1");
  const auto* camera = t.Object("Car1/CompCam1/View").GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const auto* cone = beacon.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(cone, nullptr);
  const engine::Vec3 half = cone->size * 0.5f;
  // The truck parked, give or take a metre and a half, as the camera turns round it.
  const engine::Vec3 offsets[] = {{0, 0, 0}, {1.5f, 0, 0}, {-1.5f, 0, 0}, {0, 0, 1.5f}, {0, 0, -1.5f}};
  for (const Device& device : kDevices) {
    const CanvasScreen screen = Rules(device).screen();
    t.world->SetScreen(screen);
    const CanvasRect title = engine::CanvasRectOf(t.Object("Canvas/CompletePanel/CompleteCard/CompleteTitle"));
    for (const engine::Vec3& offset : offsets)
      for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
        truck.transform().SetPosition(bay.transform().position() + offset);
        orbit.transform().SetLocalRotation(engine::Quat::Yaw(turn));
        std::optional<CanvasRect> seen = Projected(*camera, screen, beacon.transform().position(), half);
        if (!seen) continue;
        EXPECT_FALSE(engine::Intersection(*seen, title))
            << device.shape << ", truck " << offset.x << ", " << offset.z << " from the bay's middle, camera turned "
            << turn << ": the beacon (" << Describe(*seen) << ") over the title (" << Describe(title) << ")";
      }
  }
}

}  // namespace

#endif
