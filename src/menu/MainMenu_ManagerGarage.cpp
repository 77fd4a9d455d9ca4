// The garage of MainMenu_Manager: the mode buttons that open it, the arrows
// that browse the mode's three trucks, the buy and select buttons.
//
// The shown truck is whichever model of the mode's set is active; the garage
// keeps no index of its own. Both sets share one implementation driven by
// the table of the set's models and ownership keys. Truck 1 is always owned.

#include "menu/MainMenu_Manager.h"

#include "platform/engine/World.h"
#include "progress/Coins.h"
#include "progress/ProgressKeys.h"

namespace game {

struct MainMenu_Manager::TruckSet {
  ObjectRef MainMenu_Manager::*models[3];
  std::string_view ownedKeys[3];  // exactly 1 when owned; none for truck 1
};

const MainMenu_Manager::TruckSet MainMenu_Manager::kVillageTrucks{
    {&MainMenu_Manager::Truck1, &MainMenu_Manager::Truck2, &MainMenu_Manager::Truck3},
    {{}, keys::Bus2, keys::Bus3}};
const MainMenu_Manager::TruckSet MainMenu_Manager::kModeTrucks{
    {&MainMenu_Manager::Park_Truck1, &MainMenu_Manager::Park_Truck2, &MainMenu_Manager::Park_Truck3},
    {{}, keys::Park_Bus2, keys::Park_Bus3}};

namespace {
constexpr int kPrices[3] = {0, MainMenu_Manager::kTruck2Price, MainMenu_Manager::kTruck3Price};
}

const MainMenu_Manager::TruckSet* MainMenu_Manager::TrucksOfMode() const {
  switch (store().GetInt(keys::Mode)) {
    case kModeVillage:
    case kModeVillageAnim: return &kVillageTrucks;
    case kModeParking:
    case kModeTrailer:
    case kModeDriving: return &kModeTrucks;
    default: return nullptr;
  }
}

MainMenu_Manager::ObjectRef& MainMenu_Manager::Model(const TruckSet& set, int truck) { return this->*set.models[truck]; }

// Price1 tags truck 2, Price2 truck 3; truck 1 is free and has none.
MainMenu_Manager::ObjectRef* MainMenu_Manager::PriceTag(int truck) {
  if (truck == 1) return &Price1;
  if (truck == 2) return &Price2;
  return nullptr;
}

// The first active model of the set (0 to 2), or -1. The models' own flags
// count, so the test holds the same whether or not the stage is shown.
int MainMenu_Manager::ShownTruck(const TruckSet& set) {
  for (int truck = 0; truck < 3; ++truck)
    if (Model(set, truck)->activeSelf()) return truck;
  return -1;
}

MainMenu_Manager::GarageOffer MainMenu_Manager::ShownOffer() const {
  GarageOffer offer;
  const TruckSet* set = TrucksOfMode();
  if (!set) return offer;
  for (int truck = 0; truck < 3 && offer.truck < 0; ++truck)
    if (const ObjectRef& model = this->*set->models[truck]; model && model->activeSelf()) offer.truck = truck;
  if (offer.truck > 0) {
    offer.owned = store().GetInt(set->ownedKeys[offer.truck]) == 1;
    offer.price = kPrices[offer.truck];
  }
  return offer;
}

// The buy button and the truck's price tag show only for a truck not yet
// owned, the select button only for one owned: where Buy shows, SELECT cannot
// be reached.
void MainMenu_Manager::ShowOffer(const TruckSet& set, int truck) {
  bool forSale = truck > 0 && store().GetInt(set.ownedKeys[truck]) != 1;
  Buybtn->SetActive(forSale);
  if (ObjectRef* tag = PriceTag(truck)) (*tag)->SetActive(forSale);
  if (selectButton) selectButton->SetActive(!forSale);
}

void MainMenu_Manager::Browse(const TruckSet& set, int from, int to) {
  Model(set, from)->SetActive(false);
  Model(set, to)->SetActive(true);
  if (ObjectRef* tag = PriceTag(from)) (*tag)->SetActive(false);
  ShowOffer(set, to);
}

// Opens the garage on truck 1 of the mode's set, with every other model of
// both sets put away and no offer showing: whatever the last visit to the
// garage left on the stage, the player sees one truck and the state of that
// truck.
void MainMenu_Manager::ChooseMode(int mode) {
  const TruckSet& own = mode <= kModeVillageAnim ? kVillageTrucks : kModeTrucks;
  ModeSelection->SetActive(false);
  for (const TruckSet* set : {&kVillageTrucks, &kModeTrucks})
    for (int truck = 0; truck < 3; ++truck)
      if (set != &own || truck != 0) Model(*set, truck)->SetActive(false);
  Price1->SetActive(false);
  Price2->SetActive(false);
  ShowOffer(own, 0);
  store().SetInt(keys::Mode, mode);
  TruckSelection->SetActive(true);
  Gerage->SetActive(true);
  Model(own, 0)->SetActive(true);
  PlayClick();
}

// The arrows do not wrap round.
void MainMenu_Manager::OnRightBtnClick() {
  if (const TruckSet* set = TrucksOfMode())
    if (int shown = ShownTruck(*set); shown == 0 || shown == 1) Browse(*set, shown, shown + 1);
  PlayClick();
}

void MainMenu_Manager::OnLeftBtnClick() {
  if (const TruckSet* set = TrucksOfMode())
    if (int shown = ShownTruck(*set); shown == 1 || shown == 2) Browse(*set, shown, shown - 1);
  PlayClick();
}

// Ownership is not tested here: the buy button only shows for a truck not
// yet owned. Too few coins leave everything as it was, without a message.
void MainMenu_Manager::OnbuyBtnClick() {
  if (const TruckSet* set = TrucksOfMode())
    for (int truck : {1, 2})
      if (Model(*set, truck)->activeSelf()) {
        Buy(*set, truck);
        break;
      }
  PlayClick();
}

void MainMenu_Manager::Buy(const TruckSet& set, int truck) {
  if (store().GetInt(keys::Cash) < kPrices[truck]) return;
  (*PriceTag(truck))->SetActive(false);
  AddCoins(store(), -kPrices[truck]);
  store().SetInt(set.ownedKeys[truck], 1);
  Buybtn->SetActive(false);
  if (selectButton) selectButton->SetActive(true);
}

// Records the shown truck, owned or not, and moves on to the mode's level
// list. The village modes go on to their own level lists.
void MainMenu_Manager::OnSelectTruck() {
  int mode = store().GetInt(keys::Mode);
  auto recordShown = [this](const TruckSet& set) {
    if (int shown = ShownTruck(set); shown >= 0) store().SetInt(keys::Bus, shown + 1);
  };
  switch (mode) {
    case kModeVillage:
    case kModeVillageAnim:
      recordShown(kVillageTrucks);
      TruckSelection->SetActive(false);
      break;
    case kModeParking:
      TruckSelection->SetActive(false);
      LvlSelection_parking->SetActive(true);
      recordShown(kModeTrucks);
      break;
    case kModeTrailer:
      TruckSelection->SetActive(false);
      LvlSelection_parking->SetActive(false);
      LvlSelection_Transport->SetActive(true);
      recordShown(kModeTrucks);
      break;
    case kModeDriving:
      TruckSelection->SetActive(false);
      TruckLevelSelection3->SetActive(true);
      LvlSelection_parking->SetActive(false);
      LvlSelection_Transport->SetActive(false);
      recordShown(kModeTrucks);
      break;
    default: PlayClick(); return;
  }
  Gerage->SetActive(false);
  if (mode == kModeVillage) LvlSelection_Village->SetActive(true);
  if (mode == kModeVillageAnim) LvlSelection_VillageAnim->SetActive(true);
  PlayClick();
}

void MainMenu_Manager::OnBackfromTruckSelection() {
  TruckSelection->SetActive(false);
  LvlSelection_parking->SetActive(false);
  LvlSelection_Transport->SetActive(false);
  Gerage->SetActive(false);
  ModeSelection->SetActive(true);
  PlayClick();
}

}  // namespace game
