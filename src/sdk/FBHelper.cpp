/*
 * Brings up the social network's SDK, signs the player in and turns JSON replies into stored
 * values or callbacks. Login waits for the SDK, fills the two callback slots and continues in
 * LoginCallback, which stores the id, and GetNameCallback, which stores the name and empties the
 * id slot. KoreaLogin makes the same two requests but holds its callback itself and touches
 * neither slots nor store. Answers arrive after the call that asked, so those that use the
 * component hold an engine::Ref and test it first.
 */
#include "sdk/FBHelper.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/core/UrlGuard.h"
#include "net/ConnectionUI.h"
#include "sdk/model/MaskedText.h"
#include "sdk/model/SocialSettings.h"

#include <cctype>
#include <chrono>
#include <utility>

namespace {

using SDK = engine::SocialNetworkSDK;

// Retries of an SDK that does not come up, and the wait between them.
constexpr int kInitRetries = 3;
constexpr float kInitPoll = 0.5f;
constexpr auto kInitRetryGap = std::chrono::seconds(5);
// How long KoreaLogin waits for the SDK.
constexpr auto kKoreaInitWait = std::chrono::seconds(10);

// Built on first use. Instance fills it and OnDestroy empties it, after which the next Instance
// call looks the component up again.
engine::Ref<FBHelper>& Current() {
  static engine::Ref<FBHelper> current;
  return current;
}

// An empty stored string counts as absent, so callers get either a non-empty value or none.
std::optional<std::string> Kept(std::string_view key) {
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  std::string value = engine::PlayerPrefs::GetString(key);
  if (value.empty()) return std::nullopt;
  return value;
}

// A missing dictionary, a missing key and a value that is not a string all give none. An empty
// string is still returned, which is why the login paths also test the id with empty().
std::optional<std::string> TextOf(const std::optional<boost::json::object>& inDictionary, std::string_view inKey) {
  if (!inDictionary) return std::nullopt;
  const boost::json::value* value = inDictionary->if_contains(inKey);
  if (!value || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

// Answers an empty string where the overload above answers none, since friend entries are copied
// into plain strings.
std::string TextOf(const boost::json::object& inElement, std::string_view inKey) {
  const boost::json::value* value = inElement.if_contains(inKey);
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

std::string Masked(const std::optional<boost::json::object>& inDictionary) {
  return inDictionary ? boost::json::serialize(MaskedJson(*inDictionary)) : std::string("(none)");
}

void ShowFail() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Friend_FBFail"));
}

DateTime::Ticks TicksOf(std::chrono::seconds inSeconds) {
  return std::chrono::duration_cast<DateTime::Ticks>(inSeconds);
}

// A user id as one path segment of the picture address: nothing in it may
// lead the request to another path or query.
std::string PathSegment(std::string_view inText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : inText) {
    // Plain char may be signed. Without the cast, a byte above 0x7F would be invalid input for
    // std::isalnum and give a negative index into kHex.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High nibble first: '/' is 0x2F, so indexes 2 and 15 pick '2' and 'F' and the output is
      // "%2F".
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

}  // namespace

// The cached reference answers repeat calls. Otherwise a component already on the object is reused
// before a new one is added, so there is no second one. GameControl must exist by then, because
// its instance is dereferenced unchecked.
FBHelper* FBHelper::Instance() {
  engine::Ref<FBHelper>& current = Current();
  if (current) return current.get();
  engine::GameObject* game = GameControl::Instance()->gameObject();
  FBHelper* helper = game->GetComponent<FBHelper>();
  if (!helper) helper = game->AddComponent<FBHelper>();
  current = engine::Ref<FBHelper>(helper);
  return helper;
}

std::optional<std::string> FBHelper::FBIDFromFBLogin() { return Kept(FBIDKey); }
std::optional<std::string> FBHelper::FBNameFromFBLogin() { return Kept(FBNameKey); }
std::optional<std::string> FBHelper::AccessToken() {
  // The last token handed out, in memory only, as the SDK keeps it.
  static std::optional<std::string> handedOut;
  std::optional<std::string> token = SDK::CurrentAccessToken();
  // With a token T1, the first call returns T1 and the next returns none; once a new log-in gives
  // T2, that one is returned. Asking therefore uses the token up, so call this only when the
  // request is about to be sent.
  if (!token || token == handedOut) return std::nullopt;
  handedOut = token;
  return token;
}

void FBHelper::SetFBIDFromFBLogin(const std::string& inValue) { engine::PlayerPrefs::SetString(FBIDKey, inValue); }
void FBHelper::SetFBNameFromFBLogin(const std::string& inValue) { engine::PlayerPrefs::SetString(FBNameKey, inValue); }

::AccountData* FBHelper::AccountData() {
  // The bot check comes first, so GameControl's instance is not touched while it reports that it
  // is not initialised.
  return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
}

void FBHelper::Init() {
  if (SDK::IsInitialized()) {
    SDK::ActivateApp();
    return;
  }
  engine::Ref<FBHelper> self(this);
  // The second handler learns whether the game is visible: false pauses it while the SDK shows its
  // own screen, true resumes it.
  SDK::Init(
      [self] {
        if (self) self->OnInitComplete();
      },
      [](bool inGameShown) { inGameShown ? GameControl::ResumeGame() : GameControl::PauseGame(); });
  engine::Log::Infof("[FBHelper] SDK initialisation requested, app id {}", SDK::AppId());
}

void FBHelper::OnInitComplete() {
  // Being called back is not taken as success; the SDK's own state decides.
  if (SDK::IsInitialized()) {
    SDK::ActivateApp();
    engine::Log::Info("[FBHelper] FB initializ success");
  } else {
    engine::Log::Error("[FBHelper] Failed to Initialize the Facebook SDK");
  }
}

void FBHelper::OnApplicationPause(bool inPaused) {
  // Only the return to the foreground matters. An SDK that is not up by then gets another chance
  // to start.
  if (inPaused) return;
  if (SDK::IsInitialized())
    SDK::ActivateApp();
  else
    SDK::Init([] { SDK::ActivateApp(); }, nullptr);
}

void FBHelper::OnDestroy() {
  // Clears the cache only if it names this component, so destroying another one leaves the current
  // reference alone.
  if (Current().get() == this) Current() = {};
}

engine::Task FBHelper::Login(FriendCallback inCallback, IDCallback inGetIDCallback) {
  engine::Ref<FBHelper> self(this);
  ConnectionUI::Show();
  if (!SDK::IsInitialized()) {
    Init();
    int retries = 0;
    // In the past, so the first poll asks the SDK once more.
    DateTime deadline = TimeHelper::NowTime() + TicksOf(std::chrono::seconds(-1));
    // Init above is the first request. The first pass retries at once, later passes retry about 5
    // s and 10 s in, and the poll after the third retry gives up. That makes four requests in all.
    for (;;) {
      // Tested before the retry count, so an SDK that comes up after the last retry still gets its
      // login.
      if (SDK::IsInitialized()) break;
      if (retries >= kInitRetries) {
        ConnectionUI::Hide();
        engine::Log::Error("[FBHelper] the SDK did not come up; the login is given up");
        ShowFail();
        // The slot is not filled until the SDK is up, so the callback is run from the parameter.
        if (inGetIDCallback) {
          inGetIDCallback();
          if (self) self->GetIDCallback = nullptr;
        }
        co_return;
      }
      if (deadline < TimeHelper::NowTime()) {
        if (self) self->Init();
        deadline = TimeHelper::NowTime() + TicksOf(kInitRetryGap);
        ++retries;
      }
      co_yield engine::WaitForSeconds{kInitPoll};
    }
  }
  // The waits above may outlast the component, and the lines below write its members.
  if (!self) co_return;
  GetIDCallback = std::move(inGetIDCallback);
  LoadFriendCallback = std::move(inCallback);
  // LoginCallback gets a pointer to the SDK's own result, which it reads during the call and does
  // not keep.
  SDK::LogInWithReadPermissions({std::string(ReadPermission)}, [self](const SDK::LoginResult& inResult) {
    if (self) self->LoginCallback(&inResult);
  });
}

// A null result, an error, a cancelled login and a missing or empty "user_id" all end in the same
// failure branch, before anything is stored.
void FBHelper::LoginCallback(const SDK::LoginResult* inResult) {
  ConnectionUI::Hide();
  const std::optional<std::string> id =
      inResult && inResult->Error.empty() && !inResult->Cancelled ? TextOf(inResult->ResultDictionary, "user_id")
                                                                  : std::nullopt;
  if (!id || id->empty()) {
    if (inResult && inResult->Cancelled)
      engine::Log::Info("[FBHelper] Login FB Fail. Cancelled");
    else
      engine::Log::Info("[FBHelper] Login FB Fail. " +
                        (inResult && !inResult->Error.empty() ? inResult->Error : std::string("no user id")));
    ShowFail();
    return;
  }
  // Kept before the name is asked for, so a failed name query still leaves
  // the id for the next account login.
  SetFBIDFromFBLogin(*id);
  engine::Log::Info("[FBHelper] Login FB Success. ID: " + MaskedText(*id));
  // The panel was hidden at the top and is shown again for the second request; GetNameCallback
  // hides it.
  ConnectionUI::Show();
  engine::Ref<FBHelper> self(this);
  SDK::API(std::string(NameQuery), [self](const SDK::GraphResult& inName) {
    if (self) self->GetNameCallback(inName);
  });
}

void FBHelper::GetNameCallback(const SDK::GraphResult& inResult) {
  ConnectionUI::Hide();
  engine::Log::Info("[FBHelper] Get Info Success. Response: " + Masked(inResult.ResultDictionary));
  // A reply without a profile keeps the name the device had.
  if (const std::optional<std::string> name = TextOf(inResult.ResultDictionary, "name"))
    SetFBNameFromFBLogin(*name);
  else
    engine::Log::Warning("[FBHelper] the profile reply has no name: " +
                         (inResult.Error.empty() ? std::string("no dictionary") : inResult.Error));
  // The slot is emptied before the callback runs, so one callback cannot run twice, and a Login
  // started from inside it can fill the slot without losing its own. It runs even when the name is
  // missing, because the id is stored by then.
  if (IDCallback callback = std::exchange(GetIDCallback, nullptr)) callback();
}

engine::Task FBHelper::KoreaLogin(FBIDCallback inFBIDCallback) {
  // The editor answers before the panel is shown or the SDK is asked, so there is nothing to undo
  // on this path.
  if (engine::Application::isEditor()) {
    if (inFBIDCallback) inFBIDCallback(std::string(EditorFBID), std::string(EditorFBName), std::nullopt);
    co_return;
  }
  // Shared because both the failure path and the SDK's lambdas need the one callback, and those
  // lambdas can run after this coroutine has ended.
  auto answer = std::make_shared<FBIDCallback>(std::move(inFBIDCallback));
  auto fail = [answer] {
    ConnectionUI::Hide();
    ShowFail();
    if (*answer) (*answer)(std::nullopt, std::nullopt, std::nullopt);
  };
  ConnectionUI::Show();
  // Asked once, without Login's retries; the loop below only watches for the SDK to come up.
  if (!SDK::IsInitialized()) Init();
  const DateTime start = TimeHelper::NowTime();
  while (!SDK::IsInitialized() && TimeHelper::NowTime() - start <= TicksOf(kKoreaInitWait))
    co_yield engine::WaitForEndOfFrame{};
  // The loop ends either because the SDK is up or because time ran out, so the state has to be
  // tested again.
  if (!SDK::IsInitialized()) {
    engine::Log::Error("[FBHelper] the SDK did not come up within 10 s");
    fail();
    co_return;
  }
  SDK::LogInWithReadPermissions({std::string(ReadPermission)}, [answer, fail](const SDK::LoginResult& inResult) {
    const std::optional<std::string> id =
        inResult.Error.empty() && !inResult.Cancelled ? TextOf(inResult.ResultDictionary, "user_id") : std::nullopt;
    if (!id || id->empty()) {
      engine::Log::Info("[FBHelper] Korea login failed: " +
                        (inResult.Cancelled ? std::string("cancelled") : inResult.Error));
      fail();
      return;
    }
    engine::Log::Info("[FBHelper] Login FB Success. ID: " + MaskedText(*id));
    std::optional<std::string> token;
    // An empty token becomes none, so the caller need not tell the two apart.
    if (!inResult.AccessToken.empty()) token = inResult.AccessToken;
    SDK::API(std::string(NameQuery), [answer, id, token](const SDK::GraphResult& inName) {
      ConnectionUI::Hide();
      engine::Log::Info("[FBHelper] Login FB . GetName Response: " + Masked(inName.ResultDictionary));
      // The id is already known here, so a failed name query still answers with the id and token
      // and leaves only the name as none.
      if (*answer) (*answer)(id, TextOf(inName.ResultDictionary, "name"), token);
    });
  });
}

engine::Task FBHelper::LoginGetData(std::function<void(const FriendDBData&)> inCallback) {
  // The record is put together when the friend callback runs, so it takes the id and name stored
  // at that moment, or empty strings where none are stored.
  FriendCallback friends = [inCallback = std::move(inCallback)](const FriendDataList& inList) {
    FriendDBData data;
    data._id = FBIDFromFBLogin().value_or(std::string());
    data.FBName = FBNameFromFBLogin().value_or(std::string());
    data.Friends = inList.GetInfoList();
    if (inCallback) inCallback(data);
  };
  engine::Task login = Login(std::move(friends), nullptr);
  co_yield std::move(login);
}

void FBHelper::GetFriendCallback(const SDK::GraphResult& inResult) {
  ConnectionUI::Hide();
  engine::Log::Info("[FBHelper] Get Friend Success. Response: " + Masked(inResult.ResultDictionary));
  // Made once and then added to, so the entries of each further page follow those of the page
  // before.
  if (!FriendList) FriendList.emplace();
  const boost::json::value* data = inResult.ResultDictionary ? inResult.ResultDictionary->if_contains("data") : nullptr;
  if (data && data->is_array()) {
    ::AccountData* account = AccountData();
    for (const boost::json::value& element : data->get_array()) {
      if (!element.is_object()) continue;
      const std::string id = TextOf(element.get_object(), "id");
      const std::string name = TextOf(element.get_object(), "name");
      // Points into the account's own list when the id is already there. The new name is then
      // written to the account as well, and the copy pushed below carries the entry's other fields
      // along.
      FriendData* known = nullptr;
      if (account)
        for (FriendData& entry : account->Friends)
          if (entry.FriendInfo && entry.FriendInfo->FBID == id) known = &entry;
      // Used only for a friend the account does not have; it starts with default fields and gets
      // just the id and name.
      FriendData fresh;
      FriendData& entry = known ? *known : fresh;
      if (!entry.FriendInfo) entry.FriendInfo.emplace();
      entry.FriendInfo->FBID = id;
      entry.FriendInfo->FBName = name;
      FriendList->Friends.push_back(entry);
      engine::Log::Info("[FBHelper] " + MaskedText(id) + " " + MaskedText(name));
    }
  }
  const boost::json::value* paging =
      inResult.ResultDictionary ? inResult.ResultDictionary->if_contains("paging") : nullptr;
  const boost::json::value* next =
      paging && paging->is_object() ? paging->get_object().if_contains("next") : nullptr;
  // While there is a further page, this method asks for it and returns, and the answer comes back
  // into this same method. The list callback has to wait until no page follows.
  if (next && next->is_string()) {
    const std::string address(next->get_string());
    if (IsGraphPageAddress(address)) {
      ConnectionUI::Show();
      // The page address carries the access token: only its path is logged.
      engine::Log::Info("[FBHelper] next friend page: " + address.substr(0, address.find('?')));
      engine::Ref<FBHelper> self(this);
      SDK::API(address, [self](const SDK::GraphResult& inPage) {
        if (self) self->GetFriendCallback(inPage);
      });
      return;
    }
    engine::Log::Warning("[FBHelper] a friend page leads off the graph host; the list ends here");
  }
  // Also reached when the reply has no dictionary or its next address is refused; the callback
  // then gets what was gathered so far.
  if (LoadFriendCallback) LoadFriendCallback(*FriendList);
}

void FBHelper::InviteFriend(std::function<void(int)> inCallback) {
  SDK::AppRequest request;
  request.message = TextSource::Get("UI_Friend_InviteMessage");
  request.filters = {"app_non_users"};
  SDK::SendAppRequest(std::move(request), [inCallback = std::move(inCallback)](const SDK::AppRequestResult& inResult) {
    engine::Log::Info("[FBHelper] InviteFriend: error '" + inResult.Error + "', reply " +
                      MaskedReply(inResult.RawResult));
    // A cancelled or failed request names nobody.
    const int count = inResult.To ? static_cast<int>(inResult.To->size()) : 0;
    engine::Log::Infof("[FBHelper] InviteFriend: {} invited", count);
    if (inCallback) inCallback(count);
  });
}

// The id is taken by value, so the coroutine has its own copy for as long as it is suspended.
engine::Task FBHelper::LoadFBPicture(std::string inFBID,
                                     std::function<void(std::shared_ptr<engine::Texture2D>)> inCallback) {
  const std::string url =
      "https://" + SocialSettings::Instance().FBGraphHost + "/" + PathSegment(inFBID) + "/picture?type=large";
  engine::Task load = EngineHelper::CoLoadWWWTexture(url, engine::Vector2{200, 200}, std::move(inCallback));
  co_yield std::move(load);
}

void FBHelper::Logout() {
  // Without an initialised SDK the call does nothing; the stored id and name stay in either case.
  if (SDK::IsInitialized()) SDK::LogOut();
}

bool FBHelper::IsGraphPageAddress(std::string_view inURL) {
  if (!UrlGuard::IsWebAddress(inURL)) return false;
  const std::string prefix = "https://" + SocialSettings::Instance().FBGraphHost + "/";
  return inURL.starts_with(prefix);
}
