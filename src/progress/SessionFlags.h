#pragma once
// Session flags: facts that the game's script classes share between scripts
// and across scene loads (a goal reached, a request to the menu, the running
// village manager). Play scripts and tests name each as a member of its class,
// "ArcadeMode.dropBool", "GameManager_CT.instance"; here they are grouped by
// that class.
//
// The flags belong to the run: the world holds one SessionFlags
// (SessionFlags::Of), every flag starts false, 0 or empty with the world, scene
// loads leave them alone and nothing persists them. Two worlds in one process
// share none of them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class World;
}

namespace game {

class GameManager_CT;
class AdsManagerCalling;
class AdNetworkMediator;
class AppOpenAdManager;

// Requests from gameplay to the menu, and the village manager's shared state.
struct GameManager_CTFlags {
  bool Nextbtnclick = false;             // Next pressed in village mode 1
  bool NextbtnclickAnim = false;         // Next pressed in village mode 2
  engine::Ref<GameManager_CT> instance;  // the running village manager; never cleared
  bool fuel = false;                     // the accelerator button is held
};

// The outcome and request flags of one of the three mode managers.
struct ModeFlags {
  bool dropBool = false;   // the goal is reached, raised by the level's objective script
  bool isFailed = false;   // the level is failed, raised by the level's objective script
  bool iswarning = false;  // carries nothing; cleared at level start all the same
  bool isnext = false;     // the menu is to open the mode's level list
};

// Shared by every judge of one kind of parking level.
struct ParkingFlags {
  int count = 0;        // obstacle hits left
  bool Parked = false;  // entered a "Finish" trigger; never cleared
};
struct CheckpointControllerFlags {
  int Counter = 0;  // checkpoints passed on the current route
};
struct GoodsPickupFlags {
  bool Pickupbool = false;  // a pickup sequence is loading
};
struct DropPassengers_CTFlags {
  bool dropboolcheck = false;  // a drop point is waiting or unloading
};

// Shared references of the ad subsystem.
struct AdsManagerCallingFlags {
  engine::Ref<AdsManagerCalling> Instance;
};
struct AdNetworkMediatorFlags {
  engine::Ref<AdNetworkMediator> instance;
};
struct AppOpenAdManagerFlags {
  engine::Ref<AppOpenAdManager> Instance;
  bool IsAppOpenCall = false;  // one of the game's own full-screen ads is, or was just, on screen
  bool OneTime = false;        // the one-time app-open show has run
};

// The flags of one world, by class. (FollowCamera.cameradrop and
// GearControl.reverse are the vehicle package's: VehicleFlags.h.)
struct SessionFlags {
  GameManager_CTFlags gameManager;             // GameManager_CT
  ModeFlags arcadeMode;                        // ArcadeMode
  ModeFlags transportMode;                     // TransportMode
  ModeFlags drivingMode;                       // Driving_Trans_Mode
  ParkingFlags arcadeParking;                  // Arcadeparking
  ParkingFlags transportParking;               // Transportparking
  CheckpointControllerFlags checkpointController;  // CheckpointController
  GoodsPickupFlags goodsPickup;                // GoodsPickup
  DropPassengers_CTFlags dropPassengers;       // DropPassengers_CT
  AdsManagerCallingFlags adsManagerCalling;    // AdsManagerCalling
  AdNetworkMediatorFlags adNetworkMediator;    // AdNetworkMediator
  AppOpenAdManagerFlags appOpenAdManager;      // AppOpenAdManager

  // The flags of `world`'s run.
  static SessionFlags& Of(engine::World& world);
};

// A flag as play scripts and tests name it: "ArcadeMode.dropBool".
struct SessionFlag {
  std::string_view owner;
  std::string_view member;
  // Read as a number: bools 0 or 1, refs 1 while they name a live object.
  std::function<long long(engine::World&)> read;
  // Write from a number (refs can only be cleared, with 0).
  std::function<bool(engine::World&, long long)> write;
  std::string name() const { return std::string(owner) + "." + std::string(member); }
};

// Every flag by name, the game's and the vehicle package's: one table for the
// process, built once, whose entries reach into the world they are given.
const std::vector<SessionFlag>& AllSessionFlags();
const SessionFlag* FindSessionFlag(std::string_view ownerDotMember);

}  // namespace game
