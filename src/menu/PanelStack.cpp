/*
 * Numbers each panel when it is first seen open and covers each open panel except the one with the
 * highest number.
 */
#include "menu/PanelStack.h"

#include "platform/core/Schema.h"

namespace game {

void PanelStack::LateUpdate() {
  openedAt_.resize(panels.size(), -1);
  // The list size stands for "no open panel found yet".
  size_t top = panels.size();
  for (size_t i = 0; i < panels.size(); ++i) {
    bool open = panels[i] && panels[i]->activeSelf();
    if (!open) {
      openedAt_[i] = -1;
      continue;
    }
    if (openedAt_[i] < 0) openedAt_[i] = ++openings_;
    if (top == panels.size() || openedAt_[i] >= openedAt_[top]) top = i;
  }
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i]) panels[i]->SetCovered(openedAt_[i] >= 0 && i != top);
}

void PanelStack::OnDisable() {
  for (auto& panel : panels)
    if (panel) panel->SetCovered(false);
  // The opening order is forgotten here: panels still open when the stack runs again are numbered
  // afresh, in list order.
  openedAt_.clear();
}

void PanelStack::Describe(engine::Schema<PanelStack>& s) { s.Field("panels", &PanelStack::panels); }

TRUCK_REGISTER(PanelStack)

}  // namespace game
