/*
 * Builds the table through which session flags are read and written by name as plain numbers.
 * Build makes each entry with Bool, Int or Reference, and the entry's two functions hold a Place,
 * which is a pair of member pointers and not an address. The world comes in with each call, so one
 * table serves any number of worlds and stores no flag values itself. FindSessionFlag searches
 * that same table.
 */
#include "progress/SessionFlags.h"

#include "platform/engine/World.h"
#include "platform/vehicle/VehicleFlags.h"

namespace game {

SessionFlags& SessionFlags::Of(engine::World& world) { return world.state<SessionFlags>(); }

namespace {

// Where a flag lives in a world: its group (of the game's or the vehicle
// package's flags), then the member.
template <class Flags, class Group, class T>
struct Place {
  Group Flags::*group;
  T Group::*member;
  // Applies the group pointer first, then the member pointer. Flags::Of selects the state type,
  // which lets one template reach both SessionFlags and VehicleFlags.
  T& In(engine::World& world) const { return Flags::Of(world).*group.*member; }
};

template <class Flags, class Group>
SessionFlag Bool(std::string_view owner, std::string_view member, Group Flags::*group, bool Group::*field) {
  // Captured by value in both lambdas below: they outlive this call, so a reference to this local
  // would dangle.
  Place<Flags, Group, bool> at{group, field};
  return {owner, member, [at](engine::World& w) { return (long long)at.In(w); },
          [at](engine::World& w, long long v) {
            // Any non-zero number sets the flag, so writing 5 reads back as 1.
            at.In(w) = v != 0;
            return true;
          }};
}

template <class Group>
SessionFlag Int(std::string_view owner, std::string_view member, Group SessionFlags::*group, int Group::*field) {
  Place<SessionFlags, Group, int> at{group, field};
  return {owner, member, [at](engine::World& w) { return (long long)at.In(w); },
          [at](engine::World& w, long long v) {
            at.In(w) = int(v);
            return true;
          }};
}

template <class Group, class T>
SessionFlag Reference(std::string_view owner, std::string_view member, Group SessionFlags::*group,
                      engine::Ref<T> Group::*field) {
  Place<SessionFlags, Group, engine::Ref<T>> at{group, field};
  return {owner, member, [at](engine::World& w) { return at.In(w) ? 1LL : 0LL; },
          [at](engine::World& w, long long v) {
            // A number cannot name an object, so any non-zero value is refused with false and the
            // reference stays as it was.
            if (v != 0) return false;
            at.In(w).reset();
            return true;
          }};
}

std::vector<SessionFlag> Build() {
  using S = SessionFlags;
  using V = engine::VehicleFlags;
  // The three modes share ModeFlags, so only the group pointer tells ArcadeMode.dropBool from
  // TransportMode.dropBool; keep it in step with the owner string. A new flag needs an entry here
  // before it can be found by name.
  return {
      Bool("GameManager_CT", "Nextbtnclick", &S::gameManager, &GameManager_CTFlags::Nextbtnclick),
      Bool("GameManager_CT", "NextbtnclickAnim", &S::gameManager, &GameManager_CTFlags::NextbtnclickAnim),
      Reference("GameManager_CT", "instance", &S::gameManager, &GameManager_CTFlags::instance),
      Bool("GameManager_CT", "fuel", &S::gameManager, &GameManager_CTFlags::fuel),
      Bool("ArcadeMode", "dropBool", &S::arcadeMode, &ModeFlags::dropBool),
      Bool("ArcadeMode", "isFailed", &S::arcadeMode, &ModeFlags::isFailed),
      Bool("ArcadeMode", "iswarning", &S::arcadeMode, &ModeFlags::iswarning),
      Bool("ArcadeMode", "isnext", &S::arcadeMode, &ModeFlags::isnext),
      Bool("TransportMode", "dropBool", &S::transportMode, &ModeFlags::dropBool),
      Bool("TransportMode", "isFailed", &S::transportMode, &ModeFlags::isFailed),
      Bool("TransportMode", "iswarning", &S::transportMode, &ModeFlags::iswarning),
      Bool("TransportMode", "isnext", &S::transportMode, &ModeFlags::isnext),
      Bool("Driving_Trans_Mode", "dropBool", &S::drivingMode, &ModeFlags::dropBool),
      Bool("Driving_Trans_Mode", "isFailed", &S::drivingMode, &ModeFlags::isFailed),
      Bool("Driving_Trans_Mode", "iswarning", &S::drivingMode, &ModeFlags::iswarning),
      Bool("Driving_Trans_Mode", "isnext", &S::drivingMode, &ModeFlags::isnext),
      Int("Arcadeparking", "count", &S::arcadeParking, &ParkingFlags::count),
      Bool("Arcadeparking", "Parked", &S::arcadeParking, &ParkingFlags::Parked),
      Int("Transportparking", "count", &S::transportParking, &ParkingFlags::count),
      Bool("Transportparking", "Parked", &S::transportParking, &ParkingFlags::Parked),
      Int("CheckpointController", "Counter", &S::checkpointController, &CheckpointControllerFlags::Counter),
      Bool("GoodsPickup", "Pickupbool", &S::goodsPickup, &GoodsPickupFlags::Pickupbool),
      Bool("DropPassengers_CT", "dropboolcheck", &S::dropPassengers, &DropPassengers_CTFlags::dropboolcheck),
      Bool("FollowCamera", "cameradrop", &V::followCamera, &engine::FollowCameraFlags::cameradrop),
      Bool("GearControl", "reverse", &V::gearControl, &engine::GearControlFlags::reverse),
      Reference("AdsManagerCalling", "Instance", &S::adsManagerCalling, &AdsManagerCallingFlags::Instance),
      Reference("AdNetworkMediator", "instance", &S::adNetworkMediator, &AdNetworkMediatorFlags::instance),
      Reference("AppOpenAdManager", "Instance", &S::appOpenAdManager, &AppOpenAdManagerFlags::Instance),
      Bool("AppOpenAdManager", "IsAppOpenCall", &S::appOpenAdManager, &AppOpenAdManagerFlags::IsAppOpenCall),
      Bool("AppOpenAdManager", "OneTime", &S::appOpenAdManager, &AppOpenAdManagerFlags::OneTime),
  };
}

}  // namespace

const std::vector<SessionFlag>& AllSessionFlags() {
  // Built on the first call and constant afterwards, so pointers into it that FindSessionFlag
  // hands out stay valid.
  static const std::vector<SessionFlag> flags = Build();
  return flags;
}

const SessionFlag* FindSessionFlag(std::string_view ownerDotMember) {
  // The length is compared first, which keeps the index of the dot in range and stops owner and
  // member from overlapping. "ArcadeMode.dropBool" has 10 + 1 + 8 = 19 characters, with the dot at
  // index 10. Case counts.
  for (const SessionFlag& f : AllSessionFlags())
    if (ownerDotMember.size() == f.owner.size() + 1 + f.member.size() && ownerDotMember.starts_with(f.owner) &&
        ownerDotMember[f.owner.size()] == '.' && ownerDotMember.ends_with(f.member))
      return &f;
  // An unknown name, or one without its dot, gives null, so callers must check before using the
  // result.
  return nullptr;
}

}  // namespace game
