#pragma once
// The Android Java interface, as the game's device code uses it: Java classes by
// name, static fields (object and integer), object construction, instance calls
// with and without a result, static calls with a result, and game-side callables
// wrapped as java.lang.Runnable proxies.
//
// Two backends implement it: the in-process stand-in (StandInJava.h), which
// every runtime uses and which knows the few classes the toast needs, and, where
// a JDK was found at build time, a JNI backend (JniJava.h) that makes the same
// calls on a real Java VM. Calls may come from the main thread and from the
// activity's UI thread.
//
//   JavaObject toast = java.FindClass("android.widget.Toast");
//   int duration = java.GetStaticIntField(toast, "LENGTH_SHORT");
//
// A failed call (no such class, field or method, wrong arguments) throws
// JavaException, as a Java exception would surface.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine::android {

class JavaException : public std::runtime_error {
 public:
  explicit JavaException(const std::string& what) : std::runtime_error(what) {}
};

// A reference to a Java object or class, held by the game; the Java side may
// let the object go once no handle refers to it.
struct JavaHandle {
  virtual ~JavaHandle() = default;
};
using JavaObject = std::shared_ptr<JavaHandle>;

// An argument of a Java call: int, boolean, a text (passed as java.lang.String)
// or an object.
using JavaArg = std::variant<int, bool, std::string, JavaObject>;
using JavaArgs = std::vector<JavaArg>;

// The class through which the engine's Android player exposes the running
// activity, in its static field "currentActivity".
inline constexpr const char* kPlayerClass = "org.truckgame.engine.GamePlayer";

// A toast that Android put on the screen: its text, and whether it had the long
// duration.
struct ShownToast {
  std::string text;
  bool isLong;
};

class Java {
 public:
  virtual ~Java() = default;

  virtual JavaObject FindClass(const std::string& name) = 0;
  virtual JavaObject GetStaticObjectField(const JavaObject& javaClass, const std::string& field) = 0;
  virtual int GetStaticIntField(const JavaObject& javaClass, const std::string& field) = 0;
  virtual JavaObject NewObject(const std::string& className, const JavaArgs& args) = 0;
  virtual JavaObject CallObjectMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  virtual void CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaObject CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                            const JavaArgs& args) = 0;
  // A java.lang.Runnable whose run() calls `run`, on whichever thread runs it.
  virtual JavaObject NewRunnable(std::function<void()> run) = 0;

  // The device side, for the runtime (AndroidRuntime.h): waits until the UI
  // thread has run everything handed to it so far, and hands over the toasts
  // shown since the last call.
  virtual void AwaitUiIdle() = 0;
  virtual std::vector<ShownToast> TakeShownToasts() = 0;
};

}  // namespace engine::android
