#pragma once

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/GameServices.h"
#include "app/MiscSetting.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/UIServices.h"
#include "net/HttpClient.h"
#include "net/NetworkSetting.h"
#include "net/WWWError.h"
#include "net/WWWManager.h"
#include "startup/AccountManager.h"
#include "tables/StaticDataControl.h"

#include <boost/json.hpp>

#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app_testing {

// Takes every game-server request instead of the network and answers it at
// once: with the scripted error id of its route, else the scripted reply of
// its route, else an empty reply.
class RecordingHttpClient : public HttpClient {
 public:
  struct Sent {
    std::string route;
    boost::json::object body;
  };

  RecordingHttpClient() : HttpClient("127.0.0.1:9") {}

  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    sent.push_back({inRoute, inMsg});
    if (onRequest) onRequest(inRoute, inMsg);
    if (auto error = errors.find(inRoute); error != errors.end()) {
      const WWWError failure(error->second, "refused");
      inCallBack(&failure, nullptr);
      return;
    }
    boost::json::object reply;
    if (auto it = replies.find(inRoute); it != replies.end()) reply = it->second;
    inCallBack(nullptr, &reply);
  }

  std::vector<Sent> Routes(std::string_view route) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.route == route) out.push_back(s);
    return out;
  }
  // The "LoginStep" of every "AccountHandler.LoginLog" request, in order.
  std::vector<std::string> LoginSteps() const {
    std::vector<std::string> steps;
    for (const Sent& s : Routes("AccountHandler.LoginLog")) steps.emplace_back(s.body.at("LoginStep").as_string());
    return steps;
  }

  std::map<std::string, boost::json::object, std::less<>> replies;
  std::map<std::string, std::string, std::less<>> errors;
  std::vector<Sent> sent;
  std::function<void(const std::string&, const boost::json::object&)> onRequest;
};

// A fresh engine, a clean preference store and every class-wide state of the
// application object and its neighbours back to a first start.
class AppTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetProcessState();
    // The application object's answers to the UI framework, as the game
    // installs them.
    GameServices::InstallUIServices();
    http = std::make_shared<RecordingHttpClient>();
    AccountManager::DefaultHttpClient = http;
  }

  void TearDown() override {
    // Objects go with the runtime first, so nothing calls into reset state.
    runtime_.reset();
    ResetProcessState();
    AccountManager::DefaultHttpClient.reset();
    EngineTest::TearDown();
  }

  static void ResetProcessState() {
    GameControl::ResetForTests();
    MiscSetting::ResetForTests();
    AppServices::Reset();
    UIServices::Reset();
    NetworkSetting::ResetForTests();
    WWWManager::ResetForTests();
    JsonSerializer::ResetKeysForTests();
    StaticDataControl::ResetForTests();
    AssetBundleControl::ResetForTests();
    FileSystem::LoadingLog = {};
    TextSource::Reset();
    engine::Screen::Reset();
    engine::QualitySettings::Reset();
    AccountManager::CustomerServiceURL.clear();
    AccountManager::FansClubURL.clear();
    AccountManager::WebBulletinURL.clear();
  }

  AppServices& services() { return AppServices::Current(); }

  // Values of the "[GameControl] progress" lines, in order.
  static std::vector<float> ProgressValues(const engine::testing::LogCapture& log) {
    std::vector<float> values;
    constexpr std::string_view prefix = "[GameControl] progress ";
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) values.push_back(std::stof(line.text.substr(prefix.size())));
    return values;
  }

  // The "[GameControl] ..." stage lines, in order, without the prefix.
  static std::vector<std::string> Stages(const engine::testing::LogCapture& log) {
    std::vector<std::string> stages;
    constexpr std::string_view prefix = "[GameControl] ";
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0 && line.text.find("progress") == std::string::npos)
        stages.push_back(line.text.substr(prefix.size()));
    return stages;
  }

  std::shared_ptr<RecordingHttpClient> http;
};

}  // namespace app_testing
