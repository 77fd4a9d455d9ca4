/*
 * Words the cause of a failed level and puts it into a text each time the component is enabled.
 * Of() asks the active parking judge first: if its hits are used up, HitsText sums the touched
 * obstacles by kind. Otherwise the hazard met last gives its own failText, and with none the
 * scene's text stands.
 */
#include "objectives/FailReason.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "objectives/Hazard.h"
#include "objectives/ParkingJudge.h"
#include "objectives/Tags.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace game {

namespace {

// "a wall", "2 cones"
std::string Counted(int n, const std::string& what) {
  // The article is fixed and the plural just adds "s", so a hazard's `what` has to be a noun that
  // suits both.
  return n == 1 ? "a " + what : std::to_string(n) + " " + what + "s";
}

// "2 cones and a wall", "a cone, a wall and 2 barrels"
std::string Listed(const std::vector<std::string>& items) {
  std::string list;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? " and " : ", ";
    list += items[i];
  }
  return list;
}

// The judge's hits by what was hit, most first: the obstacles the truck
// touched, counted as the judge counts them (each new touch).
std::string HitsText(engine::World& world) {
  std::vector<std::pair<std::string, int>> byWhat;
  int hits = 0;
  for (const Hazard* h : world.FindAll<Hazard>()) {
    // An obstacle without a name is left out of the total as well as the list.
    if (!h->gameObject().CompareTag(tags::Obstacle) || h->meetings() == 0 || h->what.empty()) continue;
    hits += h->meetings();
    auto it = std::find_if(byWhat.begin(), byWhat.end(), [&](const auto& e) { return e.first == h->what; });
    if (it == byWhat.end())
      byWhat.push_back({h->what, h->meetings()});
    else
      it->second += h->meetings();
  }
  // Stable, so kinds with equal counts stay in the order they were found.
  std::stable_sort(byWhat.begin(), byWhat.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> items;
  for (const auto& [what, n] : byWhat) items.push_back(Counted(n, what));
  // The total never reads below the budget, since unnamed obstacles are not summed: if the budget
  // were 5 and the named ones made 4, the head would say "5 hits" and the list would account for
  // 4.
  std::string head = std::to_string(std::max(hits, ParkingJudge::kHitBudget)) + " hits";
  return items.empty() ? head + " on obstacles" : head + ": " + Listed(items);
}

const ParkingJudge* ActiveJudge(engine::World& world) {
  return world.FindFirst<ParkingJudge>([](const ParkingJudge& j) { return j.isActiveAndEnabled(); });
}

}  // namespace

std::string FailReason::Of(engine::World& world) {
  // A judge that still has hits left did not end the level by hits, so the search goes on to the
  // hazards.
  if (const ParkingJudge* judge = ActiveJudge(world); judge && judge->hitsLeft() <= 0) return HitsText(world);
  // Only hazards with a failText and a lastMet() above 0 compete; on a tie the first one found
  // stays.
  const Hazard* last = nullptr;
  for (const Hazard* h : world.FindAll<Hazard>())
    if (!h->failText.empty() && h->lastMet() > 0 && (!last || h->lastMet() > last->lastMet())) last = h;
  return last ? last->failText : std::string();
}

void FailReason::Awake() {
  // Saved before OnEnable overwrites it; otherwise the fallback would be the reason of an earlier
  // failure.
  if (text) sceneText_ = text->text;
}

void FailReason::OnEnable() {
  if (!text) return;
  std::string reason = Of(world());
  text->text = reason.empty() ? sceneText_ : reason;
}

void FailReason::Describe(engine::Schema<FailReason>& s) { s.Field("text", &FailReason::text); }

TRUCK_REGISTER(FailReason)

}  // namespace game
