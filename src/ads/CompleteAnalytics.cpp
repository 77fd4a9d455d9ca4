/*
 * Picks the list and level key that belong to the stored mode from a small table, then activates
 * the entry whose index equals the stored level.
 */
#include "ads/CompleteAnalytics.h"

#include <string_view>

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

void CompleteAnalytics::OnEnable() {
  struct ModeList {
    int mode;
    // A pointer to member, so the table can be static and is applied to this object below.
    std::vector<engine::Ref<engine::GameObject>> CompleteAnalytics::*objects;
    std::string_view levelKey;
  };
  static constexpr ModeList lists[] = {
      {1, &CompleteAnalytics::Mode1, keys::CurrentLvlBus},
      {2, &CompleteAnalytics::Mode2, keys::CurrentLvlAnim},
      {3, &CompleteAnalytics::Mode3, keys::CurrentLvl_Park},
  };
  int mode = store().GetInt(keys::Mode);
  for (const ModeList& list : lists) {
    if (list.mode != mode) continue;
    // With mode 2 and a stored CurrentLvlAnim of 3, this is Mode2 and its fourth entry is
    // activated.
    auto& objects = this->*list.objects;
    // The level key is read afresh for every entry, as the panel always has.
    for (size_t i = 0; i < objects.size(); ++i)
      if (int(i) == store().GetInt(list.levelKey)) objects[i]->SetActive(true);
  }
}

void CompleteAnalytics::Describe(engine::Schema<CompleteAnalytics>& s) {
  s.Field("Mode1", &CompleteAnalytics::Mode1).Field("Mode2", &CompleteAnalytics::Mode2).Field("Mode3", &CompleteAnalytics::Mode3);
}

TRUCK_REGISTER(CompleteAnalytics)

}  // namespace game
