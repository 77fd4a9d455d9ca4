/*
 * Runs the menu from start-up to the loading panels. OnEnable prepares the music, main panel and
 * banner, Start opens the lists gameplay asked for and sets up the locks, and Update keeps the
 * coin labels in step with the store. Button handlers close one panel and open the next. A mode
 * button leads through ChooseMode into the garage, and a level button stores its level before a
 * loading panel opens, so the stored mode and level are what later steps work from.
 */
#include "menu/MainMenu_Manager.h"

#include "ads/AdsManagerCalling.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/ProgressKeys.h"
#include "progress/SessionFlags.h"

namespace game {

// --- start-up and frame ------------------------------------------------------

void MainMenu_Manager::Awake() {
  // Gameplay may have left the game paused or in slow motion.
  time().SetTimeScale(1);
}

void MainMenu_Manager::OnEnable() {
  // The music source is enabled here for any nonzero setting, whereas PlayClick needs exactly 1.
  MainMenuSound->SetEnabled(store().GetInt(keys::Sound) != 0);
  // Opened by default; ReactToSessionFlags, called from Start, closes it again when a village or
  // driving list was asked for.
  MainMenu->SetActive(true);
  // The ad calls are skipped when there is no ads object, and the menu works without them.
  if (engine::Ref<AdsManagerCalling>& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) {
    ads->HideBanner();
    ads->ShowBanner();
    ads->Hide_MEDIUM_RECTANGLE();
  }
}

void MainMenu_Manager::Start() {
  ReactToSessionFlags();
  SetUpLevelLists();
  // Written here as well as in Update, so the labels show the balance without waiting for the
  // first update.
  WriteCoinTexts();
  FirstStart();
}

void MainMenu_Manager::Update() {
  SoundSetting();
  // Coins paid by a rewarded video show up on the next frame.
  WriteCoinTexts();
}

// What gameplay asked for when it returned here. The parking and trailer
// requests stay set: until a level of that mode starts again, every menu
// start opens that list.
void MainMenu_Manager::ReactToSessionFlags() {
  // Held by reference so that the clears below reach the shared flags. Clearing a copy would leave
  // the request set and reopen the list at every menu start.
  SessionFlags& flags = SessionFlags::Of(world());
  // Each request is tested on its own, not as one choice among several, so two flags set together
  // open two lists.
  if (flags.gameManager.Nextbtnclick) {
    MainMenu->SetActive(false);
    flags.gameManager.Nextbtnclick = false;
    // The player arrives here without passing ChooseMode, so the stored mode is still the last one
    // chosen. VillageLvlSelection relies on it to file the next level under the right key.
    LvlSelection_Village->SetActive(true);
  }
  if (flags.drivingMode.isnext) {
    MainMenu->SetActive(false);
    TruckLevelSelection3->SetActive(true);
    flags.drivingMode.isnext = false;
  }
  if (flags.gameManager.NextbtnclickAnim) {
    MainMenu->SetActive(false);
    flags.gameManager.NextbtnclickAnim = false;
    LvlSelection_VillageAnim->SetActive(true);
  }
  if (flags.arcadeMode.isnext) LvlSelection_parking->SetActive(true);
  if (flags.transportMode.isnext) LvlSelection_Transport->SetActive(true);
}

void MainMenu_Manager::WriteCoinTexts() {
  // Read afresh from the store rather than kept in a field, so a purchase made in Buy needs no
  // call to refresh the labels.
  std::string coins = std::to_string(store().GetInt(keys::Cash));
  // Both labels are optional, and either can be left unset in the scene.
  if (MainMenuCash) MainMenuCash->text = coins;
  if (TruckGerageCash) TruckGerageCash->text = coins;
}

void MainMenu_Manager::FirstStart() {
  // Any nonzero value means an earlier start. Control scheme 0 is therefore set only once, and a
  // scheme chosen later in the settings is not reset by the next visit to the menu.
  if (store().GetInt(keys::firsttime) != 0) return;
  engine::MobileControls::Of(world()).SetMobileControlScheme(0);
  store().SetInt(keys::firsttime, 1);
}

void MainMenu_Manager::PlayClick() {
  if (store().GetInt(keys::Sound) == 1) btnsound->Play();
}

// --- main panel, settings panel, mode selection -----------------------------

void MainMenu_Manager::OnPlaybtnclick() {
  MainMenu->SetActive(false);
  // Mode selection comes before the garage because the mode decides which truck set the garage
  // shows.
  ModeSelection->SetActive(true);
  PlayClick();
}

void MainMenu_Manager::OnSettingbtnClick() {
  MainMenu->SetActive(false);
  Settint->SetActive(true);
  PlayClick();
}

void MainMenu_Manager::OnBackfromSetting() {
  Settint->SetActive(false);
  MainMenu->SetActive(true);
  PlayClick();
}

void MainMenu_Manager::OnBackfromMode() {
  ModeSelection->SetActive(false);
  MainMenu->SetActive(true);
  PlayClick();
}

// The number passed on is stored under keys::Mode and steers the rest of the path.
// Mode4_TruckParking, for example, passes kModeTrailer, so the garage shows the Park_Truck models
// and OnSelectTruck later opens LvlSelection_Transport.
void MainMenu_Manager::Mode1_TruckVillege() { ChooseMode(kModeVillage); }
void MainMenu_Manager::Mode2_TruckVillegeAnim() { ChooseMode(kModeVillageAnim); }
void MainMenu_Manager::Mode3_TruckParking() { ChooseMode(kModeParking); }
void MainMenu_Manager::Mode4_TruckParking() { ChooseMode(kModeTrailer); }
void MainMenu_Manager::Mode5_TruckDriving() { ChooseMode(kModeDriving); }

// --- web pages and ads --------------------------------------------------------

void MainMenu_Manager::OnRateUs() {
  // Offline, the page is not opened, but the button still clicks.
  if (services().network->Reachable()) OpenPage(rateUsAddress);
  PlayClick();
}

void MainMenu_Manager::OnMoreGames() {
  if (services().network->Reachable()) OpenPage(moreGamesAddress);
  PlayClick();
}

// Opened without the network test: offline, the browser itself tells the
// player that the page cannot be reached.
void MainMenu_Manager::OnPrivacyPolicy() {
  OpenPage(privacyPolicyAddress);
  PlayClick();
}

void MainMenu_Manager::OpenPage(const std::string& address) {
  // The opener takes http and https only, so a wrong setting cannot start a
  // program or open a local file; say so in the log rather than fail quietly.
  if (!services().urls->Open(address)) Log("Page not opened, not an http or https address: \"" + address + "\"");
}

// The coins are paid when the video has been watched to the end.
void MainMenu_Manager::Get_Coins_By_Rewarded() {
  // Nothing is paid here, and without an ads object the button does nothing.
  if (auto& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) ads->ShowRewardedVideo();
}

// --- level choice ---------------------------------------------------------------

void MainMenu_Manager::TruckLvlparking(int level_park) {
  // Each of these three modes has its own list and its own key, so picking level 4 for parking
  // leaves the trailer and driving choices as they were.
  ChooseLevel(LvlSelection_parking, keys::CurrentLvl_Park, level_park);
}

void MainMenu_Manager::Transport_Lvlparking(int level_Trans) {
  ChooseLevel(LvlSelection_Transport, keys::CurrentLvl_Trans, level_Trans);
}

void MainMenu_Manager::TruckLvlSelection3(int levelDr) {
  ChooseLevel(TruckLevelSelection3, keys::CurrentLvl_Drive, levelDr);
}

// The shared body of the three handlers above. The level is stored just as the button passes it;
// locked levels are kept out by the markers that lie over the list and catch the touches, not by a
// test here.
void MainMenu_Manager::ChooseLevel(ObjectRef& list, std::string_view levelKey, int level) {
  list->SetActive(false);
  // The store is written before the loading panel opens, because that panel leads into gameplay
  // and the chosen level must be in place by then.
  store().SetInt(levelKey, level);
  LoadindTruck->SetActive(true);
  PlayClick();
}

// The village level is recorded under the mode's key, which the village
// session reads when it starts; its loading panel is set to load the village
// scene.
void MainMenu_Manager::VillageLvlSelection(int level) {
  // One handler serves both village lists, and only the stored mode tells them apart. In mode 2,
  // level 3 is written to CurrentLvlAnim and CurrentLvlBus keeps its value. In a mode outside the
  // village, nothing but the click happens.
  int mode = store().GetInt(keys::Mode);
  if (mode == kModeVillage || mode == kModeVillageAnim) {
    // Both lists are closed without asking which one was open.
    LvlSelection_Village->SetActive(false);
    LvlSelection_VillageAnim->SetActive(false);
    store().SetInt(mode == kModeVillage ? keys::CurrentLvlBus : keys::CurrentLvlAnim, level);
    LoadingVillage->SetActive(true);
  }
  PlayClick();
}

void MainMenu_Manager::OnBackFromTruckLevelSelection1() {
  // The same back button handler serves three lists, so it closes all of them rather than finding
  // the open one.
  LvlSelection_parking->SetActive(false);
  LvlSelection_Transport->SetActive(false);
  TruckLevelSelection3->SetActive(false);
  // This goes back past the garage to mode selection. The next mode button runs ChooseMode, which
  // puts truck 1 on the stage again, so the truck has to be selected anew.
  ModeSelection->SetActive(true);
  PlayClick();
}

void MainMenu_Manager::OnBackFromVillageLevelSelection() {
  LvlSelection_Village->SetActive(false);
  LvlSelection_VillageAnim->SetActive(false);
  ModeSelection->SetActive(true);
  PlayClick();
}

// --- fields and methods for scenes -------------------------------------------------

void MainMenu_Manager::Describe(engine::Schema<MainMenu_Manager>& s) {
  using M = MainMenu_Manager;
  // Scenes reach fields and button handlers through these strings. When a member is renamed in the
  // code, its string must stay as it is, or scenes that use the old name lose the link. A new
  // panel or handler needs an entry here before a scene can use it.
  s.Field("MainMenu", &M::MainMenu)
      .Field("Settint", &M::Settint)
      .Field("ModeSelection", &M::ModeSelection)
      .Field("TruckSelection", &M::TruckSelection)
      .Field("LvlSelection_parking", &M::LvlSelection_parking)
      .Field("LvlSelection_Transport", &M::LvlSelection_Transport)
      .Field("TruckLevelSelection3", &M::TruckLevelSelection3)
      .Field("Gerage", &M::Gerage)
      .Field("LoadindTruck", &M::LoadindTruck)
      .Field("LvlSelection_Village", &M::LvlSelection_Village)
      .Field("LvlSelection_VillageAnim", &M::LvlSelection_VillageAnim)
      .Field("LoadingVillage", &M::LoadingVillage)
      .Field("MainMenuCash", &M::MainMenuCash)
      .Field("TruckGerageCash", &M::TruckGerageCash)
      .Field("Buybtn", &M::Buybtn)
      .Field("Price1", &M::Price1)
      .Field("Price2", &M::Price2)
      .Field("selectButton", &M::selectButton)
      .Field("Truck1", &M::Truck1)
      .Field("Truck2", &M::Truck2)
      .Field("Truck3", &M::Truck3)
      .Field("Park_Truck1", &M::Park_Truck1)
      .Field("Park_Truck2", &M::Park_Truck2)
      .Field("Park_Truck3", &M::Park_Truck3)
      .Field("btnsound", &M::btnsound)
      .Field("MainMenuSound", &M::MainMenuSound)
      .Field("ParkingLvls", &M::ParkingLvls)
      .Field("TrailerLvls", &M::TrailerLvls)
      .Field("DrivingLvls", &M::DrivingLvls)
      .Field("LevelsTruck", &M::LevelsTruck)
      .Field("LevelTruck2", &M::LevelTruck2)
      .Field("Leveltext", &M::Leveltext)
      .Field("Leveltext2", &M::Leveltext2)
      .Field("rateUsAddress", &M::rateUsAddress)
      .Field("moreGamesAddress", &M::moreGamesAddress)
      .Field("privacyPolicyAddress", &M::privacyPolicyAddress)
      .Method("OnPlaybtnclick", &M::OnPlaybtnclick)
      .Method("OnSettingbtnClick", &M::OnSettingbtnClick)
      .Method("OnBackfromSetting", &M::OnBackfromSetting)
      .Method("OnRateUs", &M::OnRateUs)
      .Method("OnMoreGames", &M::OnMoreGames)
      .Method("OnPrivacyPolicy", &M::OnPrivacyPolicy)
      .Method("Get_Coins_By_Rewarded", &M::Get_Coins_By_Rewarded)
      .Method("Mode1_TruckVillege", &M::Mode1_TruckVillege)
      .Method("Mode2_TruckVillegeAnim", &M::Mode2_TruckVillegeAnim)
      .Method("Mode3_TruckParking", &M::Mode3_TruckParking)
      .Method("Mode4_TruckParking", &M::Mode4_TruckParking)
      .Method("Mode5_TruckDriving", &M::Mode5_TruckDriving)
      .Method("OnBackfromMode", &M::OnBackfromMode)
      .Method("OnBackfromTruckSelection", &M::OnBackfromTruckSelection)
      .Method("OnRightBtnClick", &M::OnRightBtnClick)
      .Method("OnLeftBtnClick", &M::OnLeftBtnClick)
      .Method("OnbuyBtnClick", &M::OnbuyBtnClick)
      .Method("OnSelectTruck", &M::OnSelectTruck)
      .Method("OnBackFromTruckLevelSelection1", &M::OnBackFromTruckLevelSelection1)
      .Method("TruckLvlparking", &M::TruckLvlparking)
      .Method("Transport_Lvlparking", &M::Transport_Lvlparking)
      .Method("TruckLvlSelection3", &M::TruckLvlSelection3)
      .Method("VillageLvlSelection", &M::VillageLvlSelection)
      .Method("OnBackFromVillageLevelSelection", &M::OnBackFromVillageLevelSelection)
      .Method("SoundOn", &M::SoundOn)
      .Method("SoundOff", &M::SoundOff)
      .Method("Buttonbtnclick", &M::Buttonbtnclick)
      .Method("Tiltbtnclick", &M::Tiltbtnclick)
      .Method("steeringbtnclick", &M::steeringbtnclick);
}

TRUCK_REGISTER(MainMenu_Manager)

}  // namespace game
