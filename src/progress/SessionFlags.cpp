/*
 * Puts flags scattered over many classes into one table, so they can be found by name, read and
 * written as plain integers, and reset together. Each entry holds two closures over the real
 * variable, so the table keeps no copy and a read gives the current value. The table is built on
 * first use, and both the lookup and the reset walk that same table.
 */
#include "progress/SessionFlags.h"

#include "platform/vehicle/VehicleFlags.h"

namespace game {

namespace {

// The closures capture the flag by reference, so it must outlive the table; static members do.
SessionFlag Bool(std::string_view owner, std::string_view member, bool& flag) {
  return {owner, member, [&flag] { return (long long)flag; },
          [&flag](long long v) {
            // Any nonzero number sets the flag, so writing 7 reads back as 1.
            flag = v != 0;
            return true;
          }};
}

SessionFlag Int(std::string_view owner, std::string_view member, int& flag) {
  return {owner, member, [&flag] { return (long long)flag; },
          [&flag](long long v) {
            flag = int(v);
            return true;
          }};
}

// Exposes a reference as 1 when set and 0 when empty.
template <class T>
SessionFlag Reference(std::string_view owner, std::string_view member, engine::Ref<T>& ref) {
  return {owner, member, [&ref] { return ref ? 1LL : 0LL; },
          [&ref](long long v) {
            // A number cannot name an object, so only clearing is possible; any other value is
            // refused and leaves the reference alone.
            if (v != 0) return false;
            ref.reset();
            return true;
          }};
}

// A flag missing from this list can be neither found by name nor reset with the others.
std::vector<SessionFlag> Build() {
  return {
      Bool("GameManager_CT", "Nextbtnclick", GameManager_CTFlags::Nextbtnclick),
      Bool("GameManager_CT", "NextbtnclickAnim", GameManager_CTFlags::NextbtnclickAnim),
      Reference("GameManager_CT", "instance", GameManager_CTFlags::instance),
      Bool("GameManager_CT", "fuel", GameManager_CTFlags::fuel),
      Bool("ArcadeMode", "dropBool", ArcadeModeFlags::dropBool),
      Bool("ArcadeMode", "isFailed", ArcadeModeFlags::isFailed),
      Bool("ArcadeMode", "iswarning", ArcadeModeFlags::iswarning),
      Bool("ArcadeMode", "isnext", ArcadeModeFlags::isnext),
      Bool("TransportMode", "dropBool", TransportModeFlags::dropBool),
      Bool("TransportMode", "isFailed", TransportModeFlags::isFailed),
      Bool("TransportMode", "iswarning", TransportModeFlags::iswarning),
      Bool("TransportMode", "isnext", TransportModeFlags::isnext),
      Bool("Driving_Trans_Mode", "dropBool", Driving_Trans_ModeFlags::dropBool),
      Bool("Driving_Trans_Mode", "isFailed", Driving_Trans_ModeFlags::isFailed),
      Bool("Driving_Trans_Mode", "iswarning", Driving_Trans_ModeFlags::iswarning),
      Bool("Driving_Trans_Mode", "isnext", Driving_Trans_ModeFlags::isnext),
      Int("Arcadeparking", "count", ArcadeparkingFlags::count),
      Bool("Arcadeparking", "Parked", ArcadeparkingFlags::Parked),
      Int("Transportparking", "count", TransportparkingFlags::count),
      Bool("Transportparking", "Parked", TransportparkingFlags::Parked),
      Int("CheckpointController", "Counter", CheckpointControllerFlags::Counter),
      Bool("GoodsPickup", "Pickupbool", GoodsPickupFlags::Pickupbool),
      Bool("DropPassengers_CT", "dropboolcheck", DropPassengers_CTFlags::dropboolcheck),
      Bool("FollowCamera", "cameradrop", engine::FollowCameraFlags::cameradrop),
      Bool("GearControl", "reverse", engine::GearControlFlags::reverse),
      Reference("AdsManagerCalling", "Instance", AdsManagerCallingFlags::Instance),
      Reference("AdNetworkMediator", "instance", AdNetworkMediatorFlags::instance),
      Reference("AppOpenAdManager", "Instance", AppOpenAdManagerFlags::Instance),
      Bool("AppOpenAdManager", "IsAppOpenCall", AppOpenAdManagerFlags::IsAppOpenCall),
      Bool("AppOpenAdManager", "OneTime", AppOpenAdManagerFlags::OneTime),
  };
}

}  // namespace

const std::vector<SessionFlag>& AllSessionFlags() {
  // Built once and never changed afterwards, so pointers handed out by FindSessionFlag stay valid.
  static const std::vector<SessionFlag> flags = Build();
  return flags;
}

// Matches "Owner.Member" without building a joined string: "ArcadeMode.isnext" has 10 + 1 + 6 = 17
// characters. The length test comes first, which keeps the index of the dot in range. Case
// matters, and an unknown name gives null.
const SessionFlag* FindSessionFlag(std::string_view ownerDotMember) {
  for (const SessionFlag& f : AllSessionFlags())
    if (ownerDotMember.size() == f.owner.size() + 1 + f.member.size() && ownerDotMember.starts_with(f.owner) &&
        ownerDotMember[f.owner.size()] == '.' && ownerDotMember.ends_with(f.member))
      return &f;
  return nullptr;
}

void ResetSessionFlags() {
  // Zero is the one value that all three kinds of entry accept: booleans become false, counters 0
  // and references empty, so the result of write needs no check.
  for (const SessionFlag& f : AllSessionFlags()) f.write(0);
}

}  // namespace game
