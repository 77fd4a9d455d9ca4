#include "device/ToastHelper.h"

#include <memory>

#include "platform/android/AndroidRuntime.h"
#include "platform/engine/World.h"

namespace game {

namespace {

namespace android = engine::android;

// What the UI-thread step needs, taken on the main thread. It owns its own
// references, so nothing of one toast is shared with another or cached.
struct ToastCapture {
  bool isLong = false;
  android::JavaObject toastClass;
  android::JavaObject context;
  android::JavaObject message;
};

// Runs on Android's UI thread and touches nothing but its capture.
void ShowOnUiThread(android::Java& java, const ToastCapture& capture) {
  int duration = java.GetStaticIntField(capture.toastClass, capture.isLong ? "LENGTH_LONG" : "LENGTH_SHORT");
  android::JavaObject toast =
      java.CallStaticObjectMethod(capture.toastClass, "makeText", {capture.context, capture.message, duration});
  java.CallVoidMethod(toast, "show", {});
}

}  // namespace

void ToastHelper::ShowToast(engine::World& world, const std::string& toastMessage, bool isLong) {
  auto capture = std::make_shared<ToastCapture>();
  capture->isLong = isLong;
  if (world.services().platform != engine::RuntimePlatform::Android) {
    world.log().Write(toastMessage);
    return;
  }
  android::Java& java = android::JavaOf(world);
  android::JavaObject player = java.FindClass(android::kPlayerClass);
  android::JavaObject activity = java.GetStaticObjectField(player, "currentActivity");
  capture->toastClass = java.FindClass("android.widget.Toast");
  capture->message = java.NewObject("java.lang.String", {toastMessage});
  capture->context = java.CallObjectMethod(activity, "getApplicationContext", {});
  java.CallVoidMethod(activity, "runOnUiThread",
                      {java.NewRunnable([&java, capture] { ShowOnUiThread(java, *capture); })});
}

}  // namespace game
