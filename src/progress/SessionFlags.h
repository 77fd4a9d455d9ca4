#pragma once
// Session flags: class-wide members of the game's script classes that carry
// facts between scripts and across scene loads. Each flag lives in a small
// struct that its script class derives from, so the game names it as a member
// of that class (ArcadeMode::dropBool, GameManager_CT::instance, ...).
//
// Every flag starts false, 0 or empty when the process starts; scene loads leave
// them alone; nothing persists them. ResetSessionFlags() puts them all back to
// their start values (tests start from a fresh process that way).

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"

namespace game {

class GameManager_CT;
class AdsManagerCalling;
class AdNetworkMediator;
class AppOpenAdManager;

// Requests from gameplay to the menu, and the village manager's shared state.
struct GameManager_CTFlags {
  static inline bool Nextbtnclick = false;      // Next pressed in village mode 1
  static inline bool NextbtnclickAnim = false;  // Next pressed in village mode 2
  static inline engine::Ref<GameManager_CT> instance;  // the running village manager; never cleared
  static inline bool fuel = false;              // the accelerator button is held
};

// The outcome and request flags of the three mode managers.
struct ArcadeModeFlags {
  static inline bool dropBool = false;   // the parking goal is reached
  static inline bool isFailed = false;   // the parking level is failed
  static inline bool iswarning = false;  // carries nothing
  static inline bool isnext = false;     // the menu is to open the parking level list
};
struct TransportModeFlags {
  static inline bool dropBool = false;
  static inline bool isFailed = false;
  static inline bool iswarning = false;
  static inline bool isnext = false;
};
struct Driving_Trans_ModeFlags {
  static inline bool dropBool = false;
  static inline bool isFailed = false;
  static inline bool iswarning = false;
  static inline bool isnext = false;
};

// Shared state of one kind of level script.
struct ArcadeparkingFlags {
  static inline int count = 0;        // obstacle hits left
  static inline bool Parked = false;  // entered a "Finish" trigger; never cleared
};
struct TransportparkingFlags {
  static inline int count = 0;
  static inline bool Parked = false;
};
struct CheckpointControllerFlags {
  static inline int Counter = 0;  // checkpoints passed on the current route
};
struct GoodsPickupFlags {
  static inline bool Pickupbool = false;  // a pickup sequence is loading
};
struct DropPassengers_CTFlags {
  static inline bool dropboolcheck = false;  // a drop point is waiting or unloading
};

// Shared references of the ad subsystem.
struct AdsManagerCallingFlags {
  static inline engine::Ref<AdsManagerCalling> Instance;
};
struct AdNetworkMediatorFlags {
  static inline engine::Ref<AdNetworkMediator> instance;
};
struct AppOpenAdManagerFlags {
  static inline engine::Ref<AppOpenAdManager> Instance;
  static inline bool IsAppOpenCall = false;  // one of the game's own full-screen ads is, or was just, on screen
  static inline bool OneTime = false;        // the one-time app-open show has run
};

// A flag as play scripts and tests see it: "ArcadeMode.dropBool".
struct SessionFlag {
  std::string_view owner;
  std::string_view member;
  // Read as a number: bools 0 or 1, refs 1 while they name a live object.
  std::function<long long()> read;
  // Write from a number (refs can only be cleared, with 0).
  std::function<bool(long long)> write;
  std::string name() const { return std::string(owner) + "." + std::string(member); }
};

const std::vector<SessionFlag>& AllSessionFlags();
const SessionFlag* FindSessionFlag(std::string_view ownerDotMember);
void ResetSessionFlags();

}  // namespace game
