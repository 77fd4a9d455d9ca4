// Play-script commands that drive the truck: `press C`, `release C`, `hold C S`
// (C: gas, brake, left, right), `gear forward|reverse` and `autopilot [timeout S]`.
//
// They act as a player would: through the on-screen controls when the scene has
// them (so a hidden control cannot be pressed, and the gear control keeps its
// `reverse` flag), straight on the package's MobileControls in a scene without
// any (a test track). Left and right steer in every control scheme.

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "script/ScriptHooks.h"
#include "platform/engine/World.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/Waypoint.h"

namespace script {

namespace {

using engine::DrivingButton;
using engine::MobileControls;

constexpr double kFramesPerSecond = 60;
constexpr double kDefaultAutopilotTimeout = 300;  // the longest level takes some 130 s
constexpr double kLongestWait = 24 * 3600;  // a script that asks for more has a typo

std::optional<DrivingButton> ButtonNamed(const std::string& name) {
  if (name == "gas") return DrivingButton::Gas;
  if (name == "brake") return DrivingButton::Brake;
  if (name == "left") return DrivingButton::Left;
  if (name == "right") return DrivingButton::Right;
  return std::nullopt;
}

// A number of seconds: finite, above 0, not absurdly long.
std::optional<double> SecondsIn(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0 || value > kLongestWait)
    return std::nullopt;
  return value;
}

int FramesIn(double seconds) { return int(std::lround(seconds * kFramesPerSecond)); }

// The interpreter adds the usage to these messages.
std::optional<std::string> CheckControl(const std::string& command, const std::vector<std::string>& args, size_t count) {
  if (args.size() != count) return command + ": wrong number of arguments";
  if (!ButtonNamed(args[0])) return command + ": expected gas, brake, left or right, got \"" + args[0] + "\"";
  return std::nullopt;
}

script::HookResult Press(script::ScriptRun& run, const std::string& name) {
  engine::World& world = run.world();
  DrivingButton button = *ButtonNamed(name);
  // The gas pedal goes through its own press, as a finger's does, so what the
  // level binds to it (the village's engine sound) hears it too.
  if (engine::DrivingControls* controls = engine::LiveDrivingControls(world))
    button == DrivingButton::Gas ? controls->GasPress() : controls->Press(button);
  else if (engine::HasDrivingControls(world))
    return script::HookResult::Failure("press " + name + ": the driving controls are not on screen");
  else
    MobileControls::Instance().Press(button);
  return script::HookResult::Success();
}

// Letting go always works: a hidden control has let go already.
script::HookResult Release(script::ScriptRun& run, const std::string& name) {
  DrivingButton button = *ButtonNamed(name);
  engine::DrivingControls* controls = engine::LiveDrivingControls(run.world());
  if (controls && button == DrivingButton::Gas)
    controls->GasRelease();
  else
    MobileControls::Instance().Release(button);
  return script::HookResult::Success();
}

script::HookResult Hold(script::ScriptRun& run, const std::vector<std::string>& args) {
  script::HookResult pressed = Press(run, args[0]);
  if (pressed.kind != script::HookResult::Ok) return pressed;
  for (int i = FramesIn(*SecondsIn(args[1])); i > 0; --i) run.StepFrame();
  return Release(run, args[0]);
}

script::HookResult Gear(script::ScriptRun& run, const std::string& which) {
  engine::World& world = run.world();
  engine::Gear gear = which == "reverse" ? engine::Gear::Reverse : engine::Gear::Forward;
  if (engine::GearControl* control = engine::LiveGearControl(world))
    control->Select(gear);
  else if (engine::HasGearControl(world))
    return script::HookResult::Failure("gear " + which + ": the gear control is not on screen");
  else
    MobileControls::Instance().SetGear(gear);
  return script::HookResult::Success();
}

// Drives with an Autopilot of its own until the route's level is over.
class AutopilotRun {
 public:
  AutopilotRun(script::ScriptRun& run, engine::Route& route) : run_(run), route_(&route) {
    engine::GameObject& holder = run.world().activeScene().CreateObject("Autopilot (play script)");
    holder_ = &holder;
    pilot_ = &holder.AddComponent<engine::Autopilot>();
  }
  ~AutopilotRun() {
    if (holder_) run_.world().Destroy(*holder_);
  }

  script::HookResult Drive(double timeout) {
    for (int frames = FramesIn(timeout); frames > 0; --frames) {
      if (auto over = Over()) return *over;
      run_.StepFrame();
    }
    if (auto over = Over()) return *over;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout);
    return script::HookResult::Failure("autopilot: the level was not over after " + std::string(seconds) + " s (" +
                               pilot_->status() + ")");
  }

 private:
  // Success once the level is over, a failure when it can no longer be, nothing meanwhile.
  std::optional<script::HookResult> Over() const {
    if (!route_ || !pilot_)
      return script::HookResult::Failure("autopilot: the level's scene was unloaded before the level was over");
    if (route_->HasLevelOverObjects() ? route_->LevelOverShown() : pilot_->routeDone()) return script::HookResult::Success();
    return std::nullopt;
  }

  script::ScriptRun& run_;
  engine::Ref<engine::Route> route_;
  engine::Ref<engine::GameObject> holder_;
  engine::Ref<engine::Autopilot> pilot_;
};

std::optional<std::string> CheckAutopilot(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 2 && args[0] == "timeout" && SecondsIn(args[1])) return std::nullopt;
  return std::string("autopilot: expected nothing, or timeout and a number of seconds above 0");
}

script::HookResult Autopilot(script::ScriptRun& run, const std::vector<std::string>& args) {
  engine::World& world = run.world();
  engine::Route* route = engine::ActiveRoute(world);
  if (!route) return script::HookResult::Failure("autopilot: no route is active in the level");
  if (route->Waypoints().empty())
    return script::HookResult::Failure("autopilot: the route \"" + route->gameObject().path() + "\" has no waypoints");
  if (!engine::PlayerTruck(world))
    return script::HookResult::Failure("autopilot: no active truck tagged \"Player\" with a TruckController");
  double timeout = args.empty() ? kDefaultAutopilotTimeout : *SecondsIn(args[1]);
  AutopilotRun drive(run, *route);
  return drive.Drive(timeout);
}

[[maybe_unused]] const bool registered = [] {
  script::AddCommand({"press", "press gas|brake|left|right",
              [](const std::vector<std::string>& a) { return CheckControl("press", a, 1); },
              [](script::ScriptRun& run, const std::vector<std::string>& a) { return Press(run, a[0]); }});
  script::AddCommand({"release", "release gas|brake|left|right",
              [](const std::vector<std::string>& a) { return CheckControl("release", a, 1); },
              [](script::ScriptRun& run, const std::vector<std::string>& a) { return Release(run, a[0]); }});
  script::AddCommand({"hold", "hold gas|brake|left|right SECONDS",
              [](const std::vector<std::string>& a) -> std::optional<std::string> {
                if (auto bad = CheckControl("hold", a, 2)) return bad;
                if (!SecondsIn(a[1])) return "hold: expected a number of seconds above 0, got \"" + a[1] + "\"";
                return std::nullopt;
              },
              Hold});
  script::AddCommand({"gear", "gear forward|reverse",
              [](const std::vector<std::string>& a) -> std::optional<std::string> {
                if (a.size() == 1 && (a[0] == "forward" || a[0] == "reverse")) return std::nullopt;
                if (a.size() != 1) return "gear: wrong number of arguments";
                return "gear: expected forward or reverse, got \"" + a[0] + "\"";
              },
              [](script::ScriptRun& run, const std::vector<std::string>& a) { return Gear(run, a[0]); }});
  script::AddCommand({"autopilot", "autopilot [timeout SECONDS]", CheckAutopilot, Autopilot});
  return true;
}();

}  // namespace

}  // namespace script
