#pragma once

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"
#include "engine/runtime/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}
class GameControl;
class VerrinControl;
struct LoginInfo;

// The SDK's callback interface, implemented for the SDK's Java side. The
// SDK calls it on its own thread, so each method only posts the call to the
// main thread, where the controller's handlers run.
class VerrinAndroidPluginCallback : public engine::JavaProxy {
 public:
  static constexpr std::string_view InterfaceName = "com.pelvik.sa.southasiaengine.SDKCallback";

  // Made on the main thread, while the runtime the calls are posted to
  // lives.
  explicit VerrinAndroidPluginCallback(VerrinControl* inControl);

  engine::JavaValue Invoke(std::string_view method, const std::vector<engine::JavaValue>& args) override;

 private:
  engine::Ref<VerrinControl> control_;
  engine::Runtime* runtime_;
};

// The SouthAsia publisher's SDK on the game's side, in the SouthAsia
// edition: the login stage's sign-in with its confirmation panel, the
// publisher fields of the login record, log-out, the SDK's bind and
// user-centre pages, the guest test, level, character and login tracking,
// and the share of a screenshot.
//
// The SDK token travels in the login record's Token to the game server,
// which must verify it with the publisher; the user id alone is no proof.
// The token is never logged; user ids and names are logged masked.
//
// A component of the application object; main thread only.
class VerrinControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "VerrinControl";
  static constexpr std::string_view SDKClassName = "com.pelvik.sa.southasiaengine.SDKManager";

  // The SDK user; empty while none is signed in. Not kept on the device.
  std::string UserID;
  std::string UserName;
  std::string Token;
  // Made once, on Android, by Init, and reused by every later login.
  std::shared_ptr<::VerrinAndroidPluginCallback> VerrinAndroidPluginCallback;
  std::function<void(const std::string&)> FacebookShareCallback;

  // Adds the controller to the application object on first use.
  static VerrinControl* Instance();
  // Not the editor, the controller exists and has a user.
  static bool IsSignedIn();

  // The login stage's step: nothing in the editor or another edition; else
  // 0.8 s, then the sign-in until the player confirms a user.
  static engine::Task CoInit(GameControl& inGameControl);
  // The login stage's step after a refused login, or one whose token may be
  // spent: nothing in the editor or another edition; else the user signed
  // in is forgotten and the SDK signs in anew, for a fresh token.
  static engine::Task CoSignInAgain(GameControl& inGameControl);
  engine::Task Init();
  engine::Task LoginSDK();
  // The SDK reported a cancelled login: the player is asked whether to quit;
  // No asks the SDK again.
  engine::Task LoginFail();

  // With a user: the login goes by the publisher's user id and token alone.
  static void OnSetLoginInfo(LoginInfo& inInfo);
  static void Logout();
  // Tracks every level from inOldLevel + 1 to inNewLevel.
  static void OnLevelChange(int inOldLevel, int inNewLevel);
  void TrackLevelAchieved(int inLevel);
  static void OnFirstEnterLobby();
  void FacebookShare(const std::string& inURI, std::function<void(const std::string&)> inCallback);
  static void TrackCreateCharacter();
  static void TrackLogin();
  static bool IsGuestPlayerButton();
  void OpenBindAccount();

  // The proxy's calls, on the main thread.
  void onLoginSuccess(const std::string& inToken, const std::string& inUserID, const std::string& inUserName);
  void onLoginCancel(std::string_view inIgnored);
  void onFacebookResult(const std::string& inError);
  void onLog(const std::string& inMessage);
  // An iOS build's login report: user id, token and name joined by ",".
  void onLoginSuccessIOS(std::string_view inMessage);

  // The SDK's static methods. Each acts only on Android and makes a new
  // object of the SDK's class for the call; elsewhere nothing happens.
  static std::string SDKLogin(const std::shared_ptr<::VerrinAndroidPluginCallback>& inCallback);
  static std::string SDKLogout();
  static void SDKTrackLevelAchieved(int inLevel);
  static void SDKFacebookShare(const std::string& inURI);
  static void SDKTrackCreateCharacter();
  static void SDKTrackLogin();
  static bool SDKIsGuestPlayer();
  static void SDKOpenBindAccount();
  static void SDKOpenSDKPage();

  // Makes the iOS login report reachable as a message to the application
  // object.
  static void RegisterHandlers();
};
