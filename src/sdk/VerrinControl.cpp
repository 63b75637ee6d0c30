/*
 * Signs the player in through the publisher's Java SDK and passes game events on to it. The
 * sign-in is a coroutine that asks the SDK to log in, then polls UserID; the SDK's answer reaches
 * the proxy on another thread, is posted to the main thread and fills the fields that the
 * coroutine waits for. An empty UserID means signed out throughout, so clearing it is what makes
 * the next sign-in wait. The calls to Java go through SDKObject, which gives null off Android, so
 * there they do nothing.
 */
#include "sdk/VerrinControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SceneMessages.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "sdk/model/MaskedText.h"
#include "sdk/screens/VerrinLoginPanel.h"
#include "startup/model/LoginInfo.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

bool InEdition() { return MiscSetting::Instance().CanVerrinLogin(); }
bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// Looks the controller up without adding it, so asking whether a user is signed in has no side
// effect. Null means either no game control or no controller yet.
VerrinControl* Existing() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->gameObject()->GetComponent<VerrinControl>();
}

// A new object of the SDK's class for one static call; null off Android or
// without the SDK.
std::shared_ptr<engine::JavaObject> SDKObject() {
  if (!OnAndroid()) return nullptr;
  return engine::JavaObject::New(std::string(VerrinControl::SDKClassName));
}

// An argument the SDK left out reads as an empty text instead of an index past the end.
std::string Text(const std::vector<engine::JavaValue>& inArgs, std::size_t inIndex) {
  return inIndex < inArgs.size() ? engine::JavaText(inArgs[inIndex]) : std::string();
}

}  // namespace

VerrinAndroidPluginCallback::VerrinAndroidPluginCallback(VerrinControl* inControl)
    : engine::JavaProxy(std::string(InterfaceName)), control_(inControl), runtime_(engine::Runtime::Current()) {}

// The arguments are turned into texts of their own before posting, because the references end with
// this call while the handler runs later. For the same reason Java gets an empty value back, not a
// handler's result.
engine::JavaValue VerrinAndroidPluginCallback::Invoke(std::string_view method,
                                                      const std::vector<engine::JavaValue>& args) {
  if (!runtime_) return {};
  // The posted functions capture this copy, not the proxy, and test it when they run: the
  // component may be gone by then.
  engine::Ref<VerrinControl> control = control_;
  if (method == "onLoginSuccess") {
    runtime_->Post([control, token = Text(args, 0), id = Text(args, 1), name = Text(args, 2)] {
      if (control) control->onLoginSuccess(token, id, name);
    });
  } else if (method == "onLoginCancel") {
    runtime_->Post([control] {
      if (control) control->onLoginCancel({});
    });
  } else if (method == "onFacebookResult") {
    runtime_->Post([control, error = Text(args, 0)] {
      if (control) control->onFacebookResult(error);
    });
  } else if (method == "onLog") {
    runtime_->Post([control, message = Text(args, 0)] {
      if (control) control->onLog(message);
    });
  } else {
    runtime_->Post([name = std::string(method)] {
      engine::Log::Warningf("[VerrinControl] the SDK called an unknown method {}", name);
    });
  }
  return {};
}

void VerrinControl::RegisterHandlers() {
  engine::SceneMessages::Register<VerrinControl>("onLoginSuccessIOS", &VerrinControl::onLoginSuccessIOS);
}

// Needs a running game control, which the second line uses without a test; Logout and
// OnLevelChange check IsNotInit_ForBot before they come here.
VerrinControl* VerrinControl::Instance() {
  if (VerrinControl* found = Existing()) return found;
  return GameControl::Instance()->gameObject()->AddComponent<VerrinControl>();
}

bool VerrinControl::IsSignedIn() {
  if (engine::Application::isEditor()) return false;
  const VerrinControl* control = Existing();
  return control && !control->UserID.empty();
}

engine::Task VerrinControl::CoInit(GameControl&) {
  if (engine::Application::isEditor() || !InEdition()) co_return;
  co_yield engine::WaitForSeconds{0.8f};
  co_yield Instance()->Init();
}

engine::Task VerrinControl::CoSignInAgain(GameControl&) {
  if (engine::Application::isEditor() || !InEdition()) co_return;
  VerrinControl* control = Instance();
  // The sign-in waits for a user: the one of the spent token must not do.
  control->UserID.clear();
  control->Token.clear();
  co_yield control->Init();
}

engine::Task VerrinControl::Init() {
  engine::Log::Info("[VerrinControl] Init");
  // The member has the same name as its class, hence the leading :: on the type. Off Android it
  // stays null, which does no harm because SDKLogin returns before using it.
  if (OnAndroid() && !VerrinAndroidPluginCallback)
    VerrinAndroidPluginCallback = std::make_shared<::VerrinAndroidPluginCallback>(this);
  co_yield LoginSDK();
}

// Each turn of the loop is one account offered to the player. It ends when the player confirms one
// or the component goes away, which is why self is tested after the waits.
engine::Task VerrinControl::LoginSDK() {
  engine::Ref<VerrinControl> self(this);
  for (;;) {
    GameControl* game = GameControl::Instance();
    // Set by the last lines of this loop when the player wants another account. Logout has to come
    // before the next SDKLogin, and the flag is lowered so that one change causes one log-out.
    if (game->IsSDKChangeAccount) {
      Logout();
      game->IsSDKChangeAccount = false;
    }
    co_yield engine::NextFrame{};
    if (!self) co_return;
    // Off Android this asks nothing; the wait below then ends when another report, such as
    // onLoginSuccessIOS, fills UserID.
    SDKLogin(VerrinAndroidPluginCallback);
    // No time-out: a cancel in the SDK comes back through LoginFail.
    while (self && self->UserID.empty()) co_yield engine::WaitForSeconds{0.1f};
    if (!self) co_return;

    // Shared with the panel's callback, which may outlive this coroutine. Unset means no answer
    // yet, true a confirmed user and false a change of account.
    auto answer = std::make_shared<std::optional<bool>>();
    VerrinLoginPanel::ShowPanel(UserName, [answer](bool inOK) { *answer = inOK; });
    while (self && !answer->has_value()) co_yield engine::NextFrame{};
    if (!self) co_return;
    if (**answer) {
      TrackLogin();
      co_return;
    }
    co_yield engine::NextFrame{};
    co_yield engine::NextFrame{};
    if (!self) co_return;
    // Prepares the next turn: the flag brings the log-out, and the empty UserID keeps the wait
    // from ending at once with the rejected user.
    GameControl::Instance()->IsSDKChangeAccount = true;
    GameControl::SetSavedID("");
    UserID.clear();
  }
}

// Runs beside LoginSDK, which is still polling UserID. No therefore only has to repeat SDKLogin: a
// later success is picked up by that same wait, and no second sign-in loop starts.
engine::Task VerrinControl::LoginFail() {
  engine::Ref<VerrinControl> self(this);
  co_yield engine::NextFrame{};
  co_yield engine::NextFrame{};
  if (!self) co_return;
  GameControl* game = GameControl::Instance();
  game->QuitGameMsgBox = MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_ExitGame"),
      [self](MessageBoxControl::eMessageBoxResult inResult) {
        // The box is released before the answer is acted on, so QuitGameMsgBox does not keep a
        // question already answered.
        if (!GameControl::IsNotInit_ForBot()) GameControl::Instance()->QuitGameMsgBox.reset();
        if (inResult == MessageBoxControl::eMessageBoxResult::Yes) {
          GameControl::DirectQuitGame();
        } else if (self) {
          SDKLogin(self->VerrinAndroidPluginCallback);
        }
      });
}

// Without a user the record is left as it came. With one, the other identities are removed first,
// so the record names a single account.
void VerrinControl::OnSetLoginInfo(LoginInfo& inInfo) {
  if (!InEdition()) return;
  const VerrinControl* control = Existing();
  if (!control || control->UserID.empty()) return;
  inInfo.GoogleID.reset();
  inInfo.GoogleToken.reset();
  inInfo.AID.clear();
  inInfo.TaskelID = control->UserID;
  // The server verifies the login by the token; an id alone proves nothing.
  inInfo.Token = control->Token;
}

// Clearing UserID is enough to keep the old token out of the login record, since OnSetLoginInfo
// returns on an empty id before it reads Token.
void VerrinControl::Logout() {
  if (!InEdition() || GameControl::IsNotInit_ForBot()) return;
  Instance()->UserID.clear();
  SDKLogout();
}

void VerrinControl::OnLevelChange(int inOldLevel, int inNewLevel) {
  if (!InEdition() || GameControl::IsNotInit_ForBot()) return;
  VerrinControl* control = Instance();
  // From 7 to 10 this tracks 8, 9 and 10. With an equal or lower new level the loop has no pass.
  for (int level = inOldLevel + 1; level <= inNewLevel; ++level) control->TrackLevelAchieved(level);
}

void VerrinControl::TrackLevelAchieved(int inLevel) {
  engine::Log::Infof("[VerrinControl] TrackLevelAchieved {}", inLevel);
  // Caught for each level, so a failure at 8 still lets OnLevelChange go on to 9.
  try {
    SDKTrackLevelAchieved(inLevel);
  } catch (const std::exception& e) {
    engine::Log::Errorf("[VerrinControl] TrackLevelAchieved {} failed: {}", inLevel, e.what());
  }
  engine::Log::Infof("[VerrinControl] TrackLevelAchieved {} done", inLevel);
}

void VerrinControl::OnFirstEnterLobby() {
  if (InEdition()) engine::Log::Info("[VerrinControl] OnFirstEnterLobby");
}

void VerrinControl::FacebookShare(const std::string& inURI, std::function<void(const std::string&)> inCallback) {
  // Stored before the SDK is asked, so an answer finds it. A second share replaces it, and it
  // stays set after an answer.
  FacebookShareCallback = std::move(inCallback);
  SDKFacebookShare(inURI);
}

void VerrinControl::TrackCreateCharacter() {
  if (IsSignedIn()) SDKTrackCreateCharacter();
}

void VerrinControl::TrackLogin() {
  if (IsSignedIn()) SDKTrackLogin();
}

// The user is tested first, so no Java object is made while nobody is signed in.
bool VerrinControl::IsGuestPlayerButton() { return IsSignedIn() && SDKIsGuestPlayer(); }

void VerrinControl::OpenBindAccount() {
  engine::Log::Info("[VerrinControl] OpenBindAccount");
  try {
    SDKOpenBindAccount();
  } catch (const std::exception& e) {
    engine::Log::Errorf("[VerrinControl] OpenBindAccount failed: {}", e.what());
  }
  engine::Log::Info("[VerrinControl] OpenBindAccount done");
}

void VerrinControl::onLoginSuccess(const std::string& inToken, const std::string& inUserID,
                                   const std::string& inUserName) {
  // All three fields are set in one main-thread call, so LoginSDK, which wakes on UserID, finds
  // the matching name and token.
  UserID = inUserID;
  UserName = inUserName;
  Token = inToken;
  engine::Log::Infof("[VerrinControl] SDK login: user {}, name {}", MaskedText(inUserID), MaskedText(inUserName));
}

void VerrinControl::onLoginCancel(std::string_view) {
  engine::Log::Info("[VerrinControl] SDK login cancelled");
  StartCoroutine(LoginFail());
}

void VerrinControl::onFacebookResult(const std::string& inError) {
  if (FacebookShareCallback) FacebookShareCallback(inError);
}

void VerrinControl::onLog(const std::string& inMessage) { engine::Log::Info("Verrin SDK Log :" + inMessage); }

// The order is id, token, name, unlike the proxy's token, id, name. "v8,t8,Eve" fills all three
// fields; "v7" sets the id and leaves the token and name as they were.
void VerrinControl::onLoginSuccessIOS(std::string_view inMessage) {
  std::vector<std::string> parts;
  for (;;) {
    const auto comma = inMessage.find(',');
    parts.emplace_back(inMessage.substr(0, comma));
    if (comma == std::string_view::npos) break;
    inMessage.remove_prefix(comma + 1);
  }
  // There is at least one part even for an empty message, because the loop stores a part before it
  // looks for the end.
  UserID = parts[0];
  if (parts.size() >= 2) Token = parts[1];
  if (parts.size() >= 3) UserName = parts[2];
  engine::Log::Infof("[VerrinControl] iOS login: user {}", MaskedText(UserID));
}

std::string VerrinControl::SDKLogin(const std::shared_ptr<::VerrinAndroidPluginCallback>& inCallback) {
  engine::Log::Info("[VerrinControl] SDKLogin");
  std::shared_ptr<engine::JavaObject> sdk = SDKObject();
  if (!sdk) return {};
  // The proxy is converted to its base pointer because that is the type a Java argument holds.
  return sdk->CallStaticString("Login", {std::string("Test"), std::shared_ptr<engine::JavaProxy>(inCallback)});
}

std::string VerrinControl::SDKLogout() {
  engine::Log::Info("[VerrinControl] SDKLogout");
  std::shared_ptr<engine::JavaObject> sdk = SDKObject();
  if (!sdk) return {};
  return sdk->CallStaticString("Logout");
}

void VerrinControl::SDKTrackLevelAchieved(int inLevel) {
  if (auto sdk = SDKObject()) sdk->CallStatic("TrackLevelAchieved", {std::to_string(inLevel)});
}

void VerrinControl::SDKFacebookShare(const std::string& inURI) {
  if (auto sdk = SDKObject()) sdk->CallStatic("FacebookShare", {inURI});
}

void VerrinControl::SDKTrackCreateCharacter() {
  if (auto sdk = SDKObject()) sdk->CallStatic("TrackCreateCharacter");
}

void VerrinControl::SDKTrackLogin() {
  if (auto sdk = SDKObject()) sdk->CallStatic("TrackLogin");
}

bool VerrinControl::SDKIsGuestPlayer() {
  auto sdk = SDKObject();
  // Without an SDK object the answer is false, so the player does not count as a guest.
  return sdk && sdk->CallStaticBool("IsGuestPlayer");
}

void VerrinControl::SDKOpenBindAccount() {
  // The Java method's name differs from this one's; renaming the C++ side must leave the text
  // alone.
  if (auto sdk = SDKObject()) sdk->CallStatic("OpenBindPage");
}

void VerrinControl::SDKOpenSDKPage() {
  if (auto sdk = SDKObject()) sdk->CallStatic("OpenSDKPage");
}
