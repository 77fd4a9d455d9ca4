// The play-script commands of the vehicle package, read and run as a play
// script has them: press, release, hold, gear and autopilot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VehicleFixtures.h"
#include "support/WorldRun.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/GearControl.h"

namespace vehicle_tests {
namespace {

using testing_support::WorldRun;

// What a command did: it held, it failed (and why), or it could not be read or run.
struct Ran {
  enum Kind { Ok, Failed, ScriptError };
  Kind kind;
  // Carries the reason on a failed command and the error text on a script error, so a test can
  // compare it word for word or stream it into an assertion.
  std::string message;
};

// Reads a command line as the interpreter does when it reads the script, then runs it.
Ran Command(WorldRun& run, const std::string& line) {
  // Two levels of result are unpacked here: an empty outcome means the line could not be read or
  // run, and its error is the message; a filled one was run, and its held flag separates a command
  // that succeeded from one that failed. The emptiness check must come first, since held and why
  // exist only in a filled outcome.
  script::Outcome outcome = run.Command(line);
  if (!outcome) return {Ran::ScriptError, outcome.error()};
  return {outcome->held ? Ran::Ok : Ran::Failed, outcome->why};
}

std::string Controlled(const std::string& more = "") {
  // Both the canvas entry and whatever follows it are appended to the same JSON object list, so
  // each must begin with its own comma.
  return OpenGround(TruckEntry("truck1.json"), R"(,
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Controls", "template": "templates/vehicles/driving_controls.json" } ] })" + more);
}

TEST(VehicleCommands, CheckTheirArgumentsWhenTheScriptIsRead) {
  struct Case {
    const char* line;
    // Whether the reader should accept the line. A hold needs a plain positive number within a
    // limit: 1.5 passes, while 0, -2, 2s, nan and 1e9 are refused before anything is driven.
    bool fine;
  } cases[] = {
      {"press gas", true},         {"press left", true},       {"press clutch", false},
      {"press", false},            {"press gas brake", false}, {"release right", true},
      {"hold brake 1.5", true},    {"hold brake", false},      {"hold brake 0", false},
      {"hold brake -2", false},    {"hold brake 2s", false},   {"hold brake nan", false},
      {"hold brake 1e9", false},   {"gear reverse", true},     {"gear forward", true},
      {"gear neutral", false},     {"gear", false},            {"autopilot", true},
      {"autopilot timeout 30", true}, {"autopilot timeout", false}, {"autopilot 30", false},
      {"autopilot timeout -1", false}, {"autopilot soon", false},
  };
  // Reading needs no world, so the whole table is checked without loading a scene.
  for (const Case& c : cases) EXPECT_EQ(WorldRun::Read(c.line).has_value(), c.fine) << c.line;
}

TEST(VehicleCommands, PressReleaseAndHoldDriveThroughTheOnScreenControls) {
  TestWorld t;
  LoadWithShippedTemplates(t, Controlled());
  WorldRun run(t);
  t.Frames(1);
  ASSERT_EQ(Command(run, "press gas").kind, Ran::Ok);
  EXPECT_TRUE(Controls(t).held(engine::DrivingButton::Gas));
  // A press stays down after its command has returned, so the gas is still on during these two
  // seconds.
  t.Seconds(2);
  auto& truck = t.Get<engine::TruckController>("Truck");
  EXPECT_GT(truck.forwardSpeed(), 3.0f);
  ASSERT_EQ(Command(run, "release gas").kind, Ran::Ok);
  EXPECT_FALSE(Controls(t).held(engine::DrivingButton::Gas));
  ASSERT_EQ(Command(run, "hold brake 1.5").kind, Ran::Ok);
  // 1.5 s at 60 frames a second is 90. The press and the release before it add no frames to this
  // count, and neither do the frames the test runs on the world itself.
  EXPECT_EQ(run.frames, 90);
  // Unlike a press, a hold lets go of its button by itself when its time is up.
  EXPECT_FALSE(Controls(t).held(engine::DrivingButton::Brake));
  EXPECT_NEAR(truck.forwardSpeed(), 0.0f, 0.05f);
  // Left and right steer whatever scheme the player chose.
  Controls(t).SetMobileControlScheme(2);
  t.Frames(1);
  ASSERT_EQ(Command(run, "press left").kind, Ran::Ok);
  // Read without running a frame in between: the command has changed the input by the time it
  // returns. Left is negative.
  EXPECT_EQ(Controls(t).input().steer, -1.0f);
  ASSERT_EQ(Command(run, "release left").kind, Ran::Ok);
  EXPECT_EQ(Controls(t).input().steer, 0.0f);
}

TEST(VehicleCommands, AHiddenControlCannotBePressed) {
  TestWorld t;
  LoadWithShippedTemplates(t, Controlled());
  WorldRun run(t);
  t.Frames(1);
  t.Object("Canvas/Controls").SetActive(false);  // a panel took the screen
  Ran r = Command(run, "press gas");
  EXPECT_EQ(r.kind, Ran::Failed);
  EXPECT_EQ(r.message, "press gas: the driving controls are not on screen");
  EXPECT_FALSE(Controls(t).held(engine::DrivingButton::Gas));
  // Letting go is allowed with the controls hidden, even for a button that is not held; pressing
  // is what needs them on screen.
  EXPECT_EQ(Command(run, "release gas").kind, Ran::Ok);
  r = Command(run, "gear reverse");
  EXPECT_EQ(r.kind, Ran::Failed);
  EXPECT_EQ(r.message, "gear reverse: the gear control is not on screen");
  // The refused command must leave the gear as it was.
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Forward);
}

TEST(VehicleCommands, GearGoesThroughTheGearControlOrStraightToTheControlsWithoutOne) {
  {
    TestWorld t;
    LoadWithShippedTemplates(t, Controlled());
    WorldRun run(t);
    t.Frames(1);
    ASSERT_EQ(Command(run, "gear reverse").kind, Ran::Ok);
    EXPECT_EQ(Controls(t).gear(), engine::Gear::Reverse);
    EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);
    ASSERT_EQ(Command(run, "gear forward").kind, Ran::Ok);
    EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);
  }
  TestWorld t;
  // This scene has no canvas at all, which is a different case from a hidden control: here the
  // gear and the gas commands both succeed and reach the driving controls directly.
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck1.json")));
  WorldRun run(t);
  ASSERT_EQ(Command(run, "gear reverse").kind, Ran::Ok);
  ASSERT_EQ(Command(run, "press gas").kind, Ran::Ok);
  t.Seconds(2);
  EXPECT_LT(t.Get<engine::TruckController>("Truck").forwardSpeed(), -1.0f);
  EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);  // no gear control, no flag
}

// A route whose level is over when the truck reaches the bay's trigger, which
// shows the completion panel.
std::string LevelWithRoute() {
  // The bay and waypoint B share the position (20, 50), so following the route to its end takes
  // the truck into the trigger. That activates CompletePanel, which the route lists under
  // levelOver, and the level counts as over.
  return Controlled(R"(,
    { "name": "CompletePanel", "active": false },
    { "name": "Bay", "position": [20, 0, 50],
      "components": [ { "type": "BoxCollider", "size": [6, 2, 6], "isTrigger": true },
                      { "type": "ShowOnArrival", "target": "CompletePanel" } ] },
    { "name": "lvl1", "children": [
      { "name": "Route", "components": [ { "type": "Route", "levelOver": ["CompletePanel"] } ], "children": [
        { "name": "A", "position": [0, 0, 30], "components": [ { "type": "Waypoint", "speed": 8 } ] },
        { "name": "B", "position": [20, 0, 50], "components": [ { "type": "Waypoint", "speed": 5 } ] } ] } ] })");
}

TEST(VehicleCommands, AutopilotDrivesUntilTheLevelIsOverAndStops) {
  TestWorld t;
  LoadWithShippedTemplates(t, LevelWithRoute());
  WorldRun run(t);
  t.Frames(1);
  Ran r = Command(run, "autopilot");
  ASSERT_EQ(r.kind, Ran::Ok) << r.message;
  EXPECT_TRUE(t.Object("CompletePanel").activeSelf());
  // An upper bound of one minute, 3600 frames, for the whole drive.
  EXPECT_LT(run.frames, 60 * 60);
  // The autopilot is gone and has let go.
  t.Frames(1);
  EXPECT_TRUE(t.world->FindAll<engine::Autopilot>().empty());
  // Equal to a default input, so no pedal or steering from the autopilot lingers for the other
  // input sources to contend with.
  EXPECT_EQ(Controls(t).sourceInput(engine::InputSource::Autopilot), engine::DrivingInput{});
}

TEST(VehicleCommands, AutopilotFailsClearly) {
  {
    TestWorld t;
    LoadWithShippedTemplates(t, LevelWithRoute());
    WorldRun run(t);
    // The route object itself stays switched on; its inactive parent is enough to take it out of
    // the search.
    t.Object("lvl1").SetActive(false);
    Ran r = Command(run, "autopilot");
    EXPECT_EQ(r.kind, Ran::Failed);
    EXPECT_EQ(r.message, "autopilot: no route is active in the level");
    // The missing route is noticed before any frame is run.
    EXPECT_EQ(run.frames, 0);
  }
  {
    TestWorld t;
    LoadWithShippedTemplates(t, LevelWithRoute());
    WorldRun run(t);
    t.Object("Truck").SetActive(false);
    Ran r = Command(run, "autopilot");
    EXPECT_EQ(r.kind, Ran::Failed);
    EXPECT_EQ(r.message, "autopilot: no active truck tagged \"Player\" with a TruckController");
  }
  {
    // Nothing shows the completion panel: the truck stands at the end, the level goes on.
    TestWorld t;
    LoadWithShippedTemplates(t, LevelWithRoute());
    // With the trigger gone nothing activates the panel, so reaching the last waypoint does not
    // end the level.
    t.Object("Bay").SetActive(false);
    WorldRun run(t);
    Ran r = Command(run, "autopilot timeout 20");
    EXPECT_EQ(r.kind, Ran::Failed);
    EXPECT_EQ(r.message, "autopilot: the level was not over after 20 s (standing at the route's last point)");
    // The command waits out its full timeout, 1200 frames, even though the truck is already
    // standing at the last point by then.
    EXPECT_EQ(run.frames, 20 * 60);
  }
}

}  // namespace
}  // namespace vehicle_tests
