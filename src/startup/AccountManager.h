#pragma once

#include "net/HttpManager.h"

#include <boost/describe.hpp>
#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The account header of the signed-in account, as far as the application
// object reads it so far.
struct AccountInfo {
  std::string _id;
  std::string DBID;
  // Empty for a new account until the name entry.
  std::string Name;
  int Level = 0;
};
BOOST_DESCRIBE_STRUCT(AccountInfo, (), (_id, DBID, Name, Level))

// The client copy of the account; replaced by every login answer.
struct AccountData {
  std::shared_ptr<AccountInfo> Info;
};

// One released client version in the server's patch list.
struct GamePatchInfo {
  std::string Platform;
  std::string Version;
  std::string NextVersion;
  std::string PatchFileName;
  std::string DiffPatchFileName;
  std::string IPRedirects;
  std::string PatchRedirects;
  bool PatchReset = false;
  bool NeedReInstall = false;
};
BOOST_DESCRIBE_STRUCT(GamePatchInfo, (),
                      (Platform, Version, NextVersion, PatchFileName, DiffPatchFileName, IPRedirects, PatchRedirects,
                       PatchReset, NeedReInstall))

// The reply of "ServerSettingsHandler.GamePatchList".
struct GamePatchList {
  std::vector<GamePatchInfo> List;

  // The first entry of exactly that version, or null.
  const GamePatchInfo* GetVersionData(std::string_view inVersion) const;
};
BOOST_DESCRIBE_STRUCT(GamePatchList, (), (List))

// The reply of "AccountHandler.LoginBulletin".
struct LoginBulletinData {
  std::string Title;
  std::string Content;
  std::string WebBulletinURL;
  std::string CustomerServiceURL;
  std::string FansClubURL;
  bool IsTestServer = true;
};
BOOST_DESCRIBE_STRUCT(LoginBulletinData, (),
                      (Title, Content, WebBulletinURL, CustomerServiceURL, FansClubURL, IsTestServer))

// The account root of one login: the account copy, the client version, the
// play clock and the account's own requests. The application object builds
// one with itself; a new login builds a new one.
//
// So far it carries only what the application object's start needs: the
// login-step report, the play-time report, the version and the account copy.
// Main thread only.
class AccountManager {
 public:
  enum class LoginStep { OpenApp = 0, PlayCG = 1, HotPatch = 2, Logined = 3 };

  static constexpr std::string_view AIDKey = "AID";
  static constexpr std::string_view DBIDKey = "DBID";
  // Pages of the settings screen; the login bulletin replaces them.
  static inline std::string CustomerServiceURL;
  static inline std::string FansClubURL;
  static inline std::string WebBulletinURL;

  AccountManager();

  // When set, the request layer of every new account root sends through this
  // client instead of the frame-stepped transport (the headless test client
  // and tests plug in here).
  static inline std::shared_ptr<::HttpClient> DefaultHttpClient;

  // The request layer of this login.
  std::unique_ptr<::HttpManager> HttpManager;
  // Null until the first login answer installs one.
  std::shared_ptr<::AccountData> AccountData;
  // Seconds of the engine's unscaled clock; set each frame once the game is
  // ready.
  float GameTime = 0;
  // GameTime in whole seconds at the last play-time report.
  int ElapsedTime = 0;
  std::string Version;

  // Posts "AccountHandler.LoginLog" with the device id and the step's name.
  // The callback, when given, runs once the answer (or the failure) is in.
  void LoginProcessRecord(LoginStep inStep, std::function<void()> inCallback = {});
  // Posts "AccountHandler.DataAnalysis" with the play time since the last
  // report; nothing while no application object exists.
  void SendDataAnalysis();

  static std::string_view LoginStepName(LoginStep inStep);
  // The step's number, or -1 for a text that names no step.
  static int GetGetStepIndex(std::string_view inStepName);
};
