// The account root's requests to the game server and the local changes of
// coins, diamonds, energy and experience.

#include "startup/AccountManager.h"

#include "app/DeviceInfo.h"
#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "events/ActivityManager.h"
#include "events/CostGoldRewardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/SignInManager.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "guild/GuildBossManager.h"
#include "hero/RoleManager.h"
#include "hero/model/PlayerCard.h"
#include "items/ItemManager.h"
#include "pets/PetManager.h"
#include "quests/QuestManager.h"
#include "sdk/SdkKeyManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreManager.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Indexed by the numeric value of LoginStep, so the order here must follow the enumerators. The
// texts also go to the server as they stand.
constexpr std::array<std::string_view, 4> kStepNames = {"OpenApp", "PlayCG", "HotPatch", "Logined"};

// A missing reply and an empty object count alike. Used by the requests for which an empty object
// means that nothing was done; others accept any reply that comes without an error.
bool IsEmptyAnswer(const boost::json::object* inReply) { return !inReply || inReply->empty(); }

// The answer mapped onto a record; a record that does not map is logged with
// the route and the field, and counts as no answer.
template <class T>
std::optional<T> MapAnswer(const boost::json::object& inReply, std::string_view inRoute) {
  // An empty object can map too and then gives a record of defaults, so callers that need real
  // content test for emptiness first.
  JsonResult<T> mapped = JsonSerializer::s_JsonSerializer.Deserialize<T>(inReply);
  if (!mapped) {
    engine::Log::Errorf("[AccountManager] {}: the answer does not map: {}", inRoute, mapped.error().ToString());
    return std::nullopt;
  }
  return std::move(mapped).value();
}

// A member of the answer read as text (numbers in their decimal form).
std::optional<std::string> TextOf(const boost::json::object& inReply, std::string_view inKey) {
  // An absent key and a value that cannot be read as text both give nullopt, so optional members
  // of an answer need only one check. A number 7 comes back as "7".
  auto it = inReply.find(inKey);
  if (it == inReply.end()) return std::nullopt;
  JsonResult<std::string> text = JsonSerializer::s_JsonSerializer.DeserializeToObject<std::string>(it->value());
  if (!text) return std::nullopt;
  return std::move(text).value();
}

// Turns an answer that arrived but cannot be used into the same kind of error as a failed request,
// so callers handle one case. They pass on a pointer to a local, which is good only while the
// callback runs.
WWWError BadAnswer(std::string_view inRoute, std::string_view inWhat) {
  return WWWError(WWWError::WWW_ERROR, std::string(inRoute) + ": " + std::string(inWhat));
}

// Takes 64 bits so that the caller's sum is still exact here: 2000000090 becomes 2000000000 and
// -20 becomes 0. The result then always fits an int.
int ClampCurrency(std::int64_t inValue) {
  return static_cast<int>(std::clamp<std::int64_t>(inValue, 0, AccountInfo::MaxCurrency));
}

// The smallest int has no positive counterpart, and std::abs on it is undefined, so it is reported
// as 2147483647, one less than its true size.
int Magnitude(int inAmount) {
  return inAmount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(inAmount);
}

// An account made without social ids gets its record with its first binding.
SocialInfo& SocialInfoOf(AccountInfo& inInfo) {
  // An existing record is kept as it is, so binding a second provider does not lose the id of the
  // first.
  if (!inInfo.SocialInfo) inInfo.SocialInfo.emplace();
  return *inInfo.SocialInfo;
}

constexpr const char* kLoginRoute = "AccountHandler.Login";

}  // namespace

std::string_view AccountManager::LoginStepName(LoginStep inStep) {
  // The cast to an unsigned type makes a negative value very large, so the one comparison below
  // catches both ends and gives an empty name.
  const auto index = static_cast<std::size_t>(inStep);
  return index < kStepNames.size() ? kStepNames[index] : std::string_view();
}

int AccountManager::GetGetStepIndex(std::string_view inStepName) {
  for (std::size_t i = 0; i < kStepNames.size(); ++i)
    if (kStepNames[i] == inStepName) return static_cast<int>(i);
  // Callers can tell an unknown name from step 0, which is a valid step.
  return -1;
}

// Wraps a handler that uses this root. The weak pointer to m_Alive expires with the root, so a
// reply that comes later is dropped whole, and the caller's own callback is then not run either.
// Handlers that capture only the caller's callback are passed without this wrapper. The handler
// itself must not be empty.
RequestCallback AccountManager::WhileAlive(RequestCallback inHandler) const {
  return [alive = std::weak_ptr<const char>(m_Alive), handler = std::move(inHandler)](
             const WWWError* inError, const boost::json::object* inReply) {
    if (!alive.expired()) handler(inError, inReply);
  };
}

std::string AccountManager::AID() const {
  // Without an account the id is an empty string, so requests sent before a login still have the
  // member, just with no value.
  const AccountInfo* info = Info();
  return info ? info->_id : std::string();
}

void AccountManager::LoginBulletin(std::function<void(std::optional<LoginBulletinData>)> inCallback) {
  // Each bulletin request replaces the key manager with a new one. It is made before the request
  // because a client may answer inside the call. The leading :: names the class, which the member
  // of the same name hides here.
  SdkKeyManager = std::make_unique<::SdkKeyManager>(this);
  HttpManager->Request("AccountHandler.LoginBulletin", boost::json::object{},
                       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         if (!inCallback) return;
                         // A failed request and an answer that does not map both reach the caller
                         // as nullopt; an empty object still gives a bulletin of defaults.
                         if (inError || !inReply) return inCallback(std::nullopt);
                         inCallback(MapAnswer<LoginBulletinData>(*inReply, "AccountHandler.LoginBulletin"));
                       });
}

void AccountManager::ServerStatus(std::function<void(bool, const LoginBulletinData*)> inCallback) {
  boost::json::object body;
  // The ids come from GameControl's saved values, not from AID(), so the status can be asked while
  // no account is loaded.
  body[IDKey] = GameControl::SavedID();
  body[DBIDKey] = GameControl::SavedDBID();
  HttpManager->Request("AccountHandler.ServerStatus", std::move(body),
                       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         if (!inCallback) return;
                         // No answer to read: the server counts as off.
                         if (inError || !inReply) return inCallback(false, nullptr);
                         // A missing member compares unequal, and so does any other spelling such
                         // as "true": only the exact text turns the server on.
                         const bool on = TextOf(*inReply, "ServerIsOn") == "TRUE";
                         const std::optional<LoginBulletinData> bulletin =
                             MapAnswer<LoginBulletinData>(*inReply, "AccountHandler.ServerStatus");
                         // The bulletin is separate from the on state, so a server that is on can
                         // still come with a null bulletin. The pointer is to a local; a caller
                         // that wants to keep the data must copy it.
                         inCallback(on, bulletin ? &*bulletin : nullptr);
                       });
}

void AccountManager::GamePatchList(std::function<void(std::optional<::GamePatchList>)> inCallback) {
  boost::json::object body;
  // The platform sent is a constant and does not depend on the device this runs on.
  body[PlatformKey] = AndroidKey;
  HttpManager->Request("ServerSettingsHandler.GamePatchList", std::move(body),
                       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         if (!inCallback) return;
                         if (inError || !inReply) return inCallback(std::nullopt);
                         inCallback(MapAnswer<::GamePatchList>(*inReply, "ServerSettingsHandler.GamePatchList"));
                       });
}

void AccountManager::GetDBList(std::function<void(const WWWError*, const DBInfoContainer*)> inCallback) {
  HttpManager->Request("AccountHandler.GetDBList", boost::json::object{},
                       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         if (!inCallback) return;
                         // When there is neither an error nor a reply, both arguments are null, so
                         // callers have to check the list as well as the error.
                         if (inError || !inReply) return inCallback(inError, nullptr);
                         const std::optional<DBInfoContainer> list =
                             MapAnswer<DBInfoContainer>(*inReply, "AccountHandler.GetDBList");
                         if (!list) {
                           const WWWError error = BadAnswer("AccountHandler.GetDBList", "not a server list");
                           return inCallback(&error, nullptr);
                         }
                         // The list lives only until this handler returns.
                         inCallback(nullptr, &*list);
                       });
}

void AccountManager::CheckAccountExist(const LoginInfo& inInfo, std::function<void(bool)> inCallback) {
  HttpManager->Request("AccountHandler.CheckAccountExist", JsonSerializer::s_JsonSerializer.SerializeToJson(inInfo),
                       [inCallback](const WWWError* inError, const boost::json::object*) {
                         // Only the absence of an error is read as "exists"; the content of the
                         // answer plays no part.
                         if (inCallback) inCallback(inError == nullptr);
                       });
}

void AccountManager::Login(LoginInfo inInfo, std::function<void(const WWWError*, const AccountInfoList*)> inCallback) {
  // Overwrites whatever version the caller filled in. The record was taken by value, so the
  // caller's own copy does not change.
  inInfo.Version = Version;
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inInfo);
  // A new server session only for the first login of this root; re-queries
  // keep the session they have.
  if (!AccountData) body[IsGetNewSessionKey] = 1;
  // The remaining members are added to the JSON object after the login record was turned into it,
  // because they are not taken from that record.
  body[PlatformKey] = AndroidKey;
  // The account's own proof, when this device holds one; a server that gave
  // none signs the account in without it.
  if (std::optional<std::string> secret = SavedLoginSecret(inInfo.DBID, inInfo.AID))
    body[LoginSecretKey] = std::move(*secret);
  // A provider's credential is taken once: a lost answer must not bring the
  // same bytes again, the login stage asks for a fresh one.
  const bool once = inInfo.GoogleToken || inInfo.FBToken || inInfo.Token;
  // One place decides between the two ways of sending, with the same route, body and handler for
  // both. For example, a login with a GoogleToken goes through RequestOnce, one with only an
  // account id through Request.
  auto send = [this, once](boost::json::object inBody, RequestCallback inReplyStep) {
    if (once)
      HttpManager->RequestOnce(kLoginRoute, std::move(inBody), std::move(inReplyStep));
    else
      HttpManager->Request(kLoginRoute, std::move(inBody), std::move(inReplyStep));
  };
  // The callback sees three outcomes: an error, a list of accounts to choose from with nothing
  // installed, or two nulls once an account is installed. The handler is tied to the root's
  // lifetime because it installs into it.
  send(std::move(body),
                       WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         auto answer = [&](const WWWError* error, const AccountInfoList* list) {
                           if (inCallback) inCallback(error, list);
                         };
                         if (inError) return answer(inError, nullptr);
                         // Checked before any mapping, since an empty object could otherwise pass
                         // as a record of defaults.
                         if (IsEmptyAnswer(inReply)) {
                           const WWWError error = BadAnswer(kLoginRoute, "the answer is empty");
                           return answer(&error, nullptr);
                         }
                         // The list is recognised by its key before the answer is tried as an
                         // account. The root's current account stays as it was.
                         if (inReply->contains(AccountInfoListKey)) {
                           const std::optional<AccountInfoList> list =
                               MapAnswer<AccountInfoList>(*inReply, kLoginRoute);
                           if (!list) {
                             const WWWError error = BadAnswer(kLoginRoute, "the account list does not map");
                             return answer(&error, nullptr);
                           }
                           return answer(nullptr, &*list);
                         }
                         std::optional<::AccountData> data = MapAnswer<::AccountData>(*inReply, kLoginRoute);
                         // The header is required: InstallAccount reads through Info without
                         // checking it again.
                         if (!data || !data->Info) {
                           const WWWError error = BadAnswer(kLoginRoute, "the answer is not an account");
                           return answer(&error, nullptr);
                         }
                         // Installed before the callback runs, so the caller already finds the new
                         // account on this root.
                         InstallAccount(*inReply, std::move(*data));
                         answer(nullptr, nullptr);
                       }));
}

// The order matters: what the old copy must hand on is taken first, then the copy is swapped, and
// only then run the steps that read the account through this root.
void AccountManager::InstallAccount(const boost::json::object& inReply, ::AccountData inData) {
  // A tutorial already under way here outranks what the answer remembers.
  if (AccountData && !AccountData->TeachingData.Progress.empty()) inData.TeachingData = AccountData->TeachingData;
  // The store records are asked for once per login; a fresh copy of the same
  // account (after a purchase that brought a hero) keeps them.
  if (AccountData && AccountData->StoreProducts && !inData.StoreProducts && inData.ID() == AccountData->ID())
    inData.StoreProducts = AccountData->StoreProducts;
  // A new object replaces the old one; nothing is merged into it. Whoever still holds the earlier
  // shared pointer keeps seeing the earlier account.
  AccountData = std::make_shared<::AccountData>(std::move(inData));
  ProcessItems();

  AccountInfo& info = *AccountData->Info;
  // insert_or_assign, so that logging in to another account replaces the ids of the previous one;
  // a plain insert would keep the old values.
  HttpManager->CommandParameter.insert_or_assign(IDKey, info._id);
  HttpManager->CommandParameter.insert_or_assign(DBIDKey, info.DBID);
  // Stored under the same pair of server id and account id with which Login looks it up. An answer
  // without one leaves what is stored alone.
  if (std::optional<std::string> secret = TextOf(inReply, LoginSecretKey)) SaveLoginSecret(info.DBID, info._id, *secret);

  // Kept on the root as well as on the header, so the root's value survives when a later answer
  // replaces the header.
  if (std::optional<std::string> cuid = TextOf(inReply, CUIDKeyName)) {
    CUID = *cuid;
    info.CUID = *cuid;
  }
  TimeHelper::ApplyLoginReply(inReply);
  // The activities are optional, and a list that does not map is only logged: the account is
  // already installed and the login goes on.
  if (auto activity = inReply.find(ActivityManager::ServerActivityKey); activity != inReply.end()) {
    JsonResult<ActivityStaticDataList> list =
        JsonSerializer::s_JsonSerializer.Deserialize<ActivityStaticDataList>(activity->value());
    if (list)
      ActivityStaticData::MergeServerActivity(*list);
    else
      engine::Log::Errorf("[AccountManager] login: the server activities do not map: {}", list.error().ToString());
  }
  // ResetCount belongs to the class, not to one manager, so without this member the value of an
  // earlier login stays in force.
  if (std::optional<std::string> count = TextOf(inReply, PetManager::ResetCountKey)) {
    // A count that is no number is the server's slip; the rest of the login
    // stands.
    int32_t value = 0;
    // Parsed into a local first, so text such as "x" cannot damage the count in use.
    if (DataTable::TryParseInt32(*count, value))
      PetManager::ResetCount = value;
    else
      engine::Log::Errorf("[AccountManager] login: ResetCount '{}' is not a number; kept {}", *count,
                          PetManager::ResetCount);
  }
  if (std::optional<std::string> tip = TextOf(inReply, CustomStoreManager::LobbyShopTipKey))
    CustomStoreManager->LobbyShopTip = *tip;
  // The switch is looked up in the account installed above, so this check cannot move ahead of the
  // swap.
  if (VersionControlManager->IsVersionActive(VersionControlManager::ReturnSignInReward))
    SignInManager->SaveReturnLastSignInTime();
  // Asked only for accounts that belong to a guild; others send no request here.
  if (!info.Guild.empty()) GuildBossManager->QueryGuildBossDatas();
}

// Needs an installed account with a header. Cleans the item list, sets the flags and the bag
// count, then lets ItemManager build its map from the result.
void AccountManager::ProcessItems() {
  std::list<ItemData>& items = AccountData->Items;
  // Has to come first: the loop below reads the table row of each item without checking for null.
  std::erase_if(items, [](const ItemData& item) {
    if (item.ItemStaticData()) return false;
    engine::Log::Warningf("[AccountManager] login: item '{}' of unknown table id '{}' left out", item._id,
                          item.StaticID());
    return true;
  });
  // Counts items of a bag kind that nobody wears. With three such items and one of them equipped,
  // the result is 2.
  int bagCount = 0;
  for (ItemData& item : items) {
    // Items that come with a login are not shown as new finds.
    item.IsNew = false;
    if (item.ItemStaticData()->IsCountBag && item.EquipRoleID.empty()) ++bagCount;
  }
  // Replaces whatever count the answer carried with the one made from the list itself.
  AccountData->Info->BagItemCount = bagCount;
  ItemManager->InitItemsMap();
}

void AccountManager::RemoveSession(std::function<void(const WWWError*)> inCallback) {
  // Only the server session is ended by this request; the account copy on this root stays where it
  // is.
  HttpManager->Request("AccountHandler.RemoveSession", boost::json::object{},
                       [inCallback](const WWWError* inError, const boost::json::object*) {
                         if (inCallback) inCallback(inError);
                       });
}

void AccountManager::LoginProcessRecord(LoginStep inStep, std::function<void()> inCallback) {
  boost::json::object body;
  // The device id stands in for an account id, since the first steps happen before anyone has
  // logged in.
  body[DeviceIDKey] = DeviceInfo::DeviceUniqueIdentifier();
  body[LoginStepKey] = std::string(LoginStepName(inStep));
  HttpManager->Request("AccountHandler.LoginLog", std::move(body),
                       [inCallback](const WWWError*, const boost::json::object*) {
                         // Runs on failure too and without passing the error on: a lost log entry
                         // must not stop the login from moving forward.
                         if (inCallback) inCallback();
                       });
}

void AccountManager::GetCNQbid() {
  boost::json::object body;
  body[IDKey] = AID();
  // Nobody waits for the answer, so no handler is given.
  HttpManager->Request("AccountHandler.GetCNQbid", std::move(body), nullptr);
}

void AccountManager::SendDeviceInfo() {
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(DeviceInfo::CreateNetDeviceInfo());
  // Id and platform are set after the record was serialized and would replace members of the same
  // name.
  body[IDKey] = AID();
  body[PlatformKey] = AndroidKey;
  HttpManager->Request("AccountHandler.DeviceInfo", std::move(body), nullptr);
}

void AccountManager::SendDataAnalysis() {
  // Leaves before ElapsedTime is touched, so time played until then is still counted by the first
  // report that can be sent.
  if (GameControl::IsNotInit_ForBot() || !GameControl::DataAnalysis) return;
  ::DataAnalysis& record = *GameControl::DataAnalysis;
  // Whole seconds only. At 12.7 this is 12 and at 30.2 it is 30, so the second report sends 18.
  // The cut-off fraction is not lost, as it stays in GameTime for the next report.
  const int played = static_cast<int>(std::trunc(GameTime));
  record.AddPlayTime = played - ElapsedTime;
  // Moved on without waiting for the answer, so two quick calls do not report the same seconds
  // twice.
  ElapsedTime = played;
  // The body is a finished copy, which is why the counts can be cleared below while the request is
  // still on its way.
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(record);
  body[IDKey] = AID();
  HttpManager->Request("AccountHandler.DataAnalysis", std::move(body), nullptr);
  // Cleared at once: a lost report only loses its counts, it never sends them twice.
  record.QuestUICount.Clear();
}

void AccountManager::BindGoogleID(const std::string& inID, const std::optional<std::string>& inToken,
                                  std::function<void(const WWWError*)> inCallback) {
  boost::json::object body;
  body[IDKey] = AID();
  body[GoogleIDKey] = inID;
  // The member is left out altogether when there is no token, which is different from sending an
  // empty one.
  if (inToken) body["GoogleToken"] = *inToken;
  HttpManager->Request("AccountHandler.BindGoogleID", std::move(body),
                       WhileAlive([this, inID, inCallback](const WWWError* inError, const boost::json::object*) {
                         // The id is noted locally only once the server took it. Info() is asked
                         // at that moment because there may be no account. An empty reply is
                         // enough here, as only the error is looked at.
                         if (!inError) {
                           if (AccountInfo* info = Info()) SocialInfoOf(*info).GoogleID = inID;
                         }
                         // The caller is told last, so it can already read the new id from the
                         // header.
                         if (inCallback) inCallback(inError);
                       }));
}

void AccountManager::BindAppleID(const std::string& inID, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body[IDKey] = AID();
  body[AppleIDKey] = inID;
  // Works like the Google binding, but the caller learns only whether it succeeded, not which
  // error came back.
  HttpManager->Request("AccountHandler.BindAppleID", std::move(body),
                       WhileAlive([this, inID, inCallback](const WWWError* inError, const boost::json::object*) {
                         if (!inError) {
                           if (AccountInfo* info = Info()) SocialInfoOf(*info).AppleID = inID;
                         }
                         if (inCallback) inCallback(inError == nullptr);
                       }));
}

void AccountManager::BindFBID(const std::string& inID, const std::string& inName,
                              const std::optional<std::string>& inToken,
                              std::function<void(const WWWError*, const AccountInfoList*)> inCallback) {
  // The binding sends the same record type as a login, filled with the current account id and the
  // provider's data.
  LoginInfo info;
  info.AID = AID();
  info.FBID = inID;
  info.FBName = inName;
  info.FBToken = inToken;
  HttpManager->Request("AccountHandler.BindFBID", JsonSerializer::s_JsonSerializer.SerializeToJson(info),
                       WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         auto answer = [&](const WWWError* error, const AccountInfoList* list) {
                           if (inCallback) inCallback(error, list);
                         };
                         // Neither error nor reply gives the caller two nulls, so a null error
                         // alone does not promise a list.
                         if (inError || !inReply) return answer(inError, nullptr);
                         const std::optional<AccountInfoList> list =
                             MapAnswer<AccountInfoList>(*inReply, "AccountHandler.BindFBID");
                         if (!list) {
                           const WWWError error = BadAnswer("AccountHandler.BindFBID", "the account list does not map");
                           return answer(&error, nullptr);
                         }
                         // Exactly one account means there is nothing to choose, so its header
                         // replaces the current one as a whole. With none or several the header
                         // stays, and the caller decides from the list.
                         if (list->Accounts.size() == 1 && AccountData) AccountData->Info = list->Accounts.front();
                         answer(nullptr, &*list);
                       }));
}

void AccountManager::SetHeadPic(const std::string& inID, std::function<void(const WWWError*)> inCallback) {
  boost::json::object body;
  body[IDKey] = AID();
  body[HeadPicKey] = inID;
  HttpManager->Request(
      "AccountHandler.SetHeadPic", std::move(body),
      WhileAlive([this, inID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Needs a reply with content as well as no error; an empty object leaves the old picture
        // in place.
        if (!inError && !IsEmptyAnswer(inReply))
          if (AccountInfo* info = Info()) info->HeadPic = inID;
        if (inCallback) inCallback(inError);
      }));
}

void AccountManager::SetHeadFrame(const std::string& inID, std::function<void(const WWWError*)> inCallback) {
  boost::json::object body;
  body[IDKey] = AID();
  body[HeadFrameKey] = inID;
  HttpManager->Request(
      "AccountHandler.SetHeadFrame", std::move(body),
      WhileAlive([this, inID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Same rule as for the picture: the frame changes locally only after an answer that has
        // content.
        if (!inError && !IsEmptyAnswer(inReply))
          if (AccountInfo* info = Info()) info->HeadFrame = inID;
        if (inCallback) inCallback(inError);
      }));
}

void AccountManager::SetName(const std::string& inName,
                             std::function<void(const WWWError*, const std::string*)> inCallback) {
  boost::json::object body;
  body[NameKey] = inName;
  HttpManager->Request("AccountHandler.SetName", std::move(body),
                       WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         auto answer = [&](const WWWError* error, const std::string* name) {
                           if (inCallback) inCallback(error, name);
                         };
                         if (inError || !inReply) return answer(inError, nullptr);
                         std::optional<AccountInfo> info = MapAnswer<AccountInfo>(*inReply, "AccountHandler.SetName");
                         // A header that arrives when the root has no account copy is turned into
                         // an error, because there is nothing to put it into.
                         if (!info || !AccountData) {
                           const WWWError error = BadAnswer("AccountHandler.SetName", "no account header");
                           return answer(&error, nullptr);
                         }
                         // The whole header is taken from the answer, not just the name, so values
                         // the server changed along with it arrive too.
                         AccountData->Info = std::move(*info);
                         // A name can bring the account the server's switches of
                         // another kind of player (a GM's): the answer carries them
                         // beside the header, and they take effect at once.
                         if (const boost::json::value* switches = inReply->if_contains("VersionControlInfo");
                             switches && switches->is_string())
                           AccountData->VersionControlInfo = std::string(switches->get_string());
                         // Points into the header now in use. The next replacement of the header
                         // ends its validity, so keep a copy instead of the pointer.
                         answer(nullptr, &AccountData->Info->Name);
                       }));
}

void AccountManager::GetPlayerCard(const std::string& inCardID, const std::vector<std::string>* inRoleIDs,
                                   std::function<void(const WWWError*, const PlayerCard*)> inCallback,
                                   const std::string* inDBID) {
  boost::json::object body;
  body[PlayerCard::CardIDKey] = inCardID;
  if (inDBID) body[CardDBIDKey] = *inDBID;
  // A null pointer leaves the member out, while an empty vector sends an empty array, so the
  // server can tell "not given" from "none".
  if (inRoleIDs) {
    boost::json::array ids;
    for (const std::string& id : *inRoleIDs) ids.emplace_back(id);
    body["RoleIDs"] = std::move(ids);
  }
  HttpManager->Request("AccountHandler.GetPlayerCard", std::move(body),
                       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         if (!inCallback) return;
                         if (inError || !inReply) return inCallback(inError, nullptr);
                         // The card belongs to this handler; the caller has to copy what it wants
                         // to keep.
                         const std::optional<PlayerCard> card =
                             MapAnswer<PlayerCard>(*inReply, "AccountHandler.GetPlayerCard");
                         if (!card) {
                           const WWWError error = BadAnswer("AccountHandler.GetPlayerCard", "not a player card");
                           return inCallback(&error, nullptr);
                         }
                         inCallback(nullptr, &*card);
                       });
}

// Does not touch this root's header. The mapped header goes to the caller, who can pass it to
// ReplaceAccountInfo to put it in use.
void AccountManager::SetLeader(const std::string& inRoleID,
                               std::function<void(const WWWError*, const AccountInfo*)> inCallback) {
  boost::json::object body;
  body[LeaderKey] = inRoleID;
  HttpManager->Request("AccountHandler.SetLeader", std::move(body),
                       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
                         if (!inCallback) return;
                         if (inError || !inReply) return inCallback(inError, nullptr);
                         const std::optional<AccountInfo> info =
                             MapAnswer<AccountInfo>(*inReply, "AccountHandler.SetLeader");
                         if (!info) {
                           const WWWError error = BadAnswer("AccountHandler.SetLeader", "no account header");
                           return inCallback(&error, nullptr);
                         }
                         inCallback(nullptr, &*info);
                       });
}

void AccountManager::LockSelfAccount(std::function<void(bool, const std::string&)> inCallback) {
  boost::json::object body;
  body[IDKey] = AID();
  HttpManager->Request("AccountHandler.LockSelfAccount", std::move(body),
                       [inCallback](const WWWError* inError, const boost::json::object*) {
                         if (!inCallback) return;
                         // The text is empty on success. It is passed by reference and may be a
                         // temporary, so it must be copied to outlive the call.
                         inCallback(inError == nullptr, inError ? inError->Message : std::string());
                       });
}

void AccountManager::GMAddGold(int inAmount, std::function<void(const WWWError*)> inCallback) {
  boost::json::object body;
  // Coins and diamonds share one route; the member name in the body says which of the two is
  // meant.
  body[GoldKey] = inAmount;
  HttpManager->Request(
      "AccountHandler.GMAddMoney", std::move(body),
      WhileAlive([this, inAmount, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // An answer without content means nothing was granted, so the local amount stays as it
        // was.
        if (inError || IsEmptyAnswer(inReply)) {
          if (inCallback) inCallback(inError);
          return;
        }
        // Goes through the normal change, so the cap and the quest progress apply to granted
        // diamonds as well.
        AddGold(inAmount);
      }));
}

void AccountManager::GMAddMoney(int inAmount) {
  boost::json::object body;
  body[MoneyKey] = inAmount;
  HttpManager->Request("AccountHandler.GMAddMoney", std::move(body),
                       WhileAlive([this, inAmount](const WWWError* inError, const boost::json::object* inReply) {
                         // The amount is added locally only after the server confirmed it with a
                         // non-empty answer.
                         if (!inError && !IsEmptyAnswer(inReply)) AddMoney(inAmount);
                       }));
}

void AccountManager::GMSetEnergy(int inValue) {
  boost::json::object body;
  body[EnergyKey] = inValue;
  HttpManager->Request(
      "AccountHandler.GMSetEnergy", std::move(body),
      WhileAlive([this](const WWWError* inError, const boost::json::object* inReply) {
        // The account is checked here, not when sending, because it matters at the time the answer
        // arrives.
        if (inError || IsEmptyAnswer(inReply) || !AccountData) return;
        // The energy is taken from the server's header rather than from the value asked for, so a
        // limit applied by the server shows up here.
        if (std::optional<AccountInfo> info = MapAnswer<AccountInfo>(*inReply, "AccountHandler.GMSetEnergy"))
          AccountData->Info = std::move(*info);
      }));
}

void AccountManager::AddMoney(int inAmount) {
  AccountInfo* info = Info();
  // Without an account neither the amount nor the quest progress moves.
  if (!info) return;
  // One operand is widened before adding, so the sum cannot overflow: 2000000000 + 2147483647 is
  // exact and then cut to the maximum.
  info->Money = ClampCurrency(std::int64_t{info->Money} + inAmount);
  // Progress counts the amount asked for, not what the limits let through: taking 50 from 30 coins
  // leaves 0 and reports 50. An amount of 0 is reported as CostMoney 0.
  QuestManager->ProcessQuestProgress(inAmount >= 1 ? QuestType::GetMoney : QuestType::CostMoney, Magnitude(inAmount),
                                     0);
}

void AccountManager::AddGold(int inAmount) {
  AccountInfo* info = Info();
  if (!info) return;
  // The header divides the total between its free and paid parts and keeps it in range; here only
  // the wanted 64-bit total is worked out.
  info->SetGoldClamped(std::int64_t{info->Gold()} + inAmount);
  QuestManager->ProcessQuestProgress(inAmount >= 1 ? QuestType::GetGold : QuestType::CostGold, Magnitude(inAmount), 0);
  // An amount of 0 has already been reported as CostGold 0 but ends here, so only real spending
  // asks for the event records again.
  if (inAmount >= 0) return;
  // The two events have separate switches and do not exclude each other: one spending can query
  // both, one or neither.
  if (VersionControlManager->IsVersionActive(VersionControlManager::CostGoldReward))
    CostGoldRewardManager->QueryRecord(true);
  if (VersionControlManager->IsVersionActive(VersionControlManager::CostGoldReward_NewAccount))
    NewAccountCostGoldRewardManager->QueryRecord(true);
}

void AccountManager::AddEnergy(int inAmount) {
  AccountInfo* info = Info();
  if (!info) return;
  // The header applies the change itself; there is no clamping at this level.
  info->AddEnergy(inAmount);
  // Only spending is reported, as a positive amount: -6 gives CostEnergy 6.
  if (inAmount < 0) QuestManager->ProcessQuestProgress(QuestType::CostEnergy, Magnitude(inAmount), 0);
}

void AccountManager::AddExp(int inAmount, std::string_view inVersionInfo) {
  AccountInfo* info = Info();
  // AddExp on the header says whether the level changed. Without a change nothing more is done,
  // which spares a hero query for each small gain. With 100 needed for level 2, adding 50 stops
  // here and 60 more goes on.
  if (!info || !info->AddExp(inAmount, inVersionInfo)) return;
  // Hero level caps follow the account level.
  RoleManager->QueryAllRole();
  // A level change can also alter the store's triggered offers. The three empty arguments name no
  // particular trigger.
  CustomStoreManager->RefreshTriggerList("", "", "");
}

void AccountManager::ReplaceAccountInfo(AccountInfo inInfo) {
  // A header alone does not make an account, so before a login the call does nothing.
  if (!AccountData) return;
  // Carried over only when the new header has no social record at all. A record that is present
  // replaces the old one whole, so ids missing inside it are not filled in from the old header.
  if (!inInfo.SocialInfo && AccountData->Info) inInfo.SocialInfo = AccountData->Info->SocialInfo;
  AccountData->Info = std::move(inInfo);
}
