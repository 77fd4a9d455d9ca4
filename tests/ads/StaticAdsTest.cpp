// The cross-promotion strip: one icon at a time in a fixed cycle, a fresh cycle
// on each activation, and links that open only web addresses.

#include <gtest/gtest.h>

#include "ads/StaticAds.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Builds a small scene in JSON, with numbered icons under a parent that carries the StaticAds
// component, and plays it on the test world's clock. The tests advance time in seconds, then read
// back which icons are active, so they judge the cycle by its visible result. The wait is fixed at
// 2 seconds, and the moments sampled in the tests follow from that.
struct Strip {
  TestWorld t;
  explicit Strip(int icons, const std::string& extraEntries = "") {
    std::string objects, list;
    for (int i = 0; i < icons; ++i) {
      objects += R"({ "name": "Icon)" + std::to_string(i) + R"(", "parent": "Strip" },)";
      // The comma goes before each name but the first, so extraEntries has to bring its own
      // leading comma, as ", null" does.
      list += std::string(i ? "," : "") + "\"Icon" + std::to_string(i) + "\"";
    }
    t.Load(R"({ "name": "s", "objects": [ )" + objects +
           R"( { "name": "Strip", "components": [ { "type": "StaticAds", "_wait": 2, "Ads_Icon": [)" + list +
           extraEntries + "] } ] } ] }");
  }
  // Which icons are on; "-" when none or several.
  std::string Shown() {
    std::string on;
    for (int i = 0;; ++i) {
      auto* icon = t.world->Find("Icon" + std::to_string(i));
      if (!icon) break;
      if (icon->activeSelf()) on += std::to_string(i);
    }
    return on;
  }
};

TEST(StaticAds, WithWaitTwoEachOfSixIconsShowsForTwoSecondsAndTheCycleRepeats) {
  Strip s(7);
  s.t.Frames(1);
  EXPECT_EQ(s.Shown(), "0123456") << "the first wait leaves the icons as they are";
  std::vector<std::string> shown;
  for (int second = 2; second <= 16; second += 2) {
    s.t.Seconds(2);
    shown.push_back(s.Shown());
  }
  // 2 s: icon 0 ... 12 s: icon 5, 14 s: icon 0 again; icon 6 is only ever switched off.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "0", "1"}));
}

TEST(StaticAds, TheCycleStandsStillWithTheGameAndStartsAfreshOnReactivation) {
  Strip s(6);
  // Switches come at 2, 4 and 6 s, so 6.1 s is just past the one that shows icon 2.
  s.t.Seconds(6.1);
  EXPECT_EQ(s.Shown(), "2");
  s.t.world->time().SetTimeScale(0);
  s.t.Seconds(10);
  EXPECT_EQ(s.Shown(), "2");
  s.t.world->time().SetTimeScale(1);
  s.t.Object("Strip").SetActive(false);
  s.t.Seconds(10);
  s.t.Object("Strip").SetActive(true);
  s.t.Seconds(1.9);
  EXPECT_EQ(s.Shown(), "2") << "the shown icon stays on, and the fresh cycle first waits";
  s.t.Seconds(0.2);
  EXPECT_EQ(s.Shown(), "0");
}

TEST(StaticAds, FewerIconsOrMissingEntriesNeverStopTheCycle) {
  Strip s(3, R"(, null)");
  // The cycle keeps six turns of 2 s although the list holds three icons and a null, so the
  // seventh switch, at 14 s, is icon 0 again.
  s.t.Seconds(14.1);
  for (auto& line : s.t.logLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  EXPECT_EQ(s.Shown(), "0") << "14 s: the second cycle's first icon";
}

TEST(StaticAds, OpenUrlOpensOnlyWebAddresses) {
  Strip s(1);
  auto& strip = s.t.Get<game::StaticAds>("Strip");
  for (const char* link : {"https://example.org/app", "http://example.org/x", "file:///etc/passwd",
                           "javascript:alert(1)", "https://example.org/a b", "; rm -rf /"})
    strip.OpenURL(link);
  EXPECT_EQ(s.t.urls->opened(), (std::vector<std::string>{"https://example.org/app", "http://example.org/x"}));
}

}  // namespace
