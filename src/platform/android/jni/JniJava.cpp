// Compiled only into truck_jni, where CMake found a JDK (TRUCK_HAS_JNI).
#if TRUCK_HAS_JNI

#include "platform/android/jni/JniJava.h"

#include <jni.h>

#include <atomic>
#include <map>

namespace engine::android {

namespace {

// Null until JniJava::Start has created the VM. Env() relies on it, so Start has to succeed before
// a handle is made or a Java call goes out.
JavaVM* vm = nullptr;

// The calling thread's environment; threads the VM did not start are attached
// as daemons, so they never hold the process open.
JNIEnv* Env() {
  void* env = nullptr;
  // A JNIEnv belongs to one thread, so it is asked for on each use and not stored. Once a thread
  // is attached, later calls on it get the environment straight from GetEnv.
  if (vm->GetEnv(&env, JNI_VERSION_1_8) == JNI_EDETACHED)
    vm->AttachCurrentThreadAsDaemon(&env, nullptr);
  return static_cast<JNIEnv*>(env);
}

// A global reference, let go when the last handle goes.
struct Ref : JavaHandle {
  // Takes over the local reference: a local one is valid only on its own thread and within its
  // frame, while the global one lets a handle move between threads and outlive the call.
  explicit Ref(jobject local) : object(local ? Env()->NewGlobalRef(local) : nullptr) {
    if (local) Env()->DeleteLocalRef(local);
  }
  ~Ref() override {
    // The last handle may go on a different thread from the one that made it, so this asks for the
    // current thread's environment.
    if (object) Env()->DeleteGlobalRef(object);
  }
  jobject object;
};

// A Java null becomes an empty handle, so callers can test the result like a pointer. It has to
// run before the enclosing LocalFrame is popped, which would end the local reference.
JavaObject Wrap(jobject local) { return local ? std::make_shared<Ref>(local) : nullptr; }

// Gives null both for an empty handle and for one made by another backend. The reference still
// belongs to the handle, so callers must not delete it.
jobject Unwrap(const JavaObject& handle) {
  auto* ref = dynamic_cast<Ref*>(handle.get());
  return ref ? ref->object : nullptr;
}

// Turns a pending Java exception into a JavaException with its text.
void Check(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  jthrowable thrown = env->ExceptionOccurred();
  // JNI allows hardly any calls while an exception is pending, so it is cleared before toString is
  // called on it.
  env->ExceptionClear();
  std::string text = what;
  jclass cls = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  if (auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString))) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    text += ": " + std::string(chars);
    env->ReleaseStringUTFChars(s, chars);
  }
  // toString may itself have thrown; without this the new exception would stay pending and disturb
  // the thread's next JNI call. In that case the message is just `what`.
  env->ExceptionClear();
  throw JavaException(text);
}

// Game-side callables behind NativeRunnable proxies; each runs once.
std::mutex runnablesMutex;
// Keyed by the number that the Java proxy carries, since Java cannot hold a std::function. Start
// makes the VM once per process, and this table and the list of shown toasts are likewise shared
// by all JniJava objects.
std::map<jlong, std::function<void()>> runnables;
std::atomic<jlong> nextRunnable{1};

std::mutex shownMutex;
std::vector<ShownToast> shown;

void JNICALL RunNative(JNIEnv*, jclass, jlong handle) {
  std::function<void()> run;
  {
    std::lock_guard lock(runnablesMutex);
    auto it = runnables.find(handle);
    if (it == runnables.end()) return;
    // Moved out and erased under the lock but run after it is released, because the callable may
    // itself call NewRunnable, which takes the same mutex. If Java runs proxy 7 twice, the second
    // call finds no entry 7 and returns.
    run = std::move(it->second);
    runnables.erase(it);
  }
  try {
    run();
  } catch (...) {
    // A failing step must not unwind through the Java frames of the UI thread.
  }
}

// Bound to the static native method Screen.shown. It runs on whichever Java thread calls that, so
// the list is locked against TakeShownToasts; the text is copied into the list before its
// characters are released.
void JNICALL Shown(JNIEnv* env, jclass, jstring text, jint duration) {
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::lock_guard lock(shownMutex);
  shown.push_back({chars, duration == 1});
  env->ReleaseStringUTFChars(text, chars);
}

// Local references made by one call go when it returns: on a thread the VM did
// not start they would otherwise live as long as the thread.
struct LocalFrame {
  // Declare it before anything that deletes local references in its destructor, such as Values:
  // destructors run in reverse order, so the frame is popped last. It also cleans up when Check
  // throws.
  explicit LocalFrame(JNIEnv* e) : env(e) { env->PushLocalFrame(64); }
  ~LocalFrame() { env->PopLocalFrame(nullptr); }
  JNIEnv* env;
};

// JNI's FindClass wants slashes where Java source has dots: "android.widget.Toast" becomes
// "android/widget/Toast".
std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

}  // namespace

// The reflection calls the look-ups need, found once.
struct JniJava::Impl {
  // The classes are global references, so they work on every thread, and as long as a class stays
  // loaded its method IDs stay valid.
  jclass classClass, methodClass, constructorClass, fieldClass;
  jmethodID getMethods, getConstructors, getField, isInstance, isAssignableFrom, isPrimitive;
  jmethodID methodName, methodParams, methodModifiers, constructorParams;
  jobject intType, booleanType, stringClass;
  jclass nativeRunnable;
  jmethodID nativeRunnableInit;

  Impl() {
    JNIEnv* env = Env();
    auto global = [&](jobject o) { return env->NewGlobalRef(o); };
    classClass = static_cast<jclass>(global(env->FindClass("java/lang/Class")));
    methodClass = static_cast<jclass>(global(env->FindClass("java/lang/reflect/Method")));
    constructorClass = static_cast<jclass>(global(env->FindClass("java/lang/reflect/Constructor")));
    fieldClass = static_cast<jclass>(global(env->FindClass("java/lang/reflect/Field")));
    getMethods = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    getConstructors = env->GetMethodID(classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    getField = env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    isInstance = env->GetMethodID(classClass, "isInstance", "(Ljava/lang/Object;)Z");
    isAssignableFrom = env->GetMethodID(classClass, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
    methodName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
    methodParams = env->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    methodModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
    constructorParams = env->GetMethodID(constructorClass, "getParameterTypes", "()[Ljava/lang/Class;");
    // Reads the TYPE field of a box class, which is the primitive's own class: Integer.TYPE is
    // int.class, not Integer.class. Parameter types are compared with these in Fits.
    auto type = [&](const char* boxed) {
      jclass box = env->FindClass(boxed);
      return global(env->GetStaticObjectField(box, env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;")));
    };
    intType = type("java/lang/Integer");
    booleanType = type("java/lang/Boolean");
    stringClass = global(env->FindClass("java/lang/String"));
    nativeRunnable = static_cast<jclass>(global(env->FindClass("org/truckgame/engine/NativeRunnable")));
    // Checked before nativeRunnable is used, since a class that was not found leaves it null with
    // an exception pending.
    Check(env, "the stand-in classes are not on the class path");
    nativeRunnableInit = env->GetMethodID(nativeRunnable, "<init>", "(J)V");
    // Java finds run0 and shown only after they are registered here, so this has to come before
    // any proxy runs or any toast is shown. The signature "(J)V" matches the jlong handle that
    // RunNative takes.
    JNINativeMethod run[] = {{const_cast<char*>("run0"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(RunNative)}};
    env->RegisterNatives(nativeRunnable, run, 1);
    jclass screen = env->FindClass("org/truckgame/engine/Screen");
    JNINativeMethod show[] = {
        {const_cast<char*>("shown"), const_cast<char*>("(Ljava/lang/String;I)V"), reinterpret_cast<void*>(Shown)}};
    env->RegisterNatives(screen, show, 1);
    Check(env, "registering the native methods");
  }

  // Whether `args` fit the parameter types `params` (a Class[]).
  bool Fits(JNIEnv* env, jobjectArray params, const JavaArgs& args) const {
    if (env->GetArrayLength(params) != jsize(args.size())) return false;
    for (jsize i = 0; i < jsize(args.size()); ++i) {
      jobject p = env->GetObjectArrayElement(params, i);
      bool fits = std::visit(
          [&](auto& arg) -> bool {
            using A = std::decay_t<decltype(arg)>;
            // An int fits only a primitive int parameter and a bool only a primitive boolean;
            // there is no boxing or widening, so an int does not fit Integer or long.
            if constexpr (std::is_same_v<A, int>) return env->IsSameObject(p, intType);
            if constexpr (std::is_same_v<A, bool>) return env->IsSameObject(p, booleanType);
            // Asks whether the parameter type can hold a String, so a text also fits CharSequence
            // or Object.
            if constexpr (std::is_same_v<A, std::string>) return env->CallBooleanMethod(p, isAssignableFrom, stringClass);
            if constexpr (std::is_same_v<A, JavaObject>) {
              jobject o = Unwrap(arg);
              // A null object has no class to test, so it fits every parameter that is not
              // primitive, as null does in Java.
              return o ? env->CallBooleanMethod(p, isInstance, o) : !env->CallBooleanMethod(p, isPrimitive);
            }
          },
          args[size_t(i)]);
      env->DeleteLocalRef(p);
      if (!fits) return false;
    }
    return true;
  }

  // The public method `name` of `cls` (static or not) that takes `args`.
  jmethodID FindMethod(JNIEnv* env, jclass cls, const std::string& name, const JavaArgs& args, bool isStatic) const {
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, getMethods));
    jmethodID found = nullptr;
    for (jsize i = 0, n = env->GetArrayLength(methods); i < n && !found; ++i) {
      jobject m = env->GetObjectArrayElement(methods, i);
      auto mName = static_cast<jstring>(env->CallObjectMethod(m, methodName));
      const char* chars = env->GetStringUTFChars(mName, nullptr);
      bool sameName = name == chars;
      env->ReleaseStringUTFChars(mName, chars);
      // getModifiers returns bit flags, and 0x0008 is Modifier.STATIC: a public static method has
      // 1 + 8 = 9, and 9 & 8 is not zero.
      bool staticOne = (env->CallIntMethod(m, methodModifiers) & 0x0008) != 0;
      if (sameName && staticOne == isStatic) {
        auto params = static_cast<jobjectArray>(env->CallObjectMethod(m, methodParams));
        // The ID stays valid after the reflected Method object is let go, so `m` can be deleted
        // below.
        if (Fits(env, params, args)) found = env->FromReflectedMethod(m);
        env->DeleteLocalRef(params);
      }
      env->DeleteLocalRef(mName);
      env->DeleteLocalRef(m);
    }
    env->DeleteLocalRef(methods);
    // An exception from the reflection calls is reported first; only a search that ended normally
    // without a match becomes NoSuchMethodError.
    Check(env, "looking up " + name);
    if (!found) throw JavaException("java.lang.NoSuchMethodError: " + name + " for these arguments");
    return found;
  }

  // Works as FindMethod does, over the public constructors: the first whose parameters fit is
  // taken.
  jmethodID FindConstructor(JNIEnv* env, jclass cls, const std::string& className, const JavaArgs& args) const {
    auto constructors = static_cast<jobjectArray>(env->CallObjectMethod(cls, getConstructors));
    jmethodID found = nullptr;
    for (jsize i = 0, n = env->GetArrayLength(constructors); i < n && !found; ++i) {
      jobject c = env->GetObjectArrayElement(constructors, i);
      auto params = static_cast<jobjectArray>(env->CallObjectMethod(c, constructorParams));
      if (Fits(env, params, args)) found = env->FromReflectedMethod(c);
      env->DeleteLocalRef(params);
      env->DeleteLocalRef(c);
    }
    env->DeleteLocalRef(constructors);
    Check(env, "looking up a constructor of " + className);
    if (!found) throw JavaException("java.lang.NoSuchMethodError: " + className + ".<init> for these arguments");
    return found;
  }

  jfieldID FindStaticField(JNIEnv* env, jclass cls, const std::string& name) const {
    jstring jname = env->NewStringUTF(name.c_str());
    jobject field = env->CallObjectMethod(cls, getField, jname);
    env->DeleteLocalRef(jname);
    // getField throws for a name that is no public field, and this turns that into a JavaException
    // before the null result could reach FromReflectedField.
    Check(env, "looking up field " + name);
    jfieldID id = env->FromReflectedField(field);
    env->DeleteLocalRef(field);
    return id;
  }

  // The arguments as JNI values; strings become local java.lang.String objects.
  struct Values {
    JNIEnv* env;
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    // The jvalues point at these local strings, so a Values has to live until the Java call has
    // returned. Callers may seed `locals` with a class reference to have it released here as well.
    ~Values() {
      for (jobject l : locals) env->DeleteLocalRef(l);
    }
  };
  // Appends one jvalue per argument in order, so the array lines up with the parameters Fits has
  // checked. An arg holds one alternative, so just one of the four tests matches; an empty handle
  // leaves v.l null and reaches Java as null.
  static void Fill(Values& out, const JavaArgs& args) {
    for (auto& arg : args) {
      jvalue v{};
      if (auto* i = std::get_if<int>(&arg)) v.i = *i;
      if (auto* b = std::get_if<bool>(&arg)) v.z = *b ? JNI_TRUE : JNI_FALSE;
      if (auto* s = std::get_if<std::string>(&arg)) out.locals.push_back(v.l = out.env->NewStringUTF(s->c_str()));
      if (auto* o = std::get_if<JavaObject>(&arg)) v.l = Unwrap(*o);
      out.values.push_back(v);
    }
  }

  // Finds `method` on the class of `object` and hands `call` the object, the
  // method and the converted arguments; the caller checks for an exception.
  template <typename Call>
  auto CallInstanceMethod(JNIEnv* env, const JavaObject& object, const std::string& method, const JavaArgs& args,
                          Call call) const {
    jobject self = Unwrap(object);
    if (!self) throw JavaException("java.lang.NullPointerException: " + method + " on a null object");
    // Uses the object's runtime class, so the look-up also sees methods that its subclass adds.
    jclass cls = env->GetObjectClass(self);
    Values values{env, {}, {cls}};
    jmethodID id = FindMethod(env, cls, method, args, false);
    Fill(values, args);
    // The return type follows `call`, so the same code serves void and object methods. An object
    // result is a local reference in the caller's frame and must be wrapped there.
    return call(self, id, values.values.data());
  }
};

// The VM is created once per process and kept, so only the class path of the call that creates it
// counts. Later calls return a new JniJava on the same Impl.
std::shared_ptr<JniJava> JniJava::Start(const std::string& classPath) {
  static std::mutex mutex;
  static std::shared_ptr<Impl> impl;
  std::lock_guard lock(mutex);
  if (!vm) {
    std::string path = "-Djava.class.path=" + classPath;
    // The options hold a pointer into `path`, which therefore has to outlive JNI_CreateJavaVM.
    // -Xrs keeps the VM from claiming certain operating-system signals from the process.
    JavaVMOption options[] = {{const_cast<char*>(path.c_str()), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
      // Back to null so that the next Start tries again instead of taking a failed VM for a
      // running one.
      vm = nullptr;
      throw JavaException("the Java VM could not be started");
    }
  }
  // If the Impl constructor throws, `impl` stays empty, and a later Start builds it anew on the VM
  // that already runs.
  if (!impl) impl = std::make_shared<Impl>();
  return std::shared_ptr<JniJava>(new JniJava(impl));
}

JavaObject JniJava::FindClass(const std::string& name) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  jclass cls = env->FindClass(Slashed(name).c_str());
  Check(env, "FindClass " + name);
  return Wrap(cls);
}

JavaObject JniJava::GetStaticObjectField(const JavaObject& javaClass, const std::string& field) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  auto cls = static_cast<jclass>(Unwrap(javaClass));
  // The field look-up throws on its own for an unknown name, before any value is read; `javaClass`
  // must be a handle to a class, as FindClass returns it.
  jobject value = env->GetStaticObjectField(cls, impl_->FindStaticField(env, cls, field));
  Check(env, "GetStaticObjectField " + field);
  return Wrap(value);
}

int JniJava::GetStaticIntField(const JavaObject& javaClass, const std::string& field) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  auto cls = static_cast<jclass>(Unwrap(javaClass));
  jint value = env->GetStaticIntField(cls, impl_->FindStaticField(env, cls, field));
  Check(env, "GetStaticIntField " + field);
  return value;
}

JavaObject JniJava::NewObject(const std::string& className, const JavaArgs& args) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  jclass cls = env->FindClass(Slashed(className).c_str());
  Check(env, "FindClass " + className);
  // Seeded with `cls`, so the class reference is released along with the argument strings, also
  // when the constructor look-up throws.
  Impl::Values values{env, {}, {cls}};
  jmethodID constructor = impl_->FindConstructor(env, cls, className, args);
  Impl::Fill(values, args);
  jobject object = env->NewObjectA(cls, constructor, values.values.data());
  Check(env, "NewObject " + className);
  return Wrap(object);
}

JavaObject JniJava::CallObjectMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  jobject result = impl_->CallInstanceMethod(env, object, method, args, [&](jobject self, jmethodID id, jvalue* values) {
    return env->CallObjectMethodA(self, id, values);
  });
  // Has to come before Wrap: if the Java method threw, the result means nothing and further JNI
  // calls are not allowed until the exception is cleared.
  Check(env, "CallObjectMethod " + method);
  return Wrap(result);
}

void JniJava::CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  impl_->CallInstanceMethod(env, object, method, args, [&](jobject self, jmethodID id, jvalue* values) {
    env->CallVoidMethodA(self, id, values);
  });
  Check(env, "CallVoidMethod " + method);
}

JavaObject JniJava::CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                           const JavaArgs& args) {
  JNIEnv* env = Env();
  LocalFrame frame(env);
  auto cls = static_cast<jclass>(Unwrap(javaClass));
  Impl::Values values{env, {}, {}};
  // Passing true restricts the search to static methods, so an instance method of the same name is
  // never called without an object.
  jmethodID id = impl_->FindMethod(env, cls, method, args, true);
  Impl::Fill(values, args);
  jobject result = env->CallStaticObjectMethodA(cls, id, values.values.data());
  Check(env, "CallStaticObjectMethod " + method);
  return Wrap(result);
}

JavaObject JniJava::NewRunnable(std::function<void()> run) {
  jlong handle = nextRunnable++;
  {
    std::lock_guard lock(runnablesMutex);
    // Stored before the proxy exists, so the callable is in place however soon Java runs it.
    runnables[handle] = std::move(run);
  }
  JNIEnv* env = Env();
  LocalFrame frame(env);
  jobject proxy = env->NewObject(impl_->nativeRunnable, impl_->nativeRunnableInit, handle);
  Check(env, "NewRunnable");
  return Wrap(proxy);
}

// The UI thread's queue is on the Java side here, so the wait is an ordinary call to the activity,
// fetched anew each time. An exception from it surfaces as a JavaException.
void JniJava::AwaitUiIdle() {
  JavaObject player = FindClass("org.truckgame.engine.GamePlayer");
  CallVoidMethod(GetStaticObjectField(player, "currentActivity"), "awaitUiIdle", {});
}

std::vector<ShownToast> JniJava::TakeShownToasts() {
  std::lock_guard lock(shownMutex);
  std::vector<ShownToast> taken;
  // Swapping under the lock empties the list in one step: each toast is handed over once, in the
  // order shown, and one shown just afterwards waits for the next call.
  taken.swap(shown);
  return taken;
}

}  // namespace engine::android

#endif  // TRUCK_HAS_JNI
