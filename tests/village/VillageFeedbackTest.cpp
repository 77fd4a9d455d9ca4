// What the shipped village says on the way: the fade screens speak of the
// mode's cargo (goods or animals) at the pickup and the drop, and each
// checkpoint passed is counted among the chain's checkpoints (the drop point
// at the chain's end is none).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedVillage.h"
#include "platform/engine/Ui.h"

namespace {

struct Cargo {
  int mode;
  int level;
  const char* loading;
  const char* unloading;
  std::vector<std::string> banners;
};

class VillageCargo : public ::testing::TestWithParam<Cargo> {};

TEST_P(VillageCargo, TheFadesSpeakOfTheCargoAndEachCheckpointIsCounted) {
  const Cargo& c = GetParam();
  village_test::ShippedVillage v(c.mode, c.level);
  std::vector<std::string> captions, banners;
  const std::string level = (c.mode == 1 ? "VillageLevel" : "AnimLevel") + std::to_string(c.level);
  auto caption = [&](const std::string& object) {
    engine::GameObject* o = v.t.world->Find(object);
    return o && o->activeInHierarchy() ? o->GetComponent<engine::Text>()->text.get() : std::string();
  };
  engine::GameObject& banner = v.t.Object("CheckpointBanner");
  bool wasShown = false;
  bool delivered = v.DriveToDelivery([&] {
    for (const std::string& o : {level + "/PickupGroup/Fade/LoadingCaption", level + "/DropGroup/Fade/UnloadingCaption"})
      if (std::string text = caption(o); !text.empty() && (captions.empty() || captions.back() != text))
        captions.push_back(text);
    if (banner.activeSelf() && !wasShown) banners.push_back(v.t.Get<engine::Text>("CheckpointText").text);
    wasShown = banner.activeSelf();
  });
  ASSERT_TRUE(delivered);
  EXPECT_EQ(captions, (std::vector<std::string>{c.loading, c.unloading}));
  EXPECT_EQ(banners, c.banners);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VillageCargo,
    ::testing::Values(Cargo{1, 0, "Loading the goods...", "Unloading the goods...",
                            {"Checkpoint 1/3", "Checkpoint 2/3", "Checkpoint 3/3"}},
                      Cargo{2, 0, "Loading the animals...", "Unloading the animals...",
                            {"Checkpoint 1/3", "Checkpoint 2/3", "Checkpoint 3/3"}},
                      Cargo{2, 1, "Loading the animals...", "Unloading the animals...",
                            {"Checkpoint 1/2", "Checkpoint 2/2"}}),
    [](const auto& info) {
      return std::string(info.param.mode == 1 ? "Goods" : "Animals") + "Level" + std::to_string(info.param.level + 1);
    });

}  // namespace
