// Play-script commands that drive the truck: `press C`, `release C`, `hold C S`
// (C: gas, brake, left, right), `gear forward|reverse` and `autopilot [timeout S]`.
//
// They act as a player would: through the on-screen controls when the scene has
// them (so a hidden control cannot be pressed, and the gear control keeps its
// `reverse` flag), straight on the package's MobileControls in a scene without
// any (a test track). Left and right steer in every control scheme.

#include <cstdio>
#include <optional>
#include <string>

#include "platform/engine/World.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/Waypoint.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

using engine::DrivingButton;
using engine::MobileControls;

constexpr double kDefaultAutopilotSeconds = 300;  // the longest level takes some 130 s

engine::Expected<DrivingButton> ReadControl(const Token& token) {
  static constexpr DrivingButton kButtons[] = {DrivingButton::Gas, DrivingButton::Brake, DrivingButton::Left,
                                               DrivingButton::Right};
  auto which = ReadChoice(token, {"gas", "brake", "left", "right"});
  if (!which) return engine::Unexpected(which.error());
  return kButtons[*which];
}

Outcome Press(ScriptRun& run, DrivingButton button, const std::string& name) {
  engine::World& world = run.world();
  // The gas pedal goes through its own press, as a finger's does, so what the
  // level binds to it (the village's engine sound) hears it too.
  if (engine::DrivingControls* controls = engine::LiveDrivingControls(world))
    button == DrivingButton::Gas ? controls->GasPress() : controls->Press(button);
  else if (engine::HasDrivingControls(world))
    return Check::Failed("press " + name + ": the driving controls are not on screen");
  else
    MobileControls::Of(run.world()).Press(button);
  return Check::Passed();
}

// Letting go always works: a hidden control has let go already.
Outcome Release(ScriptRun& run, DrivingButton button) {
  engine::DrivingControls* controls = engine::LiveDrivingControls(run.world());
  if (controls && button == DrivingButton::Gas)
    controls->GasRelease();
  else
    MobileControls::Of(run.world()).Release(button);
  return Check::Passed();
}

engine::Expected<Action> ParsePressOrRelease(const Tokens& args, bool press) {
  auto button = ReadControl(args[0]);
  if (!button) return engine::Unexpected(button.error());
  return Action([button = *button, name = args[0].text, press](ScriptRun& run) {
    return press ? Press(run, button, name) : Release(run, button);
  });
}

engine::Expected<Action> ParseHold(const Tokens& args) {
  auto button = ReadControl(args[0]);
  if (!button) return engine::Unexpected(button.error());
  auto frames = ReadSecondsAsFrames(args[1], SecondsFrom::AboveZero);
  if (!frames) return engine::Unexpected(frames.error());
  return Action([button = *button, name = args[0].text, frames = *frames](ScriptRun& run) -> Outcome {
    Outcome pressed = Press(run, button, name);
    if (!pressed || !pressed->held) return pressed;
    for (long long i = frames; i > 0; --i) run.StepFrame();
    return Release(run, button);
  });
}

engine::Expected<Action> ParseGear(const Tokens& args) {
  auto which = ReadChoice(args[0], {"forward", "reverse"});
  if (!which) return engine::Unexpected(which.error());
  engine::Gear gear = *which == 1 ? engine::Gear::Reverse : engine::Gear::Forward;
  return Action([gear, name = args[0].text](ScriptRun& run) -> Outcome {
    engine::World& world = run.world();
    if (engine::GearControl* control = engine::LiveGearControl(world))
      control->Select(gear);
    else if (engine::HasGearControl(world))
      return Check::Failed("gear " + name + ": the gear control is not on screen");
    else
      MobileControls::Of(run.world()).SetGear(gear);
    return Check::Passed();
  });
}

// Drives with an Autopilot of its own until the route's level is over.
class AutopilotRun {
 public:
  AutopilotRun(ScriptRun& run, engine::Route& route) : run_(run), route_(&route) {
    engine::GameObject& holder = run.world().activeScene().CreateObject("Autopilot (play script)");
    holder_ = &holder;
    pilot_ = &holder.AddComponent<engine::Autopilot>();
  }
  ~AutopilotRun() {
    if (holder_) run_.world().Destroy(*holder_);
  }

  Outcome Drive(long long frames, double timeout) {
    for (; frames > 0; --frames) {
      if (auto over = Over()) return *over;
      run_.StepFrame();
    }
    if (auto over = Over()) return *over;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout);
    return Check::Failed("autopilot: the level was not over after " + std::string(seconds) + " s (" +
                         pilot_->status() + ")");
  }

 private:
  // Passed once the level is over, failed when it can no longer be, nothing meanwhile.
  std::optional<Outcome> Over() const {
    if (!route_ || !pilot_)
      return Outcome(Check::Failed("autopilot: the level's scene was unloaded before the level was over"));
    if (route_->HasLevelOverObjects() ? route_->LevelOverShown() : pilot_->routeDone()) return Outcome(Check::Passed());
    return std::nullopt;
  }

  ScriptRun& run_;
  engine::Ref<engine::Route> route_;
  engine::Ref<engine::GameObject> holder_;
  engine::Ref<engine::Autopilot> pilot_;
};

engine::Expected<Action> ParseAutopilot(const Tokens& args) {
  double timeout = kDefaultAutopilotSeconds;
  if (!args.empty()) {
    if (args.size() != 2 || !args[0].Is("timeout"))
      return engine::Unexpected("expected nothing, or timeout and a number of seconds above 0");
    auto seconds = ReadSeconds(args[1], SecondsFrom::AboveZero);
    if (!seconds) return engine::Unexpected("timeout " + seconds.error());
    timeout = *seconds;
  }
  return Action([timeout](ScriptRun& run) -> Outcome {
    engine::World& world = run.world();
    engine::Route* route = engine::ActiveRoute(world);
    if (!route) return Check::Failed("autopilot: no route is active in the level");
    if (route->Waypoints().empty())
      return Check::Failed("autopilot: the route \"" + route->gameObject().path() + "\" has no waypoints");
    if (!engine::PlayerTruck(world))
      return Check::Failed("autopilot: no active truck tagged \"Player\" with a TruckController");
    AutopilotRun drive(run, *route);
    return drive.Drive(FramesIn(timeout), timeout);
  });
}

const bool kVehicleRegistered = [] {
  RegisterCommand({"press", "press gas|brake|left|right", 1, 1,
                   [](const Tokens& a) { return ParsePressOrRelease(a, true); }});
  RegisterCommand({"release", "release gas|brake|left|right", 1, 1,
                   [](const Tokens& a) { return ParsePressOrRelease(a, false); }});
  RegisterCommand({"hold", "hold gas|brake|left|right SECONDS", 2, 2, ParseHold});
  RegisterCommand({"gear", "gear forward|reverse", 1, 1, ParseGear});
  RegisterCommand({"autopilot", "autopilot [timeout SECONDS]", 0, 2, ParseAutopilot});
  return true;
}();

}  // namespace

}  // namespace script
