#pragma once
// The in-process stand-in for the Java side: the classes the toast needs, in
// C++, with an activity whose runOnUiThread runs on a UI thread of its own
// (in a build without threads, on the main thread when it waits for the UI
// thread: UiThread.h).
//
//   org.truckgame.engine.GamePlayer   static Activity currentActivity
//   android.app.Activity              Context getApplicationContext(), void runOnUiThread(Runnable)
//   android.content.Context
//   java.lang.String                  String(String)
//   java.lang.Runnable                void run()   (proxies from NewRunnable)
//   android.widget.Toast              static int LENGTH_SHORT = 0, LENGTH_LONG = 1,
//                                     static Toast makeText(Context, CharSequence, int), void show()
//
// Toast.show() puts the toast on the "screen": TakeShownToasts() hands it over.
// Every call is written to a journal (with the thread it came from) that tests
// read back.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/Java.h"
#include "platform/android/UiThread.h"

namespace engine::android {

class StandInJava : public Java {
 public:
  struct Call {
    std::string what;  // "FindClass android.widget.Toast", "CallVoidMethod show"
    std::thread::id thread;
  };

  explicit StandInJava(UiThreadRuns ui = kUiThreadRuns);
  ~StandInJava() override;

  JavaObject FindClass(const std::string& name) override;
  JavaObject GetStaticObjectField(const JavaObject& javaClass, const std::string& field) override;
  int GetStaticIntField(const JavaObject& javaClass, const std::string& field) override;
  JavaObject NewObject(const std::string& className, const JavaArgs& args) override;
  JavaObject CallObjectMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  void CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) override;
  JavaObject CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                    const JavaArgs& args) override;
  JavaObject NewRunnable(std::function<void()> run) override;
  void AwaitUiIdle() override;
  std::vector<ShownToast> TakeShownToasts() override;

  std::vector<Call> journal() const;
  std::thread::id uiThreadId() const { return ui_->id(); }
  // Java objects (classes included) that some handle still refers to, besides
  // the activity and its context, which live as long as the stand-in.
  static int liveObjects();

 private:
  struct Object;
  void Note(std::string what);
  std::shared_ptr<Object> Expect(const JavaObject& handle, const std::string& className, const std::string& what) const;

  mutable std::mutex mutex_;
  std::vector<Call> journal_;
  std::vector<ShownToast> shown_;
  std::shared_ptr<Object> activity_;
  std::shared_ptr<Object> context_;
  std::unique_ptr<UiThread> ui_;
};

}  // namespace engine::android
