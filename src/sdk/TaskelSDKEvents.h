#pragma once

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"
#include "sdk/model/ChannelRoleInfo.h"
#include "sdk/model/TaskelSDKUserInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bridge to the China publisher's SDK, a Java library: it owns the
// SDK's Java object, names its methods, and takes the SDK's answers, which
// arrive as messages to its scene object "_TaskelSDKManager" naming one of
// the answer handlers below (RegisterHandlers makes exactly those known).
//
// Each operation stores the callbacks it is given, replacing earlier ones,
// and writes a line to PrintAction before calling the SDK. The login
// answer's token goes to LoginAction alone: never to a log line or the
// message buffer.
//
// A scene component on a persistent object; main thread only.
class TaskelSDKEvents : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TaskelSDKEvents";
  static constexpr std::string_view ObjectName = "_TaskelSDKManager";

  static constexpr std::string_view SDKClassName = "com.pelvik.cindral.sdk.TaskelSDKMainActivity";
  static constexpr std::string_view DefaultLoginSeparators = "[taskel@login]";

  bool IsDebug = false;
  // The build's application id (MiscSetting.TaskelAppID).
  std::string AppID;
  std::string JavaClassName{SDKClassName};
  std::string InitMethodName = "StartInit";
  std::string RegisterMethodName = "StartRegister";
  std::string LoginMethodName = "StartLogin";
  std::string LoginSeparators{DefaultLoginSeparators};
  std::string ChangeMethodName = "StartChange";
  std::string SendRoleMethodName = "SendRoleInfoToChannel";
  std::string StopMethodName = "CallStop";
  std::string DestroyMethodName = "CallDestroy";
  std::string ResumeMethodName = "CallResume";
  std::string PauseMethodName = "CallPause";
  std::string RestartMethodName = "CallRestart";
  std::string BackPressedMethodName = "CallBackPressed";
  std::string ShareToQQMethodName = "shareToQQ";
  std::string ShareToWeChatMethodName = "shareToWeChat";
  std::string ShareToWeiboMethodName = "shareToWeibo";

  std::shared_ptr<engine::JavaObject> SDKJavaObject;
  bool IsInitFinish = false;

  using LoginCallbackType = std::function<void(const TaskelSDKUserInfo&)>;
  std::function<void(bool)> InitAction;
  std::function<void(bool)> RegisterAction;
  LoginCallbackType LoginAction;
  std::function<void()> LogoutAction;
  std::function<void(bool)> SendRoleInfoToChannelAction;
  std::function<void(bool)> SDKExitAction;
  std::function<void()> NoExiterProvideAction;
  // The log sink: a text, and whether the buffer is cleared first.
  std::function<void(std::string_view, bool)> PrintAction;

  TaskelSDKEvents();

  // Makes the SDK's Java object and starts the SDK. Without the SDK's class
  // the init answers false at once, so nothing waits for an answer that
  // cannot come.
  void Init();
  void Register(std::function<void(bool)> inCallback, LoginCallbackType inLoginCallback);
  void Login(LoginCallbackType inLoginCallback, std::function<void()> inLogoutCallback);
  void Change(LoginCallbackType inLoginCallback, std::function<void()> inLogoutCallback);
  void SendRoleInfo(const ChannelRoleInfo& inInfo, std::function<void(bool)> inCallback);
  void CallBackPressed(std::function<void(bool)> inExitCallback, std::function<void()> inNoExiterCallback);
  void ShareToQQ(const std::string& inPath);
  void ShareToWeChat(const std::string& inPath, bool isTimeLine);
  void ShareToWeibo(const std::string& inPath);
  void CallRestart();
  void CallStop();
  void CallPause();
  void CallResume();
  void CallDestroy();

  // The SDK's answers.
  void InitCallback(std::string_view inMessage);
  void RegisterCallback(std::string_view inMessage);
  void LoginCallback(std::string_view inMessage);
  void SendRoleInfoCallback(std::string_view inMessage);
  void LogCallback(std::string_view inMessage);
  void SDKExitCallback(std::string_view inMessage);
  void NoExiterProvideCallback(std::string_view inMessage);

  // Makes the answer handlers known to the platform's messages; no other
  // method of this component can be reached by a message.
  static void RegisterHandlers();

 protected:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Print(std::string_view inText, bool inClear);
  void CallJava(const std::string& inMethod, std::vector<engine::JavaValue> inArgs = {});
};
