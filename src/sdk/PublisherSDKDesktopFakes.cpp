#include "sdk/PublisherSDKDesktopFakes.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
#include "engine/platform/SignInCredential.h"
#include "engine/runtime/Runtime.h"
#include "foundation/ui/MessageBoxControl.h"
#include "sdk/TaskelSDKEvents.h"
#include "sdk/VerrinControl.h"

#include <memory>
#include <thread>
#include <utility>

namespace {

// A fresh login token of the SDK for the user, signed as the sign-in
// providers' stand-ins sign theirs, so the game server can check it.
std::string NewToken(std::string_view inIssuer, const std::string& inUserID) {
  return engine::SignInCredential::Issue(inIssuer, inUserID);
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
             "TRUE" + separator + "0" + separator + user->ID + separator +
                 NewToken(engine::SignInCredential::kTaskel, user->ID) + separator + "desktop");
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
      // The SDK answers on a thread of its own; the token is made here, on
      // the main thread, where the stand-ins' key and clock live.
      const std::optional<PublisherSDKDesktopFakes::User> user = ScriptedUser();
      const std::string token = user ? NewToken(engine::SignInCredential::kSouthAsia, user->ID) : std::string();
      std::thread answer([proxy, user, token] {
        if (user)
          proxy->Invoke("onLoginSuccess", {token, user->ID, user->Name});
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
