/*
 * Keeps the garage hints in step with the truck the menu offers. Start notes the arrows' own
 * alpha, and Update then asks the menu each frame for its offer and from it sets the page text,
 * the arrows and the missing coins. Without a menu Update changes nothing.
 */
#include "menu/GarageHints.h"

#include "menu/MainMenu_Manager.h"
#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

namespace {
constexpr int kTrucksInList = 3;

void SetText(engine::Ref<engine::Text>& text, std::string value) {
  if (text && text->text != value) text->text = std::move(value);
}
}  // namespace

void GarageHints::Start() {
  if (leftArrow) leftAlpha_ = leftArrow->color->a;
  if (rightArrow) rightAlpha_ = rightArrow->color->a;
}

// Works from the alpha noted in Start, not the current one, or the dimming would compound frame
// after frame.
void GarageHints::Dim(engine::Ref<engine::Image>& arrow, float baseAlpha, bool dimmed) const {
  if (!arrow) return;
  engine::Color color = arrow->color;
  color.a = dimmed ? baseAlpha * dimmedAlpha : baseAlpha;
  arrow->color = color;
}

void GarageHints::Update() {
  if (!menu) return;
  MainMenu_Manager::GarageOffer offer = menu->ShownOffer();
  if (offer.truck >= 0)
    SetText(page, "TRUCK " + std::to_string(offer.truck + 1) + " / " + std::to_string(kTrucksInList));
  Dim(leftArrow, leftAlpha_, offer.truck <= 0);
  Dim(rightArrow, rightAlpha_, offer.truck < 0 || offer.truck == kTrucksInList - 1);
  // A price of 5000 with 3500 in Cash leaves 1500 missing; an owned truck or enough coins gives 0
  // or less, which hides the hint.
  int missing = offer.owned ? 0 : offer.price - store().GetInt(keys::Cash);
  if (shortfall) shortfall->SetActive(missing > 0);
  if (missing > 0) SetText(shortfallText, "NEED " + std::to_string(missing) + " MORE COINS");
}

void GarageHints::Describe(engine::Schema<GarageHints>& s) {
  s.Field("menu", &GarageHints::menu)
      .Field("page", &GarageHints::page)
      .Field("leftArrow", &GarageHints::leftArrow)
      .Field("rightArrow", &GarageHints::rightArrow)
      .Field("shortfall", &GarageHints::shortfall)
      .Field("shortfallText", &GarageHints::shortfallText)
      .Field("dimmedAlpha", &GarageHints::dimmedAlpha);
}

TRUCK_REGISTER(GarageHints)

}  // namespace game
