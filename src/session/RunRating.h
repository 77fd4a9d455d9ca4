#pragma once
// Stars for a level as it was driven, shown on the completion card and kept as
// the level's best. A run earns three stars, less one for each of these it
// falls short of, and never fewer than one for a level completed:
//
//   no hits     the truck ran into nothing (Hazard: cones, walls, houses, ...)
//   no resets   it never left the course (PlayArea)
//   in time     it finished within the level's par time
//
// Par time is what the level's route takes from the level's start at its
// points' speeds (the autopilot's pace, the waits included), times
// `parFactor`, plus `parExtra` seconds for what the route does not drive
// (loading, hitching). The run's
// time is scaled time from the level's start until the completion card shows.
//
// When `completePanel` opens it shows the stars (`stars[i]` active when
// earned, over the scene's empty places for them), says on `hitsText`,
// `resetsText` and `timeText` how the run went ("1 hit", "No resets",
// "Time 0:48 (par 1:20)", in `missedColor` where a star was lost), keeps
// `balanceText` on the coins held ("Balance: 13000", as the completion pays),
// and writes the best number of stars so far under `starsPrefix` + the level
// index, the game's own progress key ("Stars_Park3"), which the level lists
// show (LevelStars). The level index is the mode's `levelKey`; `mode`, when
// not 0, is the one "Mode" this rating serves (the village hosts two).
//
// It sits on an object that lives through the level, not on the card.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class RunRating : public engine::Behaviour {
  TRUCK_COMPONENT(RunRating)
 public:
  int mode = 0;
  std::string levelKey;
  std::string starsPrefix;
  engine::Ref<engine::GameObject> completePanel;
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::Text> hitsText;
  engine::Ref<engine::Text> resetsText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> balanceText;
  float parFactor = 2;
  float parExtra = 10;
  engine::Color missedColor{1.0f, 0.55f, 0.5f, 1};

  static constexpr int kMostStars = 3;

  void Start() override;
  void Update() override;

  // The stars of a completed run.
  static int Stars(int hits, int resets, double seconds, double parSeconds);
  // "1:05"
  static std::string Clock(double seconds);
  double parSeconds() const { return par_; }
  double seconds() const { return seconds_; }

  static void Describe(engine::Schema<RunRating>& s);

 private:
  bool Serves() const;
  int Hits() const;
  int Resets() const;
  void Rate();
  void Say(engine::Ref<engine::Text>& text, const std::string& words, bool missed);

  double par_ = 0;
  double seconds_ = 0;
  bool rated_ = false;
  engine::Color fineColor_{1, 1, 1, 1};
};

}  // namespace game
