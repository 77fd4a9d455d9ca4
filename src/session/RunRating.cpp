/*
 * Times a level and grades it when its completion panel opens. While the panel is closed, Update
 * only adds frame time to `seconds_`; the first frame that finds it open calls Rate, and `rated_`
 * keeps that from happening twice. Rate reads the hazards, the play area and the active route from
 * the world at that moment, then fills the card and stores the result. From then on an open panel
 * only has its balance line kept current.
 */
#include "session/RunRating.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "objectives/Hazard.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/Waypoint.h"
#include "progress/ProgressKeys.h"

namespace game {

namespace {

// What the route takes from `start` at its points' speeds, waits included.
double RouteSeconds(const engine::Route& route, std::optional<engine::Vec3> start) {
  double seconds = 0;
  std::optional<engine::Vec3> from = start;
  for (const engine::Waypoint* w : route.Waypoints()) {
    engine::Vec3 at = w->gameObject().transform().position();
    // Each leg is driven at the speed of the point it leads to, measured on the ground with height
    // ignored. A leg of 30 at speed 6 with a wait of 2 adds 30 / 6 + 2 = 7 seconds. Speeds below 1
    // count as 1, so a zero cannot divide. Without a start, the first point adds only its wait.
    if (from) seconds += std::hypot(at.x - from->x, at.z - from->z) / std::max(1.0f, w->speed);
    seconds += w->wait;
    from = at;
  }
  return seconds;
}

std::string Counted(int n, const char* one, const char* many, const char* none) {
  if (n == 0) return none;
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int RunRating::Stars(int hits, int resets, double seconds, double parSeconds) {
  // Each kind of miss costs one star however often it happened: 5 hits, no resets and 50 seconds
  // against a par of 45 give 3 - 2 = 1. A time exactly on par is not a miss.
  int short_ = (hits > 0) + (resets > 0) + (seconds > parSeconds);
  return std::max(1, kMostStars - short_);
}

std::string RunRating::Clock(double seconds) {
  // Rounded before it is split, so 59.6 seconds become 60 and read "1:00", not "0:60".
  int s = int(std::lround(std::max(0.0, seconds)));
  std::string ss = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss);
}

bool RunRating::Serves() const { return mode == 0 || store().GetInt(keys::Mode) == mode; }

void RunRating::Start() {
  // The colour the scene gave `hitsText` serves all three lines when nothing was missed. It has to
  // be taken before Say first overwrites it.
  if (hitsText) fineColor_ = hitsText->color;
}

void RunRating::Update() {
  if (!Serves() || !completePanel) return;
  if (!completePanel->activeInHierarchy()) {
    seconds_ += time().deltaTime();
    return;
  }
  if (!rated_) Rate();
  // The village pays as its card opens: the balance follows the coins.
  if (balanceText) {
    std::string balance = "Balance: " + std::to_string(store().GetInt(keys::Cash));
    if (balanceText->text != balance) balanceText->text = balance;
  }
}

int RunRating::Hits() const {
  int hits = 0;
  // Hazards that are not solid do not count against the run.
  for (const Hazard* h : world().FindAll<Hazard>())
    if (h->solid()) hits += h->meetings();
  return hits;
}

int RunRating::Resets() const {
  const PlayArea* area = PlayArea::Of(world());
  return area ? area->resets() : 0;
}

void RunRating::Rate() {
  rated_ = true;
  // The level's route, as the manager started it (it may start after this does).
  const engine::Route* route = engine::ActiveRoute(world());
  const PlayArea* area = PlayArea::Of(world());
  std::optional<engine::Vec3> start;
  if (area && area->start) start = area->start->transform().position();
  // A route of 35 seconds with factor 2 and 10 extra gives a par of 80. Without an active route
  // the par is `parExtra` alone.
  par_ = (route ? RouteSeconds(*route, start) * parFactor : 0) + parExtra;
  int hits = Hits(), resets = Resets();
  int earned = Stars(hits, resets, seconds_, par_);
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(int(i) < earned);
  Say(hitsText, Counted(hits, "hit", "hits", "No hits"), hits > 0);
  Say(resetsText, Counted(resets, "reset", "resets", "No resets"), resets > 0);
  Say(timeText, "Time " + Clock(seconds_) + " (par " + Clock(par_) + ")", seconds_ > par_);
  Log("Run rated " + std::to_string(earned) + " stars: " + std::to_string(hits) + " hits, " +
      std::to_string(resets) + " resets, " + Clock(seconds_) + " of par " + Clock(par_));
  int level = store().GetInt(levelKey);
  // The card is already filled in by now; a missing prefix or a negative level only means that no
  // best is kept.
  if (starsPrefix.empty() || level < 0) return;
  std::string key = starsPrefix + std::to_string(level);
  // Only a better result is written, so replaying a level badly cannot lower its best.
  if (earned > store().GetInt(key)) store().SetInt(key, earned);
}

void RunRating::Say(engine::Ref<engine::Text>& text, const std::string& words, bool missed) {
  if (!text) return;
  text->text = words;
  text->color = missed ? missedColor : fineColor_;
}

void RunRating::Describe(engine::Schema<RunRating>& s) {
  s.Field("mode", &RunRating::mode)
      .Field("levelKey", &RunRating::levelKey)
      .Field("starsPrefix", &RunRating::starsPrefix)
      .Field("completePanel", &RunRating::completePanel)
      .Field("stars", &RunRating::stars)
      .Field("hitsText", &RunRating::hitsText)
      .Field("resetsText", &RunRating::resetsText)
      .Field("timeText", &RunRating::timeText)
      .Field("balanceText", &RunRating::balanceText)
      .Field("parFactor", &RunRating::parFactor)
      .Field("parExtra", &RunRating::parExtra)
      .Field("missedColor", &RunRating::missedColor);
}

TRUCK_REGISTER(RunRating)

}  // namespace game
