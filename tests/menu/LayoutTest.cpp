// The screens keep clear of the ads: no button a player may press and no text
// a player must read (coins, scores, titles, hints) lies under the top banner
// or the medium rectangle, on any panel of any shipped scene, whether the panel
// starts shown or not. A banner takes the taps that land on it and hides what
// is under it, so whatever it covers is lost to the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTesting.h"
#include "platform/ads/BannerAreas.h"
#include "platform/engine/CanvasPlacement.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

using engine::CanvasRect;
using engine::GameObject;

namespace {

struct NamedArea {
  const char* name;
  CanvasRect area;
};

std::vector<NamedArea> Banners() {
  return {{"the top banner", engine::ads::TopBannerArea()},
          {"the medium rectangle", engine::ads::MediumRectangleArea()}};
}

using engine::CanvasRectOf;

std::string Describe(const CanvasRect& r) {
  auto n = [](float v) { return std::to_string(int(v)); };
  return "x " + n(r.center.x - r.size.x / 2) + ".." + n(r.center.x + r.size.x / 2) + ", y " +
         n(r.center.y - r.size.y / 2) + ".." + n(r.center.y + r.size.y / 2);
}

// Every pressable button and every text of `scene` that a banner would cover,
// one line each, whatever the active flags.
std::vector<std::string> UnderTheBanners(const engine::Scene& scene) {
  std::vector<std::string> found;
  for (const auto& object : scene.objects()) {
    const auto* button = object->GetComponent<engine::Button>();
    const auto* text = object->GetComponent<engine::Text>();
    bool pressable = button && button->interactable;
    if (!object->rect() || (!pressable && !text)) continue;
    CanvasRect rect = CanvasRectOf(*object);
    for (const NamedArea& banner : Banners())
      if (engine::ads::Overlap(rect, banner.area))
        found.push_back(object->path() + (pressable ? " (button, " : " (text, ") + Describe(rect) + ") lies under " +
                        banner.name);
  }
  return found;
}

TEST(Layout, TheCheckFindsButtonsAndTextsUnderEitherBannerOnHiddenPanelsToo) {
  testing_support::TestWorld t;
  engine::Scene& scene = t.Load(R"({ "name": "fixture", "objects": [
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Panel", "active": false, "rect": { "anchor": "stretch" }, "children": [
        { "name": "TopButton", "rect": { "anchor": "top", "pos": [0, -20], "size": [200, 60] },
          "components": [ { "type": "Button" } ] },
        { "name": "CornerCoins", "rect": { "anchor": "bottom-left", "pos": [200, 200], "size": [150, 50] },
          "components": [ { "type": "Text", "text": "0" } ] },
        { "name": "Card", "rect": { "anchor": "center", "size": [600, 600] }, "children": [
          { "name": "DeepButton", "rect": { "anchor": "bottom-left", "pos": [0, 0], "size": [100, 100] },
            "components": [ { "type": "Button" } ] } ] },
        { "name": "Disabled", "rect": { "anchor": "top", "pos": [0, -20], "size": [200, 60] },
          "components": [ { "type": "Button", "interactable": false } ] },
        { "name": "Backdrop", "rect": { "anchor": "stretch" }, "components": [ { "type": "Image" } ] },
        { "name": "Clear", "rect": { "anchor": "center", "size": [300, 100] },
          "components": [ { "type": "Button" }, { "type": "Text", "text": "PLAY" } ] } ] } ] } ] })");
  std::vector<std::string> found = UnderTheBanners(scene);
  ASSERT_EQ(found.size(), 3u) << testing::PrintToString(found);
  EXPECT_NE(found[0].find("Canvas/Panel/TopButton (button, x 540..740, y 670..730) lies under the top banner"),
            std::string::npos)
      << found[0];
  EXPECT_NE(found[1].find("CornerCoins (text"), std::string::npos) << found[1];
  EXPECT_NE(found[1].find("the medium rectangle"), std::string::npos) << found[1];
  EXPECT_NE(found[2].find("Card/DeepButton (button, x 290..390, y 10..110) lies under the medium rectangle"),
            std::string::npos)
      << found[2];
}

class ShippedScene : public ::testing::TestWithParam<int> {};

TEST_P(ShippedScene, KeepsEveryButtonAndTextClearOfBothBanners) {
  testing_support::TestWorld t(menu_testing::ShippedBuildList());
  engine::SceneLoad loaded = engine::LoadSceneFile(*t.world, t.world->scenes().buildList(), GetParam());
  ASSERT_TRUE(loaded) << testing::PrintToString(loaded.error());
  std::vector<std::string> found = UnderTheBanners(**loaded);
  EXPECT_TRUE(found.empty()) << found.size() << " under a banner:\n" << testing::PrintToString(found);
}

std::string SceneName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"splash", "menu", "truck_parking", "trailer_parking", "truck_driving", "village"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedScene, ::testing::Range(0, 6), SceneName);

}  // namespace
