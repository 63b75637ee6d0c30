#include "sdk/PublisherSDKDesktopFakes.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
#include "engine/runtime/Runtime.h"
#include "foundation/ui/MessageBoxControl.h"
#include "sdk/TaskelSDKEvents.h"
#include "sdk/VerrinControl.h"

#include <memory>
#include <random>
#include <thread>
#include <utility>

namespace {

std::string NewToken() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::string token = "desktop-";
  for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
  return token;
}

std::optional<PublisherSDKDesktopFakes::User>& ScriptedUser() {
  static std::optional<PublisherSDKDesktopFakes::User> user;
  return user;
}

// The China SDK's own words (its screens are not the game's, nor its texts).
constexpr std::string_view kRetryTitle = "提示";
constexpr std::string_view kRetryText = "登录已取消，点击确定重新登录。";

class TaskelSDKFake : public engine::JavaClassFake, public std::enable_shared_from_this<TaskelSDKFake> {
 public:
  engine::JavaValue Call(std::string_view method, const std::vector<engine::JavaValue>&) override {
    if (method == "StartInit") {
      Answer("InitCallback", "TRUE");
    } else if (method == "StartLogin" || method == "StartChange") {
      Login();
    } else if (method == "SendRoleInfoToChannel") {
      Answer("SendRoleInfoCallback", "TRUE");
    } else if (method == "CallBackPressed") {
      Answer("NoExiterProvideCallback", "");
    }
    return {};
  }

 private:
  static void Answer(const char* inHandler, std::string inPayload) {
    engine::SceneMessages::Send(std::string(TaskelSDKEvents::ObjectName), inHandler, std::move(inPayload));
  }

  void Login() {
    const std::optional<PublisherSDKDesktopFakes::User>& user = ScriptedUser();
    if (user) {
      const std::string separator(TaskelSDKEvents::DefaultLoginSeparators);
      Answer("LoginCallback",
             "TRUE" + separator + "0" + separator + user->ID + separator + NewToken() + separator + "desktop");
      return;
    }
    Answer("LoginCallback", "CANCEL");
    // The game waits for the SDK, whose own screen offers the sign-in again:
    // after the cancel's message, as a phone shows it.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    runtime->Post([weak = weak_from_this()] {
      MessageBoxControl::ShowMessage(kRetryTitle, kRetryText, [weak](MessageBoxControl::eMessageBoxResult) {
        if (std::shared_ptr<TaskelSDKFake> sdk = weak.lock()) sdk->Login();
      });
    });
  }
};

class VerrinSDKFake : public engine::JavaClassFake {
 public:

  engine::JavaValue CallStatic(std::string_view method, const std::vector<engine::JavaValue>& args) override {
    if (method == "Login") {
      std::shared_ptr<engine::JavaProxy> proxy;
      if (args.size() >= 2)
        if (const auto* given = std::get_if<std::shared_ptr<engine::JavaProxy>>(&args[1])) proxy = *given;
      if (!proxy) return std::string();
      // The SDK answers on a thread of its own.
      std::thread answer([proxy, user = ScriptedUser()] {
        if (user)
          proxy->Invoke("onLoginSuccess", {NewToken(), user->ID, user->Name});
        else
          proxy->Invoke("onLoginCancel", {});
      });
      answer.join();
      return std::string();
    }
    if (method == "IsGuestPlayer") return false;
    return {};
  }
};

}  // namespace

void PublisherSDKDesktopFakes::Install(std::optional<User> inUser) {
  SetUser(std::move(inUser));
  engine::JavaBridge::RegisterClass(std::string(TaskelSDKEvents::SDKClassName),
                                    [] { return std::make_shared<TaskelSDKFake>(); });
  engine::JavaBridge::RegisterClass(std::string(VerrinControl::SDKClassName),
                                    [] { return std::make_shared<VerrinSDKFake>(); });
}

void PublisherSDKDesktopFakes::SetUser(std::optional<User> inUser) { ScriptedUser() = std::move(inUser); }
