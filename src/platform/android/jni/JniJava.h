#pragma once
// The Java interface over JNI: the same calls as the stand-in, made on a real
// Java VM. Built only where CMake found a JDK (TRUCK_HAS_JNI); the tests run
// the game's toast code against a VM with the stand-in Java classes of
// src/platform/android/java (android.widget.Toast, android.app.Activity, ...).
//
// Methods, constructors and fields are found by name through reflection and
// matched to the arguments' kinds (int, boolean, String, object), so callers
// never spell JNI signatures. A process has at most one Java VM: Start() makes
// it on first use and every later call shares it.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/Java.h"

namespace engine::android {

class JniJava : public Java {
 public:
  // The process's Java VM with `classPath` (ignored once the VM runs).
  static std::shared_ptr<JniJava> Start(const std::string& classPath);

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

  struct Impl;

 private:
  explicit JniJava(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::android
