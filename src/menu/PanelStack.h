#pragma once
// The menu's full-screen panels as a stack: the panel opened last is the one
// the player sees and presses; a panel left open under it is covered (drawn
// and pressed no more, RectTransform::covered) and stays open.
//
// Why: the menu's handlers open a panel without always closing the one under
// it. A level list that gameplay asked for opens over the main panel, which
// stays open; a parking list asked for earlier stays open under the mode
// choice. Drawn in file order, the older panel would show over the newer one,
// or through the garage, whose panel is see-through so that its truck on the
// stage shows: the main menu's title and buttons over the garage, its PLAY
// button pressable through the truck. The panels' active flags are the
// menu's own state, which the handlers and the gameplay scenes read (the main
// panel stays open under a list that gameplay asked for), so the stack
// touches only what is shown.
//
// Panels opened in the same frame count in list order, the later one on top,
// as they are drawn. The stack looks after the frame's handlers, in
// LateUpdate, so that the frame drawn shows one panel only. A panel that
// comes back on top (the one over it closed) is shown again.

#include <vector>

#include "platform/engine/Behaviour.h"

namespace game {

class PanelStack : public engine::Behaviour {
  TRUCK_COMPONENT(PanelStack)
 public:
  std::vector<engine::Ref<engine::GameObject>> panels;

  void LateUpdate() override;
  void OnDisable() override;

  static void Describe(engine::Schema<PanelStack>& s);

 private:
  std::vector<long> openedAt_;  // by panel: when it was last seen opening; -1 while closed
  long openings_ = 0;
};

}  // namespace game
