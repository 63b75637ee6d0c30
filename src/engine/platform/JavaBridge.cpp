/*
 * Imitates calls into Java with C++ fakes looked up by class name. JavaObject::New asks the bridge
 * for a fake, and each call on the object is recorded as text and then passed to that fake.
 * Registered factories take precedence over a few built-in desktop classes. Factories and records
 * share one mutex, which is released before a factory or a fake's method runs, so those may call
 * the bridge themselves.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Log.h"

#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct BridgeState {
  std::mutex mutex;
  // The transparent comparison lets HasClass look up a string_view without building a string.
  std::map<std::string, JavaBridge::Factory, std::less<>> classes;
  std::vector<JavaBridge::Record> records;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

// The activity the game runs in: its content resolver and application
// context are objects of their own classes, made when asked for.
class DesktopActivity : public JavaClassFake {
 public:
  JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
    if (method == "getContentResolver") return JavaObject::New(std::string(JavaBridge::ContentResolverClassName));
    if (method == "getApplicationContext") return JavaObject::New(std::string(JavaBridge::ContextClassName));
    return {};
  }
};

// Settings.Secure: the device's settings as a resolver reads them.
class DesktopSettingsSecure : public JavaClassFake {
 public:
  JavaValue CallStatic(std::string_view method, const std::vector<JavaValue>& args) override {
    // Any other static method gives an empty value rather than an error.
    if (method != "getString") return {};
    const std::shared_ptr<JavaObject> resolver = args.empty() ? nullptr : JavaObjectOf(args[0]);
    // The first argument has to be a resolver object, as getActivity's getContentResolver returns;
    // a missing, null or differently typed one throws. The setting's name is the second argument,
    // and an unknown name gives an empty value.
    if (!resolver || resolver->className() != JavaBridge::ContentResolverClassName)
      throw JavaException("java.lang.NullPointerException: Settings.Secure.getString needs a content resolver");
    if (args.size() >= 2 && JavaText(args[1]) == "android_id") return std::string(JavaBridge::DesktopAndroidID);
    return {};
  }
};

}  // namespace

JavaValue JavaClassFake::Call(std::string_view, const std::vector<JavaValue>&) { return {}; }
JavaValue JavaClassFake::CallStatic(std::string_view, const std::vector<JavaValue>&) { return {}; }

// This and the two readers below never throw on a value of another type: they give null, empty
// text or false. A caller can't tell a false answer from a method that returned nothing.
std::shared_ptr<JavaObject> JavaObjectOf(const JavaValue& value) {
  if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value)) return *object;
  return nullptr;
}

std::string JavaText(const JavaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

bool JavaBool(const JavaValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  return false;
}

JavaObject::JavaObject(std::string className, std::shared_ptr<JavaClassFake> fake)
    : className_(std::move(className)), fake_(std::move(fake)) {}

// Returns null for an unknown class, so callers must check before calling through it. The
// construction is recorded as "<init>" once a fake has been made, and a failed attempt leaves a
// log line but no record.
std::shared_ptr<JavaObject> JavaObject::New(const std::string& className) {
  std::shared_ptr<JavaClassFake> fake = JavaBridge::Make(className);
  if (!fake) {
    Log::Errorf("[JavaBridge] no Java class {}", className);
    return nullptr;
  }
  JavaBridge::Add({className, "<init>", false, {}});
  return std::make_shared<JavaObject>(className, std::move(fake));
}

JavaValue JavaObject::Dispatch(bool isStatic, std::string_view method, std::vector<JavaValue> args) {
  JavaBridge::Record record{className_, std::string(method), isStatic, {}};
  for (const JavaValue& arg : args) record.args.push_back(JavaBridge::Describe(arg));
  // Recorded before the fake runs, so a call that throws still appears, and calls the fake makes
  // in turn come after it. The arguments are turned into text first, which keeps later changes to
  // an object out of the record.
  JavaBridge::Add(std::move(record));
  return isStatic ? fake_->CallStatic(method, args) : fake_->Call(method, args);
}

JavaValue JavaObject::Call(std::string_view method, std::vector<JavaValue> args) {
  return Dispatch(false, method, std::move(args));
}
std::string JavaObject::CallString(std::string_view method, std::vector<JavaValue> args) {
  return JavaText(Call(method, std::move(args)));
}
bool JavaObject::CallBool(std::string_view method, std::vector<JavaValue> args) {
  return JavaBool(Call(method, std::move(args)));
}
JavaValue JavaObject::CallStatic(std::string_view method, std::vector<JavaValue> args) {
  return Dispatch(true, method, std::move(args));
}
std::string JavaObject::CallStaticString(std::string_view method, std::vector<JavaValue> args) {
  return JavaText(CallStatic(method, std::move(args)));
}
bool JavaObject::CallStaticBool(std::string_view method, std::vector<JavaValue> args) {
  return JavaBool(CallStatic(method, std::move(args)));
}

// Registering a name again replaces its factory. Objects made earlier keep the fake they have.
void JavaBridge::RegisterClass(std::string className, Factory factory) {
  std::lock_guard lock(State().mutex);
  State().classes.insert_or_assign(std::move(className), std::move(factory));
}

// Looks at registered classes alone, so it is false for the built-in activity even though Make can
// create one.
bool JavaBridge::HasClass(std::string_view className) {
  std::lock_guard lock(State().mutex);
  return State().classes.contains(className);
}

std::shared_ptr<JavaClassFake> JavaBridge::Make(const std::string& className) {
  // The factory is copied under the lock and called after it is released. Calling it inside would
  // deadlock if it used the bridge, since the mutex is not recursive.
  Factory factory;
  {
    std::lock_guard lock(State().mutex);
    auto it = State().classes.find(className);
    if (it != State().classes.end()) factory = it->second;
  }
  // An unregistered name leaves the factory empty and falls through to the built-in classes. A
  // class registered under the activity's name therefore replaces the desktop one.
  if (factory) return factory();
  if (className == ActivityClassName) return std::make_shared<DesktopActivity>();
  // These two need no behaviour of their own: the base fake answers each method with an empty
  // value, and the class name is what the settings lookup checks.
  if (className == ContentResolverClassName || className == ContextClassName) return std::make_shared<JavaClassFake>();
  if (className == SettingsSecureClassName) return std::make_shared<DesktopSettingsSecure>();
  return nullptr;
}

// Each call makes a new object with its own fake, so state held in a fake carries over just when
// its factory shares it. Unlike New, this adds no "<init>" record.
std::shared_ptr<JavaObject> JavaBridge::CurrentActivity() {
  static const std::string name(ActivityClassName);
  std::shared_ptr<JavaClassFake> fake = Make(name);
  return std::make_shared<JavaObject>(name, std::move(fake));
}

void JavaBridge::Add(Record record) {
  std::lock_guard lock(State().mutex);
  State().records.push_back(std::move(record));
}

const std::vector<JavaBridge::Record>& JavaBridge::Records() { return State().records; }

// Matches the method name in any class, static or not; "<init>" finds the constructions. The
// copies stay valid after ClearRecords.
std::vector<JavaBridge::Record> JavaBridge::RecordsOf(std::string_view method) {
  std::lock_guard lock(State().mutex);
  std::vector<Record> out;
  for (const Record& record : State().records)
    if (record.method == method) out.push_back(record);
  return out;
}

void JavaBridge::ClearRecords() {
  std::lock_guard lock(State().mutex);
  State().records.clear();
}

// Arguments "hi", true and an empty object pointer become "hi", "true" and "null". Proxies and
// objects show their interface or class name, so two objects of one class look the same in a
// record.
std::string JavaBridge::Describe(const JavaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&value))
    return *proxy ? "proxy:" + (*proxy)->interfaceName() : "null";
  if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value))
    return *object ? "object:" + (*object)->className() : "null";
  return "null";
}

void JavaBridge::Reset() {
  // The fakes may hold threads that end as they go; they go outside the lock.
  std::map<std::string, Factory, std::less<>> classes;
  {
    std::lock_guard lock(State().mutex);
    // The swap leaves the shared map empty, and the old factories are destroyed when the function
    // returns, after the inner block has released the lock. The records hold plain text, so
    // clearing them here runs no fake's code.
    classes.swap(State().classes);
    State().records.clear();
  }
}

}  // namespace engine
