#include "sdk/PublisherSDKDesktopFakes.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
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

class TaskelSDKFake : public engine::JavaClassFake {
 public:
  explicit TaskelSDKFake(std::optional<PublisherSDKDesktopFakes::User> inUser) : user_(std::move(inUser)) {}

  engine::JavaValue Call(std::string_view method, const std::vector<engine::JavaValue>&) override {
    if (method == "StartInit") {
      Answer("InitCallback", "TRUE");
    } else if (method == "StartLogin" || method == "StartChange") {
      if (!user_) {
        Answer("LoginCallback", "CANCEL");
      } else {
        const std::string separator(TaskelSDKEvents::DefaultLoginSeparators);
        Answer("LoginCallback",
               "TRUE" + separator + "0" + separator + user_->ID + separator + NewToken() + separator + "desktop");
      }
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

  std::optional<PublisherSDKDesktopFakes::User> user_;
};

class VerrinSDKFake : public engine::JavaClassFake {
 public:
  explicit VerrinSDKFake(std::optional<PublisherSDKDesktopFakes::User> inUser) : user_(std::move(inUser)) {}

  engine::JavaValue CallStatic(std::string_view method, const std::vector<engine::JavaValue>& args) override {
    if (method == "Login") {
      std::shared_ptr<engine::JavaProxy> proxy;
      if (args.size() >= 2)
        if (const auto* given = std::get_if<std::shared_ptr<engine::JavaProxy>>(&args[1])) proxy = *given;
      if (!proxy) return std::string();
      // The SDK answers on a thread of its own.
      std::thread answer([proxy, user = user_] {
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

 private:
  std::optional<PublisherSDKDesktopFakes::User> user_;
};

}  // namespace

void PublisherSDKDesktopFakes::Install(std::optional<User> inUser) {
  engine::JavaBridge::RegisterClass(std::string(TaskelSDKEvents::SDKClassName),
                                    [inUser] { return std::make_shared<TaskelSDKFake>(inUser); });
  engine::JavaBridge::RegisterClass(std::string(VerrinControl::SDKClassName),
                                    [inUser] { return std::make_shared<VerrinSDKFake>(inUser); });
}
