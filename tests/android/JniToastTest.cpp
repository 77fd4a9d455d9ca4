// The game's toast code against a real Java VM, through the JNI backend and the
// stand-in Java classes: the same calls as on the device, and the toast shown
// by the stand-in android.widget.Toast on the activity's UI thread.

#include <gtest/gtest.h>

#if TRUCK_HAS_JNI

#include <thread>

#include "device/ToastHelper.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/jni/JniJava.h"
#include "support/TestWorld.h"

// GCC says it builds with the address checks one way, clang another.
#if defined(__SANITIZE_ADDRESS__)
#define TRUCK_ADDRESS_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRUCK_ADDRESS_CHECKS 1
#endif
#endif

#if TRUCK_ADDRESS_CHECKS
// The Java VM keeps what it allocated until the process ends; only our own
// leaks count.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libzip.so\nleak:libz.so\n"; }
#endif

using engine::android::JavaException;
using engine::android::JniJava;

namespace {

struct JvmWorld {
  testing_support::TestWorld t;
  std::shared_ptr<JniJava> java = JniJava::Start(TRUCK_JAVA_STANDINS);
  JvmWorld() { engine::android::UseJava(*t.world, java); }
};

TEST(JniToast, ToastsShowWithTheirDurationsInTheOrderAsked) {
  JvmWorld w;
  game::ToastHelper::ShowToast(*w.t.world, "Internet not Available. Please Connect to Internet", true);
  game::ToastHelper::ShowToast(*w.t.world, "", false);
  game::ToastHelper::ShowToast(*w.t.world, "<color=red>Ads</color> \u00e9", false);
  w.t.world->TickDevice(0);
  auto& shown = w.t.world->toasts().shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Internet not Available. Please Connect to Internet");
  EXPECT_TRUE(shown[0].isLong);
  EXPECT_EQ(shown[1].text, "");
  EXPECT_FALSE(shown[1].isLong);
  EXPECT_EQ(shown[2].text, "<color=red>Ads</color> \u00e9");
  EXPECT_TRUE(w.t.logLines().empty());
}

TEST(JniToast, RunOnUiThreadRunsTheProxyOnTheActivitysOwnThread) {
  JvmWorld w;
  auto& java = *w.java;
  auto activity = java.GetStaticObjectField(java.FindClass(engine::android::kPlayerClass), "currentActivity");
  std::thread::id ran;
  java.CallVoidMethod(activity, "runOnUiThread", {java.NewRunnable([&] { ran = std::this_thread::get_id(); })});
  java.AwaitUiIdle();
  EXPECT_NE(ran, std::thread::id());
  EXPECT_NE(ran, std::this_thread::get_id());
}

TEST(JniToast, JavaFailuresSurfaceAsJavaExceptions) {
  JvmWorld w;
  auto& java = *w.java;
  EXPECT_THROW(java.FindClass("android.widget.Snackbar"), JavaException);
  auto toast = java.FindClass("android.widget.Toast");
  EXPECT_EQ(java.GetStaticIntField(toast, "LENGTH_LONG"), 1);
  EXPECT_THROW(java.GetStaticIntField(toast, "LENGTH_FOREVER"), JavaException);
  auto text = java.NewObject("java.lang.String", {std::string("x")});
  EXPECT_THROW(java.CallStaticObjectMethod(toast, "makeText", {text, text, 0}), JavaException)
      << "no makeText takes the text first";
  EXPECT_THROW(java.CallStaticObjectMethod(toast, "makeText", {engine::android::JavaObject(), text, 0}), JavaException)
      << "the stand-in refuses a null context";
}

}  // namespace

#else

TEST(JniToast, NeedsAJdk) { GTEST_SKIP() << "no JDK was found when the build was configured"; }

#endif
