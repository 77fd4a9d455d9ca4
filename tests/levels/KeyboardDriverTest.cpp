// Every level is drivable by a person on keys: the keyboard driver (the
// autopilot with keyboard hands: every control a key, down or up, pressed 0.3 s
// after the driver decided to) completes every fixed level of the three
// gameplay scenes and every village level, the way a player on keys would:
// through the controls, with nothing placed by hand. Each test prints the time
// the drive took (bench/README.md keeps the table).

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "LevelDrive.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/Autopilot.h"
#include "progress/ProgressKeys.h"
#include "session/GameManager_CT.h"

namespace levels {
namespace {

namespace keys = game::keys;

engine::Autopilot& KeyboardDriver(testing_support::TestWorld& t) {
  auto& driver = t.world->activeScene().CreateObject("KeyboardDriver").AddComponent<engine::Autopilot>();
  driver.hands = engine::Autopilot::Hands::Keyboard;
  return driver;
}

int Resets(testing_support::TestWorld& t) {
  int resets = 0;
  for (auto* area : t.world->FindAll<game::PlayArea>()) resets += area->resets();
  return resets;
}

void Report(const std::string& level, double seconds) {
  std::cout << "keyboard driver: " << level << " in " << int(seconds * 10 + 0.5) / 10.0 << " s\n";
}

class FixedLevel : public ::testing::TestWithParam<LevelId> {};

TEST_P(FixedLevel, TheKeyboardDriverCompletesIt) {
  const LevelId& c = GetParam();
  LevelRun run(*c.mode, 1, c.level);
  KeyboardDriver(run.t);
  DriveResult r = run.Run(240);
  ASSERT_TRUE(r.completed) << r;
  EXPECT_EQ(Resets(run.t), 0) << "the driver left the course";
  if (c.mode != &kDriving) {
    EXPECT_EQ(r.hitsLeft, 3) << "the driver hit an obstacle";
  }
  Report(std::string(c.mode->name) + " level " + std::to_string(c.level + 1), r.seconds);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FixedLevel, ::testing::ValuesIn(EveryFixedLevel()), LevelName);

struct VillageCase {
  int mode;
  int level;
};

class VillageLevel : public ::testing::TestWithParam<VillageCase> {};

TEST_P(VillageLevel, TheKeyboardDriverDeliversIt) {
  const VillageCase& c = GetParam();
  testing_support::TestWorld t(ShippedBuildList());
  t.store->SetInt(keys::Mode, c.mode);
  t.store->SetInt(keys::Bus, 1);
  t.store->SetInt(c.mode == 1 ? keys::CurrentLvlBus : keys::CurrentLvlAnim, c.level);
  ASSERT_TRUE(t.world->scenes().LoadNow(5));
  t.Frames(1);
  game::GameManager_CT& manager = *t.world->FindAll<game::GameManager_CT>().at(0);
  manager.OnOKbtnClick();
  KeyboardDriver(t);
  int frames = 0;
  for (; frames < 60 * 240; ++frames) {
    if (manager.Complete->activeSelf() || manager.Fail->activeSelf()) break;
    t.Frames(1);
  }
  ASSERT_TRUE(manager.Complete->activeSelf()) << (manager.Fail->activeSelf() ? "failed" : "no outcome") << ": "
                                              << t.world->FindAll<engine::Autopilot>().at(0)->status();
  EXPECT_FALSE(manager.Fail->activeSelf());
  EXPECT_EQ(Resets(t), 0) << "the driver left the course";
  Report(std::string(c.mode == 1 ? "cargo village" : "animal transport") + " level " + std::to_string(c.level + 1),
         frames / 60.0);
}

std::vector<VillageCase> VillageLevels() {
  std::vector<VillageCase> cases;
  for (int mode : {1, 2})
    for (int level = 0; level < 5; ++level) cases.push_back({mode, level});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Village, VillageLevel, ::testing::ValuesIn(VillageLevels()), [](const auto& info) {
  return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level + 1);
});

}  // namespace
}  // namespace levels
