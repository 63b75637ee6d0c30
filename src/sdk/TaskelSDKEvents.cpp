/*
 * Carries requests to the SDK's Java object and turns its messages back into callbacks. A request
 * stores its callbacks, prints a line and calls a Java method; the answer comes later as a scene
 * message, which a registered handler translates. A callback stays stored until a later request
 * replaces it, so one request can be answered several times. Init has to run first, since it
 * creates the Java object.
 */
#include "sdk/TaskelSDKEvents.h"

#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/SceneMessages.h"
#include "sdk/model/TaskelLoginMessage.h"

#include <utility>

// Reads the app id once, at creation; a later change of the setting does not reach this object.
TaskelSDKEvents::TaskelSDKEvents() : AppID(MiscSetting::Instance().TaskelAppID) {}

// The names are the ones the SDK addresses its messages to, so they must match it exactly. Only
// methods listed here can be run by a message, which keeps requests such as Init out of reach.
void TaskelSDKEvents::RegisterHandlers() {
  using engine::SceneMessages;
  SceneMessages::Register<TaskelSDKEvents>("InitCallback", &TaskelSDKEvents::InitCallback);
  SceneMessages::Register<TaskelSDKEvents>("RegisterCallback", &TaskelSDKEvents::RegisterCallback);
  SceneMessages::Register<TaskelSDKEvents>("LoginCallback", &TaskelSDKEvents::LoginCallback);
  SceneMessages::Register<TaskelSDKEvents>("SendRoleInfoCallback", &TaskelSDKEvents::SendRoleInfoCallback);
  SceneMessages::Register<TaskelSDKEvents>("LogCallback", &TaskelSDKEvents::LogCallback);
  SceneMessages::Register<TaskelSDKEvents>("SDKExitCallback", &TaskelSDKEvents::SDKExitCallback);
  SceneMessages::Register<TaskelSDKEvents>("NoExiterProvideCallback", &TaskelSDKEvents::NoExiterProvideCallback);
}

// Goes to the controller's message buffer once OnInit has set PrintAction, and straight to the log
// before that.
void TaskelSDKEvents::Print(std::string_view inText, bool inClear) {
  if (PrintAction)
    PrintAction(inText, inClear);
  else
    engine::Log::Info(inText);
}

// Before Init, or after one that failed, a request ends here with a warning. Its stored callbacks
// are not called.
void TaskelSDKEvents::CallJava(const std::string& inMethod, std::vector<engine::JavaValue> inArgs) {
  if (!SDKJavaObject) {
    engine::Log::Warningf("[TaskelSDKEvents] {}: the SDK is not started", inMethod);
    return;
  }
  SDKJavaObject->Call(inMethod, std::move(inArgs));
}

// On a device without the SDK's class the callback gets false before Init returns. Otherwise the
// result comes later through InitCallback.
void TaskelSDKEvents::Init() {
  SDKJavaObject = engine::JavaObject::New(JavaClassName);
  if (!SDKJavaObject) {
    engine::Log::Error("[TaskelSDKEvents] the publisher SDK is not on this device; its start fails");
    if (InitAction) InitAction(false);
    return;
  }
  CallJava(InitMethodName, {IsDebug, AppID});
}

void TaskelSDKEvents::Register(std::function<void(bool)> inCallback, LoginCallbackType inLoginCallback) {
  RegisterAction = std::move(inCallback);
  LoginAction = std::move(inLoginCallback);
  Print("Register", true);
  CallJava(RegisterMethodName);
}

// The callbacks are stored before the Java call, so an answer delivered during the call already
// finds them. They replace those of an earlier Login or Change.
void TaskelSDKEvents::Login(LoginCallbackType inLoginCallback, std::function<void()> inLogoutCallback) {
  LoginAction = std::move(inLoginCallback);
  LogoutAction = std::move(inLogoutCallback);
  Print("Login", true);
  CallJava(LoginMethodName);
}

void TaskelSDKEvents::Change(LoginCallbackType inLoginCallback, std::function<void()> inLogoutCallback) {
  LoginAction = std::move(inLoginCallback);
  LogoutAction = std::move(inLogoutCallback);
  Print("Change", true);
  CallJava(ChangeMethodName);
}

// The Java method takes eleven arguments by position, with the key last. Nearly all are strings,
// so a swapped pair would go unnoticed by the compiler.
void TaskelSDKEvents::SendRoleInfo(const ChannelRoleInfo& inInfo, std::function<void(bool)> inCallback) {
  SendRoleInfoToChannelAction = std::move(inCallback);
  Print("SendRoleInfo " + inInfo.Key, true);
  CallJava(SendRoleMethodName, {inInfo.RoleID, inInfo.RoleName, inInfo.RoleLevel, inInfo.ServerID, inInfo.ServerName,
                                inInfo.Money, inInfo.VIP, inInfo.GuildName, inInfo.CreateTime, inInfo.LevelTime,
                                inInfo.Key});
}

// Stores two ways to answer: the result of the SDK's own exit dialog, or word that it has none and
// the game must ask.
void TaskelSDKEvents::CallBackPressed(std::function<void(bool)> inExitCallback, std::function<void()> inNoExiterCallback) {
  SDKExitAction = std::move(inExitCallback);
  NoExiterProvideAction = std::move(inNoExiterCallback);
  Print("CallBackPressed", true);
  CallJava(BackPressedMethodName);
}

void TaskelSDKEvents::ShareToQQ(const std::string& inPath) {
  Print("ShareToQQ", true);
  CallJava(ShareToQQMethodName, {inPath});
}

void TaskelSDKEvents::ShareToWeChat(const std::string& inPath, bool isTimeLine) {
  Print("ShareToWeChat", true);
  CallJava(ShareToWeChatMethodName, {inPath, isTimeLine});
}

void TaskelSDKEvents::ShareToWeibo(const std::string& inPath) {
  Print("ShareToWeibo", true);
  CallJava(ShareToWeiboMethodName, {inPath});
}

void TaskelSDKEvents::CallRestart() {
  Print("CallRestart", false);
  CallJava(RestartMethodName);
}
void TaskelSDKEvents::CallStop() {
  Print("CallStop", false);
  CallJava(StopMethodName);
}
void TaskelSDKEvents::CallPause() {
  Print("CallPause", false);
  CallJava(PauseMethodName);
}
void TaskelSDKEvents::CallResume() {
  Print("CallResume", false);
  CallJava(ResumeMethodName);
}
void TaskelSDKEvents::CallDestroy() {
  Print("CallDestroy", false);
  CallJava(DestroyMethodName);
}

// Losing the focus is passed on as a stop and regaining it as a restart; pausing has its own pair
// of calls below.
void TaskelSDKEvents::OnApplicationFocus(bool hasFocus) {
  if (hasFocus)
    CallRestart();
  else
    CallStop();
}

void TaskelSDKEvents::OnApplicationPause(bool paused) {
  if (paused)
    CallPause();
  else
    CallResume();
}

void TaskelSDKEvents::OnApplicationQuit() { CallDestroy(); }

void TaskelSDKEvents::InitCallback(std::string_view inMessage) {
  Print("InitCallback: " + std::string(inMessage), false);
  // Exact comparison: "true" or an empty message counts as a failed start.
  const bool success = inMessage == "TRUE";
  if (success) IsInitFinish = true;
  if (InitAction) InitAction(success);
}

void TaskelSDKEvents::RegisterCallback(std::string_view inMessage) {
  Print("RegisterCallback: " + std::string(inMessage), false);
  // Only the two exact words reach the callback; other text is printed and goes no further.
  if (inMessage == "TRUE") {
    if (RegisterAction) RegisterAction(true);
  } else if (inMessage == "FALSE") {
    if (RegisterAction) RegisterAction(false);
  }
}

// Prints the parsed message's LogText() and not the raw message, because the raw one contains the
// login token. A status other than TRUE or LOGOUT, such as CANCEL, is only printed, so a waiting
// login stage goes on waiting.
void TaskelSDKEvents::LoginCallback(std::string_view inMessage) {
  const TaskelLoginMessage message = TaskelLoginMessage::Parse(inMessage, LoginSeparators);
  Print("LoginCallback: " + message.LogText(), false);
  const std::string status = message.Status();
  if (status == "TRUE") {
    // A TRUE message with too few parts yields no user and is dropped. One with an empty user id
    // still yields a user and is left to the callback to judge.
    if (std::optional<TaskelSDKUserInfo> user = message.User()) {
      if (LoginAction) LoginAction(*user);
    }
  } else if (status == "LOGOUT") {
    if (LogoutAction) LogoutAction();
  }
}

void TaskelSDKEvents::SendRoleInfoCallback(std::string_view inMessage) {
  Print("SendRoleInfoCallback: " + std::string(inMessage), false);
  // Any message counts as success; its text is printed but not examined.
  if (SendRoleInfoToChannelAction) SendRoleInfoToChannelAction(true);
}

void TaskelSDKEvents::LogCallback(std::string_view inMessage) {
  Print("LogCallback: " + std::string(inMessage), false);
  Print(inMessage, false);
}

void TaskelSDKEvents::SDKExitCallback(std::string_view inMessage) {
  Print("SDKExitCallback: " + std::string(inMessage), false);
  // Without a stored exit callback the answer is only printed. With one, "TRUE" means quit and
  // "FALSE" means stay, and other text calls nothing.
  if (!SDKExitAction) return;
  if (inMessage == "TRUE")
    SDKExitAction(true);
  else if (inMessage == "FALSE")
    SDKExitAction(false);
}

// The arrival of the message is the whole signal; its text is only printed.
void TaskelSDKEvents::NoExiterProvideCallback(std::string_view inMessage) {
  Print("NoExiterProvideCallback: " + std::string(inMessage), false);
  if (NoExiterProvideAction) NoExiterProvideAction();
}
