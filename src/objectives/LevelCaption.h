#pragma once
// Names the level being played on a text: "TRUCK PARKING  ·  LEVEL 3". The
// level comes from the mode's current-level key (`levelKey`, "CurrentLvl_Park"
// 2 is level 3), and `format` holds the words, with {level} where the level's
// number goes. It writes the text each time its object is activated, so a
// panel's caption is right whenever the panel opens.
//
// The village scene hosts two modes on one set of panels: each mode gets its
// own caption, with `mode` set, and a caption whose `mode` is not the stored
// "Mode" leaves the text to the other (0: any mode).

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class LevelCaption : public engine::Behaviour {
  TRUCK_COMPONENT(LevelCaption)
 public:
  engine::Ref<engine::Text> text;
  std::string levelKey;
  std::string format = "LEVEL {level}";
  int mode = 0;

  void OnEnable() override;

  // `format` with {level} replaced by `level` (counting from 1).
  static std::string Caption(const std::string& format, int level);

  static void Describe(engine::Schema<LevelCaption>& s);
};

}  // namespace game
