/*
 * Implements the Java interface in plain C++. Class objects, strings, runnables and toasts are all
 * one Object struct, told apart by a class-name string, and a call that matches no supported name
 * and argument list ends in a JavaException. A toast travels from FindClass through makeText to
 * show, which appends it to shown_, where it stays until TakeShownToasts empties the list. Work
 * given to runOnUiThread goes through ui_, so calls may arrive on two threads, and mutex_ guards
 * the journal and the toast list they share.
 */
#include "platform/android/StandInJava.h"

#include <map>

namespace engine::android {

namespace {
std::atomic<int> liveCount{0};

constexpr int kLengthShort = 0;
constexpr int kLengthLong = 1;
}  // namespace

// A Java object of the stand-in: its class, and what it holds.
struct StandInJava::Object : JavaHandle {
  explicit Object(std::string cls, bool counted = true) : className(std::move(cls)), counted(counted) {
    if (counted) ++liveCount;
  }
  ~Object() override {
    if (counted) --liveCount;
  }
  std::string className;
  bool counted;
  std::string text;                  // java.lang.String; a class object's name; a toast's text
  int duration = 0;                  // android.widget.Toast
  std::function<void()> run;         // java.lang.Runnable proxies
};

namespace {
const char* kClassClass = "java.lang.Class";
const char* kActivity = "android.app.Activity";
const char* kContext = "android.content.Context";
const char* kString = "java.lang.String";
const char* kRunnable = "java.lang.Runnable";
const char* kToast = "android.widget.Toast";

bool IsKnownClass(const std::string& name) {
  return name == kPlayerClass || name == kActivity || name == kContext || name == kString || name == kRunnable ||
         name == kToast;
}

// Gives only the number of arguments, not their types: two arguments become "(2 arguments)".
std::string Describe(const JavaArgs& args) { return "(" + std::to_string(args.size()) + " arguments)"; }
}  // namespace

StandInJava::StandInJava(UiThreadRuns ui)
    : activity_(std::make_shared<Object>(kActivity, false)),
      context_(std::make_shared<Object>(kContext, false)),
      ui_(std::make_unique<UiThread>(ui)) {}

// Ending the UI thread first runs what is still queued, and those steps may write to the journal
// and shown_, so it has to happen while the other members still exist.
StandInJava::~StandInJava() { ui_.reset(); }

int StandInJava::liveObjects() { return liveCount.load(); }

// Callers note a call before checking it, so a failed call is in the journal too. It locks mutex_,
// which is not recursive, so it must not be called with that mutex held.
void StandInJava::Note(std::string what) {
  std::lock_guard lock(mutex_);
  journal_.push_back({std::move(what), std::this_thread::get_id()});
}

std::vector<StandInJava::Call> StandInJava::journal() const {
  std::lock_guard lock(mutex_);
  return journal_;
}

// Compares class names exactly and knows no inheritance: passing the activity to makeText as its
// context throws "makeText expects android.content.Context, got android.app.Activity". A handle
// from another backend fails the cast and is treated as null.
std::shared_ptr<StandInJava::Object> StandInJava::Expect(const JavaObject& handle, const std::string& className,
                                                          const std::string& what) const {
  auto object = std::dynamic_pointer_cast<Object>(handle);
  if (!object) throw JavaException("java.lang.NullPointerException: " + what + " on a null object");
  if (object->className != className)
    throw JavaException("java.lang.IllegalArgumentException: " + what + " expects " + className + ", got " +
                        object->className);
  return object;
}

// Each call makes a new class object; the name in its text, not its identity, says which class it
// stands for.
JavaObject StandInJava::FindClass(const std::string& name) {
  Note("FindClass " + name);
  if (!IsKnownClass(name)) throw JavaException("java.lang.ClassNotFoundException: " + name);
  auto cls = std::make_shared<Object>(kClassClass);
  cls->text = name;
  return cls;
}

JavaObject StandInJava::GetStaticObjectField(const JavaObject& javaClass, const std::string& field) {
  Note("GetStaticObjectField " + field);
  auto cls = Expect(javaClass, kClassClass, "GetStaticObjectField");
  if (cls->text == kPlayerClass && field == "currentActivity") return activity_;
  throw JavaException("java.lang.NoSuchFieldError: " + cls->text + "." + field);
}

int StandInJava::GetStaticIntField(const JavaObject& javaClass, const std::string& field) {
  Note("GetStaticIntField " + field);
  auto cls = Expect(javaClass, kClassClass, "GetStaticIntField");
  if (cls->text == kToast && field == "LENGTH_SHORT") return kLengthShort;
  if (cls->text == kToast && field == "LENGTH_LONG") return kLengthLong;
  throw JavaException("java.lang.NoSuchFieldError: " + cls->text + "." + field);
}

JavaObject StandInJava::NewObject(const std::string& className, const JavaArgs& args) {
  Note("NewObject " + className);
  if (className == kString && args.size() == 1)
    if (auto* text = std::get_if<std::string>(&args[0])) {
      auto s = std::make_shared<Object>(kString);
      s->text = *text;
      return s;
    }
  throw JavaException("java.lang.NoSuchMethodError: " + className + ".<init>" + Describe(args));
}

JavaObject StandInJava::CallObjectMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  Note("CallObjectMethod " + method);
  auto self = std::dynamic_pointer_cast<Object>(object);
  if (self && self->className == kActivity && method == "getApplicationContext" && args.empty()) return context_;
  throw JavaException("java.lang.NoSuchMethodError: " + method + Describe(args));
}

void StandInJava::CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  Note("CallVoidMethod " + method);
  auto self = std::dynamic_pointer_cast<Object>(object);
  if (!self) throw JavaException("java.lang.NullPointerException: " + method + " on a null object");
  if (self->className == kActivity && method == "runOnUiThread" && args.size() == 1) {
    auto* arg = std::get_if<JavaObject>(&args[0]);
    // An argument that is not an object becomes null here, so Expect reports it as a null object.
    // Post only queues the step, even when called from the UI thread itself.
    auto runnable = Expect(arg ? *arg : nullptr, kRunnable, "runOnUiThread");
    // The UI thread holds the proxy until it has run it.
    ui_->Post([runnable] { runnable->run(); });
    return;
  }
  if (self->className == kToast && method == "show" && args.empty()) {
    std::lock_guard lock(mutex_);
    // Copies the text, so the toast object may go before the world takes the toast. Duration 1
    // gives isLong true, 0 gives false.
    shown_.push_back({self->text, self->duration == kLengthLong});
    return;
  }
  throw JavaException("java.lang.NoSuchMethodError: " + self->className + "." + method + Describe(args));
}

JavaObject StandInJava::CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                               const JavaArgs& args) {
  Note("CallStaticObjectMethod " + method);
  auto cls = Expect(javaClass, kClassClass, "CallStaticObjectMethod");
  if (cls->text == kToast && method == "makeText" && args.size() == 3) {
    auto* context = std::get_if<JavaObject>(&args[0]);
    auto* text = std::get_if<JavaObject>(&args[1]);
    auto* duration = std::get_if<int>(&args[2]);
    // The text has to be a java.lang.String object made by NewObject; a plain std::string argument
    // leaves `text` null here and ends in NoSuchMethodError.
    if (context && text && duration) {
      Expect(*context, kContext, "makeText");
      auto toast = std::make_shared<Object>(kToast);
      toast->text = Expect(*text, kString, "makeText")->text;
      toast->duration = *duration;
      return toast;
    }
  }
  throw JavaException("java.lang.NoSuchMethodError: " + cls->text + "." + method + Describe(args));
}

JavaObject StandInJava::NewRunnable(std::function<void()> run) {
  Note("NewRunnable");
  auto proxy = std::make_shared<Object>(kRunnable);
  proxy->run = std::move(run);
  return proxy;
}

// Waits without holding mutex_: the steps being waited for take it in Note and in show, and would
// otherwise block forever.
void StandInJava::AwaitUiIdle() { ui_->AwaitIdle(); }

std::vector<ShownToast> StandInJava::TakeShownToasts() {
  std::lock_guard lock(mutex_);
  std::vector<ShownToast> taken;
  taken.swap(shown_);
  return taken;
}

}  // namespace engine::android
