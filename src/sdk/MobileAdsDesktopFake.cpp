/*
 * Plays the Java class that MobileAdsControl::QueryAdsId creates and calls, so the whole round
 * trip runs on a desktop: the bridge builds the fake by class name, the fake posts a scene
 * message, and MobileAdsControl::OnGoogleAdsId receives it.
 */
#include "sdk/MobileAdsDesktopFake.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/SceneMessages.h"
#include "sdk/MobileAdsControl.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class AdsIdFake : public engine::JavaClassFake {
 public:
  engine::JavaValue Call(std::string_view method, const std::vector<engine::JavaValue>& args) override {
    if (method != "queryAdsId") return {};
    // A call without arguments and an object of another class both end in the exception below,
    // which MobileAdsControl::Start catches and logs.
    const std::shared_ptr<engine::JavaObject> context = args.empty() ? nullptr : engine::JavaObjectOf(args[0]);
    if (!context || context->className() != engine::JavaBridge::ContextClassName)
      throw engine::JavaException("java.lang.NullPointerException: queryAdsId needs the application context");
    // The id is read off the main thread on a phone and arrives as a message.
    engine::SceneMessages::Send(std::string(MobileAdsControl::ObjectName), "OnGoogleAdsId",
                                std::string(MobileAdsDesktopFake::DesktopAdsID));
    return {};
  }
};

}  // namespace

void MobileAdsDesktopFake::Install() {
  engine::JavaBridge::RegisterClass(std::string(MobileAdsControl::AdsIdClassName),
                                    [] { return std::make_shared<AdsIdFake>(); });
}
