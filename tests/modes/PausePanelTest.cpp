// The pause panel is the same in every mode: besides resume, restart and
// home it offers the steering picker, whose buttons choose the scheme that
// the driving controls then show, the chosen one lit.

#include <gtest/gtest.h>

#include <string>

#include "menu/SettingsDisplay.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/MobileControls.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

namespace {

// The build index and the saved mode number are separate: truck parking is scene 2 but mode 3, and
// village is scene 5 but mode 1.
struct Mode {
  const char* name;
  int scene, mode;
  const char* controls;  // the driving controls' object
};

const Mode kModes[] = {
    {"truck parking", 2, 3, "Canvas/Controls/DrivingControls"},
    {"trailer parking", 3, 4, "Canvas/Controls/DrivingControls"},
    {"truck driving", 4, 5, "Canvas/Controls/DrivingControls"},
    {"village", 5, 1, "Canvas/DrivingControls"},
};

// A failed ASSERT in a helper leaves only the helper, so the calling test carries on after a
// missing button.
void Click(testing_support::TestWorld& t, const std::string& path) {
  auto* button = t.Object(path).GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  EXPECT_TRUE(button->Click()) << path << " can be pressed";
}

TEST(PausePanel, InEveryModeItsSteeringPickerChoosesTheSchemeTheControlsShowAndLightsIt) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    testing_support::TestWorld t(testing_support::ShippedBuildList());
    // The store is filled before the load so that the scene starts with these values.
    t.store->SetInt("Mode", mode.mode);
    t.store->SetInt("Bus", 1);
    ASSERT_TRUE(t.world->scenes().LoadNow(mode.scene));
    t.Frames(2);
    Click(t, "PauseButton");
    t.Frames(1);
    ASSERT_TRUE(t.Object("PausePanel").activeInHierarchy());

    const struct {
      const char* button;
      engine::ControlScheme scheme;
      const char* shown;  // what the driving controls show for it
    } choices[] = {{"TiltScheme", engine::ControlScheme::Tilt, "TiltHint"},
                   {"WheelScheme", engine::ControlScheme::SteeringWheel, "SteeringWheel"},
                   {"ButtonsScheme", engine::ControlScheme::TouchButtons, "SteerButtons"}};
    const auto& display = t.Get<game::SettingsDisplay>("PausePanel");
    // The schemes are chosen one after another in the same scene, so each click must also unlight
    // the previous button and hide its control.
    for (const auto& choice : choices) {
      Click(t, std::string("Canvas/PausePanel/PauseCard/") + choice.button);
      t.Frames(1);
      EXPECT_EQ(engine::MobileControls::Of(*t.world).scheme(), choice.scheme) << choice.button;
      for (const auto& other : choices) {
        const auto& look = t.Get<engine::Image>(std::string("Canvas/PausePanel/PauseCard/") + other.button);
        // This compares pointers, not text. It works because both loops walk the same array, so
        // equal pointers mean the same entry.
        const engine::Color expected = other.button == choice.button ? display.chosenColor : display.otherColor;
        // Only the green channel is compared, so the check tells lit from unlit only while the two
        // display colours differ in green.
        EXPECT_EQ(look.color->g, expected.g) << other.button << " after " << choice.button;
      }
      for (const auto& other : choices)
        EXPECT_EQ(t.Object(std::string(mode.controls) + "/" + other.shown).activeSelf(), other.button == choice.button)
            << other.shown << " after " << choice.button;
    }
  }
}

}  // namespace
