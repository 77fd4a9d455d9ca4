#pragma once
// The ad facade: the one entry to advertising for every screen of the game.
// Screens call it only while the run's AdsManagerCalling.Instance exists:
//   if (auto& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) ads->ShowBanner();
// Each operation tests network reachability and forwards to the ad mediator
// (AdNetworkMediator.instance) or to its banner views; with no mediator, or no
// banner view, it does nothing and its caller goes on.

#include "platform/engine/Behaviour.h"
#include "progress/SessionFlags.h"

namespace game {

class AdsManagerCalling : public engine::Behaviour {
  TRUCK_COMPONENT(AdsManagerCalling)
 public:
  bool dontDestroyOnload = false;

  void ShowIntertitial();
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();
  void Show_MEDIUM_RECTANGLE();
  void Hide_MEDIUM_RECTANGLE();

  void Awake() override;
  void OnEnable() override;

  static void Describe(engine::Schema<AdsManagerCalling>& s);

 private:
  bool Reachable() const;
  AdNetworkMediator* Mediator() const;
};

}  // namespace game
