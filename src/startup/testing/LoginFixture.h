#pragma once

#include "app/GameServices.h"
#include "app/LoginServices.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/SignInCredential.h"
#include "engine/platform/SocialNetworkSDK.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/testing/UIFixture.h"
#include "net/HttpClient.h"
#include "net/NetworkSetting.h"
#include "net/WWWManager.h"
#include "sdk/FBHelper.h"
#include "sdk/TaskelSDKControl.h"
#include "sdk/model/SocialSettings.h"
#include "startup/AccountManager.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/LoginUIControl.h"
#include "tables/StaticDataControl.h"

#include <boost/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace login_testing {

// A game server in the test's hands: each route answers what the test
// scripted (an unscripted route answers an empty object), at once, and every
// request is kept.
class ScriptedServer : public HttpClient {
 public:
  using Answer = std::variant<boost::json::object, WWWError>;
  using Handler = std::function<Answer(const boost::json::object& body)>;
  struct Sent {
    std::string route;
    boost::json::object body;
  };

  ScriptedServer() : HttpClient("127.0.0.1:9") {}

  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    sent.push_back({inRoute, inMsg});
    auto it = handlers.find(inRoute);
    Answer answer = it == handlers.end() ? Answer(boost::json::object{}) : it->second(inMsg);
    if (const WWWError* error = std::get_if<WWWError>(&answer)) return inCallBack(error, nullptr);
    inCallBack(nullptr, &std::get<boost::json::object>(answer));
  }

  void On(const std::string& route, Handler handler) { handlers[route] = std::move(handler); }
  void Json(const std::string& route, boost::json::object reply) {
    On(route, [reply](const boost::json::object&) { return Answer(reply); });
  }
  void Error(const std::string& route, const std::string& id) {
    On(route, [id](const boost::json::object&) { return Answer(WWWError(id, "refused")); });
  }

  std::vector<Sent> Requests(const std::string& route) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.route == route) out.push_back(s);
    return out;
  }

  std::map<std::string, Handler> handlers;
  std::vector<Sent> sent;
};

// The social network's SDK signs this user in (with a token that must never
// show), and answers the profile query with the name.
inline void ScriptFacebookUser(const std::string& inID, const std::string& inName) {
  // The stand-in hands out an access token of its own for the user.
  engine::SocialNetworkSDK::LoginResult login;
  login.ResultDictionary = boost::json::object{{"user_id", inID}};
  engine::SocialNetworkSDK::ScriptLogin(login);
  engine::SocialNetworkSDK::GraphResult me;
  me.ResultDictionary = boost::json::object{{"id", inID}, {"name", inName}};
  me.RawResult = boost::json::serialize(*me.ResultDictionary);
  engine::SocialNetworkSDK::ScriptGraph(std::string(FBHelper::NameQuery), me);
}

// The game's screens and scenes on a fresh runtime, both canvases, the
// game-server requests answered by a ScriptedServer, and every class-wide
// state of the application object, the login screens and the publisher
// stand-ins back to a first start.
class LoginTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ResetLoginState();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Scenes", root_ / "content" / "Scenes",
                          std::filesystem::copy_options::recursive);
    UIFramework::Install();
    GameServices::InstallScreens();
    LoginScreens::Install();
    server = std::make_shared<ScriptedServer>();
    AccountManager::DefaultHttpClient = server;
  }

  void TearDown() override {
    runtime_.reset();
    ResetLoginState();
    AccountManager::DefaultHttpClient.reset();
    UITest::TearDown();
  }

  static void ResetLoginState() {
    MiscSetting::ResetForTests();
    LoginServices::Reset();
    NetworkSetting::ResetForTests();
    WWWManager::ResetForTests();
    JsonSerializer::ResetKeysForTests();
    StaticDataControl::ResetForTests();
    TaskelSDKControl::ResetForTests();
    engine::GamesService::Reset();
    engine::JavaBridge::Reset();
    engine::AnalyticsService::Reset();
    SocialSettings::ResetForTests();
    engine::SocialNetworkSDK::Reset();
    engine::GoogleSignIn::Reset();
    engine::SignInCredential::Reset();
    LoginUIControl::IsReEnter = false;
  }

  void Canvases() {
    MainCanvas();
    TopCanvas();
  }

  // The application object without its start-up task, in the login state,
  // so a test runs the stage it is about.
  GameControl* Game() {
    GameControl* game = GameControl::Instance();
    if (!quiet_) {
      game->StopAllCoroutines();
      game->SetCurrentGameState(GameControl::GameState::LoginState);
      quiet_ = true;
    }
    return game;
  }
  GameControl* StartLoginStage() {
    GameControl* game = Game();
    game->StartCoroutine(game->CoInitLogin());
    return game;
  }

  static boost::json::object Server(const std::string& id, const std::string& status = "UI_ServerStatus_Good") {
    return {{"_id", id}, {"Name", "Server " + id}, {"Status", status}};
  }
  void Servers(std::vector<boost::json::object> infos) {
    boost::json::array list;
    for (auto& info : infos) list.push_back(std::move(info));
    server->Json("AccountHandler.GetDBList", {{"Infos", std::move(list)}});
  }
  static boost::json::object Account(const std::string& id, const std::string& name, const std::string& dbid = "1") {
    return {{"Info", {{"_id", id}, {"DBID", dbid}, {"Name", name}, {"Level", 3}}}, {"CUID", "5" + id}};
  }
  // The sign-in answers the account, and the name request takes any name.
  void SignInAs(const std::string& id, const std::string& name, const std::string& dbid = "1") {
    server->Json("AccountHandler.Login", Account(id, name, dbid));
    server->On("AccountHandler.SetName", [id, dbid](const boost::json::object& body) {
      return ScriptedServer::Answer(boost::json::object{{"_id", id}, {"DBID", dbid}, {"Name", body.at("Name")}});
    });
  }

  // The active screen of the type that is not on its way out, or null.
  template <typename T>
  static T* Shown() {
    for (T* screen : engine::GameObject::FindObjectsOfType<T>())
      if (screen->gameObject()->activeInHierarchy() && !screen->gameObject()->IsDestroying()) return screen;
    return nullptr;
  }
  static MessageBoxControl* OpenBox() {
    for (MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
      if (box->IsOpen()) return box;
    return nullptr;
  }
  static std::string BoxText(const MessageBoxControl* box) {
    return box && box->ContentText ? box->ContentText->text : std::string();
  }
  // Types the name into the open name box and confirms it.
  bool EnterName(const std::string& name) {
    if (!Until([] { return Shown<InputBox>() != nullptr; })) return false;
    InputBox* box = Shown<InputBox>();
    box->Input->SetText(name);
    box->OnConfirm(true);
    return true;
  }

  std::shared_ptr<ScriptedServer> server;

 private:
  bool quiet_ = false;
};

}  // namespace login_testing
