#include "ads/StaticAds.h"

#include "platform/engine/Services.h"
#include "platform/core/Schema.h"

namespace game {

void StaticAds::OnEnable() { StartSequence(AdsCalling()); }

void StaticAds::OpenURL(const std::string& Link) {
  // The opener refuses anything but a web address, so a link setting can never
  // start a program or open a local file.
  if (!services().urls->Open(Link)) Log("Link not opened, not a web address: " + Link);
}

void StaticAds::Off_All() {
  for (auto& icon : Ads_Icon)
    if (icon) icon->SetActive(false);
}

// A strip with fewer icons keeps cycling over the ones it has.
void StaticAds::ShowIcon(int index) {
  if (index < int(Ads_Icon.size()) && Ads_Icon[index]) Ads_Icon[index]->SetActive(true);
}

engine::Sequence StaticAds::AdsCalling() {
  co_await engine::WaitSeconds(_wait);
  for (int k = 0; k < kCycled - 1; ++k) {
    Off_All();
    ShowIcon(k);
    co_await engine::WaitSeconds(_wait);
  }
  Off_All();
  ShowIcon(kCycled - 1);
  // The next cycle's first wait keeps the last icon on screen.
  StartSequence(AdsCalling());
}

void StaticAds::Describe(engine::Schema<StaticAds>& s) {
  s.Field("Ads_Icon", &StaticAds::Ads_Icon).Field("_wait", &StaticAds::_wait).Method("OpenURL", &StaticAds::OpenURL).Method("Off_All", &StaticAds::Off_All);
}

TRUCK_REGISTER(StaticAds)

}  // namespace game
