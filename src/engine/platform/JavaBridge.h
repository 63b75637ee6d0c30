#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
class JavaProxy;

// An argument or a result of a call across the bridge: nothing, a text, a
// boolean, a proxy the Java side may call back, or a Java object (a
// reference the game passes on, such as a content resolver or a context).
using JavaValue =
    std::variant<std::monostate, std::string, bool, std::shared_ptr<JavaProxy>, std::shared_ptr<JavaObject>>;

// What a Java call threw; the bridge passes it on to the caller, as the
// platform does.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A native object implementing a named Java interface. The Java side calls
// its methods on whatever thread it likes, so Invoke must be safe to run on
// any thread.
class JavaProxy {
 public:
  explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~JavaProxy() = default;
  const std::string& interfaceName() const { return interfaceName_; }
  virtual JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;

 private:
  std::string interfaceName_;
};

// The Java side of one class, as the desktop stand-in plays it: tests and
// desktop fakes implement the calls they expect and register the class by
// its name. Unknown methods answer nothing. A method may throw JavaException.
class JavaClassFake {
 public:
  virtual ~JavaClassFake() = default;
  virtual JavaValue Call(std::string_view method, const std::vector<JavaValue>& args);
  virtual JavaValue CallStatic(std::string_view method, const std::vector<JavaValue>& args);
};

// An instance of a Java class, made through its constructor without
// arguments. Main thread only.
class JavaObject {
 public:
  // Null (logged) when the platform has no such class.
  static std::shared_ptr<JavaObject> New(const std::string& className);

  const std::string& className() const { return className_; }

  JavaValue Call(std::string_view method, std::vector<JavaValue> args = {});
  std::string CallString(std::string_view method, std::vector<JavaValue> args = {});
  bool CallBool(std::string_view method, std::vector<JavaValue> args = {});
  JavaValue CallStatic(std::string_view method, std::vector<JavaValue> args = {});
  std::string CallStaticString(std::string_view method, std::vector<JavaValue> args = {});
  bool CallStaticBool(std::string_view method, std::vector<JavaValue> args = {});

  JavaObject(std::string className, std::shared_ptr<JavaClassFake> fake);

 private:
  JavaValue Dispatch(bool isStatic, std::string_view method, std::vector<JavaValue> args);

  std::string className_;
  std::shared_ptr<JavaClassFake> fake_;
};

// The platform's Java bridge. On the desktop it knows the classes a test or
// a desktop fake registered and a few of the platform's own, played as a
// desktop would answer them: the activity (ActivityClassName), which hands
// out its content resolver and application context as objects, and
// Settings$Secure (SettingsSecureClassName), whose getString of
// "android_id" with a resolver gives DesktopAndroidID and throws, as the
// platform does, without one. It records every construction and call in
// order; a registration of one of those names replaces the built-in one.
//
// Registration and the record: main thread only.
class JavaBridge {
 public:
  static constexpr std::string_view ActivityClassName = "android.app.Activity";
  static constexpr std::string_view ContentResolverClassName = "android.content.ContentResolver";
  static constexpr std::string_view ContextClassName = "android.content.Context";
  static constexpr std::string_view SettingsSecureClassName = "android.provider.Settings$Secure";
  // The desktop's "android_id": sixteen hex digits, as a device's is.
  static constexpr std::string_view DesktopAndroidID = "5d0e7a3c91b24f68";

  using Factory = std::function<std::shared_ptr<JavaClassFake>()>;

  // One construction or call, with its arguments as text (a proxy as
  // "proxy:" and its interface name, an object as "object:" and its class).
  struct Record {
    std::string className;
    // "<init>" for a construction.
    std::string method;
    bool isStatic = false;
    std::vector<std::string> args;
  };

  // Each construction of the class makes a new fake through the factory. A
  // later registration of the same name replaces the earlier one.
  static void RegisterClass(std::string className, Factory factory);
  static bool HasClass(std::string_view className);

  // The activity the game runs in; never null on the desktop.
  static std::shared_ptr<JavaObject> CurrentActivity();

  static const std::vector<Record>& Records();
  // The records of one method, oldest first.
  static std::vector<Record> RecordsOf(std::string_view method);
  static void ClearRecords();

  static std::string Describe(const JavaValue& value);

  // Forgets every class and record.
  static void Reset();

 private:
  friend class JavaObject;
  static void Add(Record record);
  static std::shared_ptr<JavaClassFake> Make(const std::string& className);
};

// The text of a value, or the empty text for anything else.
std::string JavaText(const JavaValue& value);
// The boolean of a value, or false for anything else.
bool JavaBool(const JavaValue& value);
// The object of a value, or null for anything else.
std::shared_ptr<JavaObject> JavaObjectOf(const JavaValue& value);

}  // namespace engine
