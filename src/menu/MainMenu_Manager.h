#pragma once
// The main menu: owns every panel of the menu scene and every button handler
// of the path into gameplay (main panel, settings, mode selection, garage,
// level lists, loading panels). It keeps no state of its own beyond the
// panels' active flags: each choice goes straight into the progress store,
// and what gameplay hands back arrives as session flags, read before the
// first frame.
//
// Method bodies live in four files by concern: MainMenu_Manager.cpp (start-up,
// frame, panels, level choice, web pages, ads), MainMenu_ManagerGarage.cpp,
// MainMenu_ManagerLevelLists.cpp and MainMenu_ManagerSettings.cpp.
//
// Every handler ends with the click sound when "Sound" reads exactly 1,
// except Get_Coins_By_Rewarded and the five settings handlers.
//
// The village modes (1 and 2) go from the garage to their own level list
// (LvlSelection_Village, LvlSelection_VillageAnim). A level button there
// records its 0-based level under "CurrentLvlBus" or "CurrentLvlAnim", which
// the village session reads, and opens LoadingVillage, a loading panel set to
// load the village scene. Next in the village comes back here with that list
// open, for the next level.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class MainMenu_Manager : public engine::Behaviour {
  TRUCK_COMPONENT(MainMenu_Manager)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // Panels. To open a panel is to activate it, to close it to deactivate it.
  ObjectRef MainMenu;
  ObjectRef Settint;
  ObjectRef ModeSelection;
  ObjectRef TruckSelection;  // the garage controls
  ObjectRef LvlSelection_parking;
  ObjectRef LvlSelection_Transport;
  ObjectRef TruckLevelSelection3;  // the driving mode's level list
  ObjectRef Gerage;                // the garage stage with the truck models
  ObjectRef LoadindTruck;          // loading panel of modes 3 to 5 (TruckLoading_CT)
  // The village flow: each village mode's level list, and the loading panel
  // that takes them to the village scene.
  ObjectRef LvlSelection_Village;
  ObjectRef LvlSelection_VillageAnim;
  ObjectRef LoadingVillage;

  engine::Ref<engine::Text> MainMenuCash;
  engine::Ref<engine::Text> TruckGerageCash;

  // The garage: buy button, price tags of trucks 2 and 3, and the two truck sets.
  ObjectRef Buybtn, Price1, Price2;
  // The select button, shown only while the truck on the stage is owned: a
  // truck for sale is bought before it is driven (the select handler itself
  // records whatever truck is shown). Optional.
  ObjectRef selectButton;
  ObjectRef Truck1, Truck2, Truck3;                 // village modes 1 and 2
  ObjectRef Park_Truck1, Park_Truck2, Park_Truck3;  // modes 3 to 5

  engine::Ref<engine::AudioSource> btnsound;       // the click
  engine::Ref<engine::AudioSource> MainMenuSound;  // the music

  // Lock markers 0 to 8 of the three ten-level lists.
  ObjectList ParkingLvls, TrailerLvls, DrivingLvls;
  // Level buttons of the village modes from level 0 up, and their labels.
  std::vector<engine::Ref<engine::Button>> LevelsTruck, LevelTruck2;
  ObjectList Leveltext;  // labels of the mode 1 buttons; nothing changes them
  ObjectList Leveltext2;

  // Web pages: this app's store page, the developer's store page, the privacy policy.
  std::string rateUsAddress, moreGamesAddress, privacyPolicyAddress;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Main panel, settings panel and mode selection.
  void OnPlaybtnclick();
  void OnSettingbtnClick();
  void OnBackfromSetting();
  void OnRateUs();
  void OnMoreGames();
  void OnPrivacyPolicy();
  void Get_Coins_By_Rewarded();
  void Mode1_TruckVillege();
  void Mode2_TruckVillegeAnim();
  void Mode3_TruckParking();
  void Mode4_TruckParking();
  void Mode5_TruckDriving();
  void OnBackfromMode();

  // The garage.
  void OnBackfromTruckSelection();
  void OnRightBtnClick();
  void OnLeftBtnClick();
  void OnbuyBtnClick();
  void OnSelectTruck();

  // Level lists.
  void OnBackFromTruckLevelSelection1();
  void TruckLvlparking(int level_park);
  void Transport_Lvlparking(int level_Trans);
  void TruckLvlSelection3(int levelDr);
  void VillageLvlSelection(int level);
  void OnBackFromVillageLevelSelection();

  // Settings: sound switch and the driving control scheme.
  void SoundOn();
  void SoundOff();
  void Buttonbtnclick();
  void Tiltbtnclick();
  void steeringbtnclick();

  static void Describe(engine::Schema<MainMenu_Manager>& s);

  static constexpr int kTruck2Price = 2000;
  static constexpr int kTruck3Price = 5000;

  // The truck on the garage's stage, for the screens that describe it: its
  // place in the mode's set (0 to 2; -1 with none shown or outside a mode),
  // whether the player owns it and what it costs.
  struct GarageOffer {
    int truck = -1;
    bool owned = true;
    int price = 0;
  };
  GarageOffer ShownOffer() const;

 private:
  struct TruckSet;
  static const TruckSet kVillageTrucks;
  static const TruckSet kModeTrucks;

  // Start-up and frame.
  void ReactToSessionFlags();
  void WriteCoinTexts();
  void FirstStart();
  void SoundSetting();
  void PlayClick();
  void OpenPage(const std::string& address);
  void ChooseLevel(ObjectRef& list, std::string_view levelKey, int level);

  // Level lists.
  void SetUpLevelLists();
  void LockVillageLevels();
  void LockVillageAnimLevels();

  // The garage.
  void ChooseMode(int mode);
  const TruckSet* TrucksOfMode() const;
  ObjectRef& Model(const TruckSet& set, int truck);
  ObjectRef* PriceTag(int truck);
  int ShownTruck(const TruckSet& set);
  void Browse(const TruckSet& set, int from, int to);
  void ShowOffer(const TruckSet& set, int truck);
  void Buy(const TruckSet& set, int truck);
};

}  // namespace game
