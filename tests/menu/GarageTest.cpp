// The garage: mode buttons open it on truck 1 of the mode's set; the arrows
// browse three trucks without wrapping and show the buy button and price tag
// of a truck not yet owned; buying needs exact coins and owns the truck in
// its own set only; select records the shown truck and moves on.

#include <gtest/gtest.h>

#include <array>

#include "MenuTesting.h"
#include "progress/ProgressKeys.h"
#include "progress/SessionFlags.h"

using menu_testing::MenuTest;
using menu_testing::Tap;
namespace keys = game::keys;

namespace {

// Taps through the truck garage of a started menu by handler name, then compares the stored keys
// and the active flags of scene objects with what the step should leave behind. The Garage fixture
// supplies the steps and two readings, the models shown and the offer shown, which the
// parameterised suites reuse. Browsing and Buying run one scenario on both truck sets, with the
// keys of the opposite set at hand so that a write to the wrong set shows up. Order matters: play
// comes before a mode button, which opens the garage on truck 1, and the arrows count from there.
const char* kModeButtons[] = {"", "Mode1_TruckVillege", "Mode2_TruckVillegeAnim", "Mode3_TruckParking",
                              "Mode4_TruckParking", "Mode5_TruckDriving"};
// Both sets are listed, so a comparison with a single name also proves that the five other models
// are hidden.
const char* kModels[] = {"Truck1", "Truck2", "Truck3", "Park_Truck1", "Park_Truck2", "Park_Truck3"};

class Garage : public MenuTest {
 protected:
  void SetUp() override {
    // Stored before the menu starts, because tests below compare the number of clicks.
    t.store->SetInt(keys::Sound, 1);
    StartMenu();
  }
  // Takes a mode from 1 to 5, which indexes kModeButtons directly; entry 0 is an empty filler. It
  // makes two taps, so it adds two clicks.
  void OpenGarage(int mode) {
    Tap(*t.world, "OnPlaybtnclick");
    Tap(*t.world, kModeButtons[mode]);
  }
  // Zero is a valid count and leaves truck 1 shown, which the mode 1 case of Selecting relies on.
  void Right(int times = 1) {
    for (int i = 0; i < times; ++i) Tap(*t.world, "OnRightBtnClick");
  }
  void Left(int times = 1) {
    for (int i = 0; i < times; ++i) Tap(*t.world, "OnLeftBtnClick");
  }
  std::vector<std::string> ShownModels() {
    std::vector<std::string> shown;
    for (const char* model : kModels)
      if (Active(model)) shown.push_back(model);
    return shown;
  }
  // Buy button, price tag of truck 2, price tag of truck 3.
  std::array<bool, 3> Offer() { return {Active("Buybtn"), Active("Price1"), Active("Price2")}; }
};

using OfferShown = std::array<bool, 3>;
constexpr OfferShown kNoOffer{false, false, false};
// The tags are numbered one below their trucks: Price1 belongs to truck 2 and Price2 to truck 3.
constexpr OfferShown kTruck2ForSale{true, true, false};
constexpr OfferShown kTruck3ForSale{true, false, true};

class ModeButton : public Garage, public ::testing::WithParamInterface<int> {};

TEST_P(ModeButton, WritesTheModeAndOpensTheGarageOnTruckOneOfItsSet) {
  int mode = GetParam();
  OpenGarage(mode);
  EXPECT_EQ(Key(keys::Mode), mode);
  EXPECT_FALSE(Active("ModeSelection"));
  EXPECT_TRUE(Active("TruckSelection"));
  EXPECT_TRUE(Active("Gerage"));
  // Modes 1 and 2 share the first truck set; modes 3 to 5 share the Park set.
  EXPECT_EQ(ShownModels(), std::vector<std::string>{mode <= 2 ? "Truck1" : "Park_Truck1"});
  EXPECT_EQ(Offer(), kNoOffer);
  EXPECT_EQ(Clicks(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeButton, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(Garage, AModeButtonShowsOneTruckWhateverTheLastVisitLeftOnTheStage) {
  OpenGarage(3);
  // Leaves truck 3 and its price tag on the stage, the leftovers that the next mode button has to
  // clear.
  Right(2);
  ASSERT_EQ(Offer(), kTruck3ForSale);
  Tap(*t.world, "OnBackfromTruckSelection");
  EXPECT_EQ(ShownModels(), std::vector<std::string>{"Park_Truck3"}) << "back leaves the models alone";
  // Mode 4 uses the same set as mode 3, so this checks the reset to truck 1 within one set. The
  // tap on mode 1 further down checks that a leftover of the Park set goes when the set changes.
  Tap(*t.world, kModeButtons[4]);
  EXPECT_EQ(ShownModels(), std::vector<std::string>{"Park_Truck1"});
  EXPECT_EQ(Offer(), kNoOffer);
  Right();
  EXPECT_EQ(ShownModels(), std::vector<std::string>{"Park_Truck2"});
  Tap(*t.world, "OnBackfromTruckSelection");
  Tap(*t.world, kModeButtons[1]);
  EXPECT_EQ(ShownModels(), std::vector<std::string>{"Truck1"});
  EXPECT_EQ(Offer(), kNoOffer);
}

// One garage scenario, run for either truck set.
struct TruckSet {
  const char* name;
  int mode;
  const char* models[3];
  std::string_view owned2, owned3;
  std::string_view other2, other3;  // the other set's keys
};

// The last two keys are the owned keys of kModeSet, and kModeSet names these in return. A change
// to one set's keys must be mirrored in the other.
const TruckSet kVillageSet{"Village", 1, {"Truck1", "Truck2", "Truck3"}, keys::Bus2, keys::Bus3,
                           keys::Park_Bus2, keys::Park_Bus3};
const TruckSet kModeSet{"Modes3to5", 3, {"Park_Truck1", "Park_Truck2", "Park_Truck3"}, keys::Park_Bus2,
                        keys::Park_Bus3, keys::Bus2, keys::Bus3};

class Browsing : public Garage, public ::testing::WithParamInterface<TruckSet> {
 protected:
  void Open() { OpenGarage(GetParam().mode); }
  // Trucks are numbered from 1 and the array from 0, so Shows(2) gives models[1]. The result is a
  // one-element list that can be compared with ShownModels.
  std::vector<std::string> Shows(int truck) { return {GetParam().models[truck - 1]}; }
};

TEST_P(Browsing, RightShowsTheNextTruckWithItsOfferUnlessOwned) {
  Open();
  Right();
  EXPECT_EQ(ShownModels(), Shows(2));
  EXPECT_EQ(Offer(), kTruck2ForSale);
  Right();
  EXPECT_EQ(ShownModels(), Shows(3));
  EXPECT_EQ(Offer(), kTruck3ForSale);
}

TEST_P(Browsing, OwnedTrucksShowNoOfferAndOwnedMeansExactlyOne) {
  t.store->SetInt(GetParam().owned2, 1);
  // Any stored value but 1 should leave the truck for sale, so truck 3 still gets its offer while
  // truck 2, stored as 1, gets none.
  t.store->SetInt(GetParam().owned3, 2);
  Open();
  Right();
  EXPECT_EQ(Offer(), kNoOffer);
  Right();
  EXPECT_EQ(Offer(), kTruck3ForSale) << "a value other than 1 does not own the truck";
}

TEST_P(Browsing, TheArrowsDoNotWrapRound) {
  Open();
  Left();
  EXPECT_EQ(ShownModels(), Shows(1));
  EXPECT_EQ(Offer(), kNoOffer);
  // Two steps reach truck 3 from truck 1, and the third one tries to go past the end.
  Right(2);
  Right();
  EXPECT_EQ(ShownModels(), Shows(3));
  EXPECT_EQ(Offer(), kTruck3ForSale);
}

TEST_P(Browsing, GoingBackHidesTheLaterTagAndShowsTheOfferOfTheEarlierTruck) {
  Open();
  Right(2);
  Left();
  EXPECT_EQ(ShownModels(), Shows(2));
  EXPECT_EQ(Offer(), kTruck2ForSale);
  Left();
  EXPECT_EQ(ShownModels(), Shows(1));
  EXPECT_EQ(Offer(), kNoOffer);
}

TEST_P(Browsing, GoingBackToAnOwnedTruckShowsNoOffer) {
  t.store->SetInt(GetParam().owned2, 1);
  Open();
  Right(2);
  Left();
  EXPECT_EQ(ShownModels(), Shows(2));
  EXPECT_EQ(Offer(), kNoOffer);
}

TEST_P(Browsing, OwningATruckOfThisSetDoesNotOwnItInTheOtherSet) {
  // Exactly the price of truck 2, so the purchase goes through and leaves no coins. The offer
  // expected at the end therefore depends on ownership and not on what the player can afford.
  t.store->SetInt(keys::Cash, 2000);
  Open();
  Right();
  Tap(*t.world, "OnbuyBtnClick");
  EXPECT_EQ(Key(GetParam().owned2), 1);
  EXPECT_EQ(Key(GetParam().other2), 0);
  Tap(*t.world, "OnBackfromTruckSelection");
  // Back has returned to the mode screen, so a mode button is tapped without play. Mode 1 crosses
  // to mode 3 and mode 3 crosses to mode 1, which switches the truck set either way.
  Tap(*t.world, kModeButtons[GetParam().mode == 1 ? 3 : 1]);
  Right();
  EXPECT_EQ(Offer(), kTruck2ForSale);
}

TEST_P(Browsing, SelectRecordsTheShownTruckOwnedOrNot) {
  Open();
  Right(2);
  Tap(*t.world, "OnSelectTruck");
  EXPECT_EQ(Key(keys::Bus), 3);
  // Selecting must not grant the truck: the choice is stored as 3 while its owned key still reads
  // 0.
  EXPECT_EQ(Key(GetParam().owned3), 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, Browsing, ::testing::Values(kVillageSet, kModeSet),
                         [](const auto& info) { return std::string(info.param.name); });

// One attempt to buy: the truck shown, the coins held beforehand and whether the purchase should
// succeed.
struct Purchase {
  const char* name;
  int truck;
  int cash;
  bool bought;
};

// Combine pairs both sets with five purchases, giving ten cases.
class Buying : public Garage, public ::testing::WithParamInterface<std::tuple<TruckSet, Purchase>> {};

TEST_P(Buying, TakesTheExactPriceOrLeavesEverythingAsItWas) {
  auto [set, buy] = GetParam();
  t.store->SetInt(keys::Cash, buy.cash);
  OpenGarage(set.mode);
  Right(buy.truck - 1);
  // Taken before the tap, so that a refused purchase can be checked to leave the same button and
  // tag on screen.
  OfferShown before = Offer();
  Tap(*t.world, "OnbuyBtnClick");
  std::string_view owned = buy.truck == 2 ? set.owned2 : set.owned3;
  int price = buy.truck == 2 ? 2000 : 5000;
  // With 7000 coins truck 2 leaves 7000 - 2000 = 5000; with 1999 nothing is taken.
  EXPECT_EQ(Key(keys::Cash), buy.bought ? buy.cash - price : buy.cash);
  EXPECT_EQ(Key(owned), buy.bought ? 1 : 0);
  EXPECT_EQ(Offer(), buy.bought ? kNoOffer : before);
  EXPECT_EQ(Key(set.other2) + Key(set.other3), 0);
  // The coin label is read after a frame has run, so it has had a chance to follow the stored
  // amount.
  t.Frames(1);
  EXPECT_EQ(t.Get<engine::Text>("TruckGerageCash").text, std::to_string(Key(keys::Cash)));
}

INSTANTIATE_TEST_SUITE_P(
    Prices, Buying,
    ::testing::Combine(::testing::Values(kVillageSet, kModeSet),
                       ::testing::Values(Purchase{"Truck2Exactly", 2, 2000, true},
                                         Purchase{"Truck2OneShort", 2, 1999, false},
                                         Purchase{"Truck2WithChange", 2, 7000, true},
                                         Purchase{"Truck3Exactly", 3, 5000, true},
                                         Purchase{"Truck3OneShort", 3, 4999, false})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_F(Garage, BuyingWithTruckOneShownDoesNothing) {
  // Enough for either truck, so a refusal cannot come from a lack of coins.
  t.store->SetInt(keys::Cash, 9000);
  OpenGarage(3);
  menu().OnbuyBtnClick();  // the button is hidden; the handler still guards
  EXPECT_EQ(Key(keys::Cash), 9000);
  // HasKey is stricter than reading 0: the handler must not write the key at all.
  EXPECT_FALSE(t.store->HasKey(keys::Park_Bus2));
  EXPECT_FALSE(t.store->HasKey(keys::Park_Bus3));
}

// With the parking and trailer lists left open (by requests from gameplay),
// which lists are open after select.
struct Selection {
  int mode;
  int rights;
  int bus;
  std::vector<std::string> open;
};

class Selecting : public Garage, public ::testing::WithParamInterface<Selection> {};

TEST_P(Selecting, RecordsTheTruckAndOpensTheModesLevelList) {
  const Selection& s = GetParam();
  OpenGarage(s.mode);
  Right(s.rights);
  // Opened by hand to see which lists each mode closes. Modes 1 to 3 leave both open, mode 4
  // closes parking, and mode 5 closes both.
  t.Object("LvlSelection_parking").SetActive(true);
  t.Object("LvlSelection_Transport").SetActive(true);
  Tap(*t.world, "OnSelectTruck");
  EXPECT_EQ(Key(keys::Bus), s.bus);
  EXPECT_FALSE(Active("TruckSelection"));
  EXPECT_FALSE(Active("Gerage"));
  // The open lists are collected in this order, so the expected lists in Selection must follow it
  // too.
  const char* lists[] = {"LvlSelection_Village", "LvlSelection_VillageAnim", "LvlSelection_parking",
                         "LvlSelection_Transport", "TruckLevelSelection3"};
  std::vector<std::string> open;
  for (const char* list : lists)
    if (Active(list)) open.push_back(list);
  EXPECT_EQ(open, s.open);
}

INSTANTIATE_TEST_SUITE_P(Modes, Selecting,
                         ::testing::Values(
                             Selection{1, 0, 1, {"LvlSelection_Village", "LvlSelection_parking", "LvlSelection_Transport"}},
                             Selection{2, 2, 3, {"LvlSelection_VillageAnim", "LvlSelection_parking", "LvlSelection_Transport"}},
                             Selection{3, 1, 2, {"LvlSelection_parking", "LvlSelection_Transport"}},
                             Selection{4, 1, 2, {"LvlSelection_Transport"}},
                             Selection{5, 2, 3, {"TruckLevelSelection3"}}));

TEST_F(Garage, SelectWithAModeOutsideOneToFiveOnlyClicks) {
  OpenGarage(3);
  // Overwrites the 3 that the mode button has just stored, so it has to come after OpenGarage.
  t.store->SetInt(keys::Mode, 6);
  int clicks = Clicks();
  Tap(*t.world, "OnSelectTruck");
  EXPECT_FALSE(t.store->HasKey(keys::Bus));
  EXPECT_TRUE(Active("TruckSelection"));
  EXPECT_TRUE(Active("Gerage"));
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(Garage, SelectWithNoTruckShownWritesNoTruck) {
  OpenGarage(4);
  // Hides the one model on show. Select then has no truck to record, yet it still opens the list
  // of mode 4.
  t.Object("Park_Truck1").SetActive(false);
  Tap(*t.world, "OnSelectTruck");
  EXPECT_FALSE(t.store->HasKey(keys::Bus));
  EXPECT_TRUE(Active("LvlSelection_Transport"));
}

TEST_F(Garage, BackClosesTheGarageAndTheListsAndReturnsToTheModes) {
  OpenGarage(3);
  Right();
  t.Object("LvlSelection_parking").SetActive(true);
  t.Object("LvlSelection_Transport").SetActive(true);
  Tap(*t.world, "OnBackfromTruckSelection");
  for (const char* closed : {"TruckSelection", "Gerage", "LvlSelection_parking", "LvlSelection_Transport"})
    EXPECT_FALSE(Active(closed)) << closed;
  EXPECT_TRUE(Active("ModeSelection"));
  // Back leaves the model and its offer active; the next mode button is what clears them.
  EXPECT_EQ(ShownModels(), std::vector<std::string>{"Park_Truck2"});
  EXPECT_EQ(Offer(), kTruck2ForSale);
}

}  // namespace
