// Toasts: through the Java interface on Android (the stand-in), to the debug
// log elsewhere; what each call asks of Java, and when the toast reaches the
// screen.

#include <gtest/gtest.h>

#include <thread>

#include "device/ToastHelper.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/StandInJava.h"
#include "support/TestWorld.h"

using engine::android::StandInJava;
using game::ToastHelper;
using testing_support::TestWorld;

namespace {

struct JavaWorld {
  TestWorld t;
  std::shared_ptr<StandInJava> java = std::make_shared<StandInJava>();
  explicit JavaWorld(engine::RuntimePlatform platform = engine::RuntimePlatform::Android) {
    t.world->services().platform = platform;
    engine::android::UseJava(*t.world, java);
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (auto& c : java->journal()) calls.push_back(c.what);
    return calls;
  }
};

const std::vector<std::string> kMainThreadCalls = {
    "FindClass org.truckgame.engine.GamePlayer", "GetStaticObjectField currentActivity",
    "FindClass android.widget.Toast",            "NewObject java.lang.String",
    "CallObjectMethod getApplicationContext",    "NewRunnable",
    "CallVoidMethod runOnUiThread"};

TEST(Toast, OffAndroidTheMessageIsExactlyOneLogLineAndNoJavaCall) {
  for (auto platform : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::WindowsPlayer}) {
    JavaWorld w(platform);
    ToastHelper::ShowToast(*w.t.world, "<color=red>Hello</color>", true);
    w.t.world->TickDevice(0);
    EXPECT_EQ(w.t.logLines(), std::vector<std::string>{"<color=red>Hello</color>"});
    EXPECT_TRUE(w.Calls().empty());
    EXPECT_TRUE(w.t.world->toasts().shown().empty());
  }
}

TEST(Toast, OnAndroidTheToastIsMadeOnTheUiThreadWithTheDurationAsked) {
  struct Case {
    bool isLong;
    const char* field;
  };
  for (Case c : {Case{false, "GetStaticIntField LENGTH_SHORT"}, Case{true, "GetStaticIntField LENGTH_LONG"}}) {
    JavaWorld w;
    ToastHelper::ShowToast(*w.t.world, "Reward", c.isLong);
    w.t.world->TickDevice(0);
    auto expected = kMainThreadCalls;
    expected.insert(expected.end(), {c.field, "CallStaticObjectMethod makeText", "CallVoidMethod show"});
    EXPECT_EQ(w.Calls(), expected);
    ASSERT_EQ(w.t.world->toasts().shown().size(), 1u);
    EXPECT_EQ(w.t.world->toasts().shown()[0].text, "Reward");
    EXPECT_EQ(w.t.world->toasts().shown()[0].isLong, c.isLong);
    EXPECT_TRUE(w.t.logLines().empty());
  }
}

TEST(Toast, TheToastReachesTheScreenAtTheNextDeviceTickNotBefore) {
  JavaWorld w;
  ToastHelper::ShowToast(*w.t.world, "one", false);
  w.java->AwaitUiIdle();
  EXPECT_TRUE(w.t.world->toasts().shown().empty()) << "shown on the UI thread, not yet handed to the game";
  w.t.world->TickDevice(1.0 / 60);
  EXPECT_EQ(w.t.world->toasts().shown().size(), 1u);
}

TEST(Toast, EmptyAndMarkedUpTextsGoThroughUnchangedEachCallWithItsOwnObjects) {
  JavaWorld w;
  int before = StandInJava::liveObjects();
  ToastHelper::ShowToast(*w.t.world, "", false);
  ToastHelper::ShowToast(*w.t.world, "<color=red>Ads are not Initized due to Init Type is None </color>", true);
  w.t.world->TickDevice(0);
  auto& shown = w.t.world->toasts().shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "");
  EXPECT_EQ(shown[1].text, "<color=red>Ads are not Initized due to Init Type is None </color>");
  auto calls = w.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "NewObject java.lang.String"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CallStaticObjectMethod makeText"), 2);
  EXPECT_EQ(StandInJava::liveObjects(), before) << "every Java reference of a toast is let go once it has run";
}

TEST(Toast, AJavaFailureIsReportedAsAnExceptionOfTheCall) {
  JavaWorld w;
  auto& java = *w.java;
  EXPECT_THROW(java.FindClass("android.widget.Snackbar"), engine::android::JavaException);
  auto toast = java.FindClass("android.widget.Toast");
  EXPECT_THROW(java.GetStaticIntField(toast, "LENGTH_FOREVER"), engine::android::JavaException);
  auto text = java.NewObject("java.lang.String", {std::string("x")});
  EXPECT_THROW(java.CallStaticObjectMethod(toast, "makeText", {text, text, 0}), engine::android::JavaException)
      << "the context comes first";
}

}  // namespace

namespace {

TEST(ToastThreads, TheUiThreadStepRunsOnTheUiThreadAndTheToastReachesTheSinkOnTheMainThread) {
  JavaWorld w;
  std::thread::id sinkThread;
  w.t.world->toasts().AddListener([&](const engine::ToastSink::Toast&) { sinkThread = std::this_thread::get_id(); });
  for (int i = 0; i < 20; ++i) ToastHelper::ShowToast(*w.t.world, "toast " + std::to_string(i), i % 2 == 0);
  w.t.world->TickDevice(0);
  auto journal = w.java->journal();
  int onUi = 0;
  for (auto& call : journal) {
    bool uiStep = call.what == "CallVoidMethod show" || call.what == "CallStaticObjectMethod makeText" ||
                  call.what.rfind("GetStaticIntField", 0) == 0;
    EXPECT_EQ(call.thread == w.java->uiThreadId(), uiStep) << call.what;
    onUi += uiStep;
  }
  EXPECT_EQ(onUi, 60);
  EXPECT_EQ(sinkThread, std::this_thread::get_id());
  auto& shown = w.t.world->toasts().shown();
  ASSERT_EQ(shown.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shown[i].text, "toast " + std::to_string(i)) << "in the order asked";
}

}  // namespace
