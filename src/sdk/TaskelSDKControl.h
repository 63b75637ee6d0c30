#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "sdk/model/TaskelSDKUserInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}
class GameControl;
class TaskelSDKEvents;
struct ChannelRoleInfo;
struct LoginInfo;

// The China publisher's SDK on the game's side, in the Taskel edition: it
// starts the SDK at the splash, signs the player in during each login
// stage, puts the SDK user into the login record, reports the role, hands
// the quit request to the SDK's exit dialog and relays image shares. The
// SDK itself sits behind its bridge, TaskelSDKEvents.
//
// The entry points of start-up, login, level-up and quit test the edition
// and the editor themselves; the shares do nothing while no bridge exists.
//
// The SDK token travels in the login record's Token to the game server,
// which must verify it with the publisher; a bare user id is no proof. It
// never reaches a log line, the message buffer or MsgText.
//
// One instance on a persistent scene object; main thread only.
class TaskelSDKControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TaskelSDKControl";
  // The preference key of the last SDK user id.
  static constexpr std::string_view TaskelIDKey = "TaskelID";

  // Shows the message buffer when a scene provides one.
  engine::Ref<engine::Text> MsgText;
  // Set when a login stage starts; the login and account change do nothing
  // while it is off.
  bool CanTaskelLogin = false;
  // An SDK user is signed in for the current login stage.
  bool IsTaskelLogin = false;
  // The player switched accounts inside the SDK while signed in; the next
  // login stage takes that user without asking the SDK.
  bool IsSDKBackToLogin = false;
  // The last login answer; replaced by every answer, never cleared.
  std::optional<TaskelSDKUserInfo> TaskelUserInfo;
  // Null in the editor and before OnInit.
  engine::Ref<::TaskelSDKEvents> TaskelSDKEvents;
  // The SDK's message log.
  std::string MessageStringBuilder;

  // The first controller in the scenes, else a new persistent one.
  static TaskelSDKControl* Instance();
  // The last SDK user id, kept across runs; empty when none.
  static std::string ID();
  static void SetID(std::string_view inID);

  // Starts the SDK and calls back with its answer. In the editor answers
  // true at once and makes no bridge.
  static void OnInit(std::function<void(bool)> inCallback);
  // The SDK sign-in of a login stage; ends once a user is signed in. Nothing
  // in the editor or another edition.
  static engine::Task CoInitLogin(GameControl& inGameControl);
  engine::Task CoInitLogin();
  void TaskelLogin();
  void TaskelChangeAccount();
  void TaskelLoginCallback(const TaskelSDKUserInfo* inInfo);
  void TaskelLogoutCallback();
  // The SDK user's id, channel, channel id and token into the record.
  static void OnSetLoginInfo(LoginInfo& inInfo);
  // Once the account has a name: the role reports, the analytics and the
  // once-per-account CN query.
  static void OnAfterGameLogin();
  engine::Task GetCNQbid();
  // Reports the account's role to the SDK under the key.
  static void TaskelSendRoleInfo(std::string_view inKey);
  // True when the SDK's exit dialog takes over the quit question; false in
  // the editor, in other editions and while no bridge exists, and the game
  // asks itself.
  static bool TaskelQuitGame();

  void ShareToQQ(const std::string& inPath);
  void ShareToWeChat(const std::string& inPath, bool isTimeLine);
  void ShareToWeibo(const std::string& inPath);
  // Straight to the bridge's operations of those names.
  void OnLogin(std::function<void(const TaskelSDKUserInfo&)> inLoginCallback, std::function<void()> inLogoutCallback);
  void OnChange(std::function<void(const TaskelSDKUserInfo&)> inLoginCallback, std::function<void()> inLogoutCallback);
  void OnSendRoleInfo(const ChannelRoleInfo& inInfo, std::function<void(bool)> inCallback);
  void OnBackPressed(std::function<void(bool)> inExitCallback, std::function<void()> inNoExiterCallback);

  // Writes the text to the log and the buffer (emptied first when asked),
  // and shows the buffer in MsgText when there is one.
  void PrintMsg(std::string_view inMessage, bool ClearBuilder);

  static void ResetForTests();

 protected:
  void OnDestroy() override;

 private:
  bool Bridged() const;
  static void OnExit(bool inExit);
  static void OnNoExiter();
};
