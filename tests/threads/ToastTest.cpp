// Toasts: through the Java interface on Android (the stand-in), to the debug
// log elsewhere; what each call asks of Java, and when the toast reaches the
// screen.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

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
  std::shared_ptr<StandInJava> java;
  explicit JavaWorld(engine::RuntimePlatform platform = engine::RuntimePlatform::Android,
                     engine::android::UiThreadRuns ui = engine::android::kUiThreadRuns)
      : java(std::make_shared<StandInJava>(ui)) {
    t.world->services().platform = platform;
    engine::android::UseJava(*t.world, java);
  }
  // Keeps the names and drops the threads. Read after a device tick, the list includes the UI
  // steps too.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (auto& c : java->journal()) calls.push_back(c.what);
    return calls;
  }
};

// What one ShowToast asks of Java on the calling thread, in order. The UI thread adds three more
// calls per toast: the duration field, makeText and show.
const std::vector<std::string> kMainThreadCalls = {
    "FindClass org.truckgame.engine.GamePlayer", "GetStaticObjectField currentActivity",
    "FindClass android.widget.Toast",            "NewObject java.lang.String",
    "CallObjectMethod getApplicationContext",    "NewRunnable",
    "CallVoidMethod runOnUiThread"};

TEST(Toast, OffAndroidTheMessageIsExactlyOneLogLineAndNoJavaCall) {
  for (auto platform : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::WindowsPlayer}) {
    JavaWorld w(platform);
    ToastHelper::ShowToast(*w.t.world, "<color=red>Hello</color>", true);
    // Would hand over a toast if one were waiting, which gives the empty list below its meaning.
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
    // The duration constant is read first because makeText takes it as an argument.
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
  // Waits until the UI steps are done, so the empty list cannot be explained by a UI thread that
  // was merely slow.
  w.java->AwaitUiIdle();
  EXPECT_TRUE(w.t.world->toasts().shown().empty()) << "shown on the UI thread, not yet handed to the game";
  w.t.world->TickDevice(1.0 / 60);
  EXPECT_EQ(w.t.world->toasts().shown().size(), 1u);
}

TEST(Toast, EmptyAndMarkedUpTextsGoThroughUnchangedEachCallWithItsOwnObjects) {
  JavaWorld w;
  // Counted after the world is built, so the difference covers the toasts alone.
  int before = StandInJava::liveObjects();
  ToastHelper::ShowToast(*w.t.world, "", false);
  ToastHelper::ShowToast(*w.t.world, "<color=red>Ads are not Initized due to Init Type is None </color>", true);
  w.t.world->TickDevice(0);
  auto& shown = w.t.world->toasts().shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "");
  EXPECT_EQ(shown[1].text, "<color=red>Ads are not Initized due to Init Type is None </color>");
  auto calls = w.Calls();
  // Two toasts, two strings and two makeText calls: neither is reused from the toast before.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "NewObject java.lang.String"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CallStaticObjectMethod makeText"), 2);
  // Holds only after the tick, since a runnable that has yet to run still needs its references.
  EXPECT_EQ(StandInJava::liveObjects(), before) << "every Java reference of a toast is let go once it has run";
}

TEST(Toast, AJavaFailureIsReportedAsAnExceptionOfTheCall) {
  JavaWorld w;
  auto& java = *w.java;
  EXPECT_THROW(java.FindClass("android.widget.Snackbar"), engine::android::JavaException);
  auto toast = java.FindClass("android.widget.Toast");
  EXPECT_THROW(java.GetStaticIntField(toast, "LENGTH_FOREVER"), engine::android::JavaException);
  auto text = java.NewObject("java.lang.String", {std::string("x")});
  // makeText expects context, text and duration; a string in the context's place must be refused.
  EXPECT_THROW(java.CallStaticObjectMethod(toast, "makeText", {text, text, 0}), engine::android::JavaException)
      << "the context comes first";
}

}  // namespace

namespace {

// The UI thread's steps on a thread of its own, and (as a build without
// threads has them) on the main thread while it waits at the device tick: the
// same calls on each side, the toasts at the same tick in the same order.
void ExpectUiStepsOnTheUiThreadAndToastsInOrder(engine::android::UiThreadRuns ui) {
  JavaWorld w(engine::RuntimePlatform::Android, ui);
  // Starts as the id of no thread, so the comparison at the end also fails if the listener was not
  // called.
  std::thread::id sinkThread;
  w.t.world->toasts().AddListener([&](const engine::ToastSink::Toast&) { sinkThread = std::this_thread::get_id(); });
  // Even numbers are long and odd ones short, so a toast that swapped places with its neighbour
  // shows in both text and length.
  for (int i = 0; i < 20; ++i) ToastHelper::ShowToast(*w.t.world, "toast " + std::to_string(i), i % 2 == 0);
  // In this mode the journal is predictable before the tick: 7 calls for each of 20 toasts, 140 in
  // all. With a thread of its own, UI steps may already be mixed in, so the count is not checked
  // there.
  if (ui == engine::android::UiThreadRuns::Caller) {
    EXPECT_EQ(w.java->uiThreadId(), std::this_thread::get_id());
    EXPECT_EQ(w.Calls().size(), kMainThreadCalls.size() * 20) << "no UI step runs before the tick";
  }
  EXPECT_TRUE(w.t.world->toasts().shown().empty());
  w.t.world->TickDevice(0);
  auto journal = w.java->journal();
  int onUi = 0;
  const size_t beforeTheTick = kMainThreadCalls.size() * 20;
  for (size_t i = 0; i < journal.size(); ++i) {
    const auto& call = journal[i];
    // The field is matched by its beginning, as the rest of the name differs between short and
    // long toasts.
    bool uiStep = call.what == "CallVoidMethod show" || call.what == "CallStaticObjectMethod makeText" ||
                  call.what.rfind("GetStaticIntField", 0) == 0;
    // With its own thread, a UI step is known by the thread it ran on. Without one, both sides
    // share the main thread, so the position in the journal has to tell them apart: entries from
    // index 140 on are UI steps.
    if (ui == engine::android::UiThreadRuns::Own)
      EXPECT_EQ(call.thread == w.java->uiThreadId(), uiStep) << call.what;
    else
      EXPECT_EQ(i >= beforeTheTick, uiStep) << call.what << ": the UI steps run at the tick, after the calls before it";
    onUi += uiStep;
  }
  // Three UI steps for each of 20 toasts.
  EXPECT_EQ(onUi, 60);
  EXPECT_EQ(sinkThread, std::this_thread::get_id());
  auto& shown = w.t.world->toasts().shown();
  ASSERT_EQ(shown.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(shown[i].text, "toast " + std::to_string(i)) << "in the order asked";
    EXPECT_EQ(shown[i].isLong, i % 2 == 0);
  }
}

TEST(ToastThreads, TheUiThreadStepRunsOnTheUiThreadAndTheToastReachesTheSinkOnTheMainThread) {
  ExpectUiStepsOnTheUiThreadAndToastsInOrder(engine::android::UiThreadRuns::Own);
}

TEST(ToastThreads, WithoutThreadsTheUiStepsRunAtTheDeviceTickInTheSameOrder) {
  ExpectUiStepsOnTheUiThreadAndToastsInOrder(engine::android::UiThreadRuns::Caller);
}

TEST(UiThread, WithoutAThreadWorkRunsInOrderWhenWaitedForAndAFailingStepStopsNothing) {
  engine::android::UiThread ui(engine::android::UiThreadRuns::Caller);
  std::vector<int> ran;
  ui.Post([&] { ran.push_back(1); });
  ui.Post([&] {
    ran.push_back(2);
    // Step 3 is already queued when this is posted, so the new step runs as the fourth.
    ui.Post([&] { ran.push_back(4); });  // posted by a step: runs in the same wait
    // Thrown after the posting, with 3 and 4 still queued; both must run all the same.
    throw std::runtime_error("a bad step");
  });
  ui.Post([&] { ran.push_back(3); });
  EXPECT_TRUE(ran.empty()) << "nothing runs until the UI thread is waited for";
  ui.AwaitIdle();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  {
    // The inner scope ends this UI thread without a wait, which leaves running the queued step to
    // its destructor.
    engine::android::UiThread ending(engine::android::UiThreadRuns::Caller);
    ending.Post([&] { ran.push_back(5); });
  }
  EXPECT_EQ(ran.back(), 5) << "what is queued runs before the UI thread ends";
}

}  // namespace
