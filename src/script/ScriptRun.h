#pragma once
// What a play script's commands and conditions act on: the running game, one
// frame of 1/60 s at a time. The headless game is one (the window's scripted
// run is the same game with a window drawing each frame); tests make their own
// over a test world.
//
// A command ends in one of three ways: it held, it failed (an expectation, a
// tap or an until that did not hold: exit status 1, Check::Failed), or it
// could not go on (an ambiguous name, a runtime without the window: status 2,
// an Unexpected reason).

#include <string>
#include <vector>

#include "platform/core/Expected.h"

namespace engine {
class World;
}

namespace script {

// A frame of a scripted run, in seconds of real time: 60 frames a second.
inline constexpr double kFramesPerSecond = 60;
inline constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

class ScriptRun {
 public:
  virtual ~ScriptRun() = default;
  virtual engine::World& world() = 0;
  // Starts the game (loads scene 0) unless it has started; false when it
  // cannot, and startErrors() says why. The first wait, frames or until
  // starts it; commands before run before the game's first frame.
  virtual bool Start() = 0;
  virtual bool startFailed() const = 0;
  virtual const std::vector<std::string>& startErrors() const = 0;
  // Runs one frame (or, while the game is held in the background, advances
  // the device's clock by as much), printing the transcript.
  virtual void StepFrame() = 0;
  // Prints a line of the transcript with the current frame and time.
  virtual void Print(const std::string& line) = 0;
  // Network reachability, as the device reports it to the game.
  virtual void SetNetworkReachable(bool reachable) = 0;
  // The web pages the game has opened, oldest first.
  virtual const std::vector<std::string>& pagesOpened() const = 0;
  // Called after every command: reports what it changed without a frame (the
  // application going to the background or coming back).
  virtual void Settle() {}
};

// How a command that could run ended.
struct Check {
  bool held = true;
  std::string why;  // when it failed
  static Check Passed() { return {}; }
  static Check Failed(std::string why) { return {false, std::move(why)}; }
};

// A command's outcome: a check, or the reason the script cannot go on.
using Outcome = engine::Expected<Check>;

}  // namespace script
