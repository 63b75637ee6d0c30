#pragma once

#include "net/HttpManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/DBInfo.h"
#include "startup/model/LoginInfo.h"

#include <boost/describe.hpp>
#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AbyssManager;
class AccountBuffManager;
class ActivityManager;
class AddGoldContinueManager;
class AddGoldRankManager;
class AddGoldRewardManager_A;
class AddGoldRewardManager_B;
class AddGoldRewardManager_C;
class AddGoldRewardManager_Step;
class AdModManager;
class AIPVPManager;
class BackpackManager;
class BusinessActivityManager;
class CarnivalManager;
class CharacterBonusGiftManager;
class CharacterData;
class ChatManager;
class CostGoldRewardManager;
class CustomStoreManager;
class EquipManager;
class ExpeditionManager;
class FBManager;
class FirstAddGoldManager;
class FriendFightHelpManager;
class FriendManager;
class GemManager;
class GmManager;
class GrowthPlanManager;
class GuildActivityQuestManager;
class GuildActivitySkillManager;
class GuildBossManager;
namespace Guild {
class GuildManager;
class GuildWarManager;
}  // namespace Guild
class GuildQuestManager;
class ItemExchangeManager;
class ItemManager;
class LittleMaryManager;
class LuckyCatManager;
class MailManager;
class MatchRoomManager;
class MonthCardManager;
class NewAccountCostGoldRewardManager;
class NewAccountLuckyCatManager;
class OnlineRewardManager;
class PetFateManager;
class PetManager;
class PetQuestManager;
class PetSendEnergyManager;
class PVP1V1Manager;
class QuestManager;
class RankingManager;
class RoleManager;
class RuneManager;
class SdkKeyManager;
class SdkManager;
class SerialNumberManager;
class SignIn_MonthManager;
class SignInManager;
class SkillManager;
class StageManager;
class StarManager;
class StoreManager;
class SubscriptionManager;
class TeachingManager;
class UnlimitedTowerManager;
class VersionControlManager;
class WorldBossManager;
struct PlayerCard;
namespace Game {
class EquipmentManager;
}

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

// The reply of "AccountHandler.LoginBulletin" (and of the server status).
struct LoginBulletinData {
  std::string Title;
  std::string Content;
  std::string WebBulletinURL;
  std::string CustomerServiceURL;
  std::string FansClubURL;
  // A test server: the rewarded videos ask for test advertisements.
  bool IsTestServer = true;
};
BOOST_DESCRIBE_STRUCT(LoginBulletinData, (),
                      (Title, Content, WebBulletinURL, CustomerServiceURL, FansClubURL, IsTestServer))

// An account lock as the server reports it.
struct LockAccountInfo {
  static constexpr std::string_view SelfLockReason = "SelfLock";

  std::string _id;
  bool Forever = false;
  DateTime EndTime;
  std::string Reason;

  // A lock the player set himself reads as a removed account.
  std::string_view ErrorID() const;
};
BOOST_DESCRIBE_STRUCT(LockAccountInfo, (), (_id, Forever, EndTime, Reason))

// An account's public code.
struct CUIDInfo {
  std::string _id;
  int CUID = 0;
  std::string DBID;
};
BOOST_DESCRIBE_STRUCT(CUIDInfo, (), (_id, CUID, DBID))

// The body of the device report.
struct NetDeviceInfo {
  std::string deviceModel;
  std::string operatingSystem;
  std::string processorType;
  int processorCount = 0;
  // Megabytes.
  int systemMemorySize = 0;
  int graphicsMemorySize = 0;
  std::string deviceUniqueIdentifier;
};
BOOST_DESCRIBE_STRUCT(NetDeviceInfo, (),
                      (deviceModel, operatingSystem, processorType, processorCount, systemMemorySize,
                       graphicsMemorySize, deviceUniqueIdentifier))

// The root of one signed-in account: the request layer of the login, every
// feature manager (each made with this root and keeping it), the account copy
// the login answer installs, the account's public code, the client version and
// the play clock, and the account's own requests.
//
// The application object makes one when it is made; signing in again, out, or
// as another account always goes through a new root, so every manager and
// cache of the old account goes at once. The headless test client makes its
// own.
//
// Requests complete through their callbacks on the main thread, at most once
// each; a callback may be empty. An answer that arrives after its root is
// gone is dropped: it belongs to an account no longer signed in. Everything
// here is main thread only.
class AccountManager {
 public:
  enum class LoginStep { OpenApp = 0, PlayCG = 1, HotPatch = 2, Logined = 3 };

  // Server error ids, compared with WWWError::ID.
  static constexpr std::string_view NoDBError = "NoDBError";
  static constexpr std::string_view ServerShutdownError = "ServerShutdownError";
  static constexpr std::string_view LockAccountError = "LockAccountError";
  // The trailing blank is the server's.
  static constexpr std::string_view RemoveAccountError = "RemoveAccountError ";
  static constexpr std::string_view NoAccountError = "NoAccount";
  static constexpr std::string_view DuplicateBindAccountError = "DuplicateBind";
  static constexpr std::string_view DuplicateFBError = "DuplicateFB";
  static constexpr std::string_view NameFilterError = "NameFilter";
  static constexpr std::string_view NameDuplicateError = "NameDuplicate";
  // The server refused the login: it proves no account (a credential that
  // does not verify, is out of date or was used, or an account named
  // without its secret). Not a network failure: sending it again changes
  // nothing.
  static constexpr std::string_view LoginError = "LoginError";

  // Wire keys of requests and answers.
  static constexpr std::string_view IsGetNewSessionKey = "NSession";
  static constexpr std::string_view LanguageKey = "Lang";
  static constexpr std::string_view VersionKey = "Version";
  static constexpr std::string_view IDKey = "AID";
  static constexpr std::string_view AIDKey = IDKey;
  static constexpr std::string_view DBIDKey = "DBID";
  static constexpr std::string_view CardDBIDKey = "CardDBID";
  static constexpr std::string_view LevelKey = "Level";
  static constexpr std::string_view IPKey = "IP";
  static constexpr std::string_view PlayTimeKey = "PlayTime";
  static constexpr std::string_view CreateTimeKey = "CreateTime";
  static constexpr std::string_view FBIDKey = "FBID";
  static constexpr std::string_view FBNameKey = "FBName";
  static constexpr std::string_view GoogleAdsIDKey = "GoogleAdsID";
  static constexpr std::string_view AppleIDFAKey = "AppleIDFA";
  static constexpr std::string_view TaskelIDKey = "TaskelID";
  static constexpr std::string_view CNChannelKey = "CNChannel";
  static constexpr std::string_view CNChannelIDKey = "CNChannelID";
  static constexpr std::string_view NameKey = "Name";
  static constexpr std::string_view GNameKey = "GName";
  static constexpr std::string_view EnergyKey = "Energy";
  static constexpr std::string_view MoneyKey = "Money";
  static constexpr std::string_view GoldKey = "Gold";
  static constexpr std::string_view GuildKey = "Guild";
  static constexpr std::string_view LastLoginTimeKey = "LastLogin";
  static constexpr std::string_view LeaderKey = "Leader";
  static constexpr std::string_view FightValueKey = "FightValue";
  static constexpr std::string_view HeadPicKey = "HeadPic";
  static constexpr std::string_view HeadFrameKey = "HeadFrame";
  static constexpr std::string_view ChatLanguageKey = "ChatLanguage";
  static constexpr std::string_view AccountInfoListKey = "Accounts";
  static constexpr std::string_view CUIDKeyName = "CUID";
  static constexpr std::string_view ServerDropDataKey = "ServerDrop";
  static constexpr std::string_view PlatformKey = "Platform";
  static constexpr std::string_view AndroidKey = "Android";
  static constexpr std::string_view IOSKey = "iOS";
  static constexpr std::string_view ItemCountKey = "BagItemCount";
  static constexpr std::string_view CNQbidKey = "CNQbid";
  static constexpr std::string_view CustomerServiceURLKey = "CustomerServiceURL";
  static constexpr std::string_view FansClubURLKey = "FansClubURL";
  static constexpr std::string_view WebBulletinURLKey = "WebBulletinURL";
  static constexpr std::string_view DeviceIDKey = "DeviceID";
  static constexpr std::string_view LoginStepKey = "LoginStep";
  static constexpr std::string_view FBSocialAccountDoubleKey = "AccountConflict";
  static constexpr std::string_view GoogleIDKey = "GoogleID";
  static constexpr std::string_view AppleIDKey = "AppleID";
  // The login secret: a server that issues one sends it with an account's
  // first session on a device, and every later login of that account from
  // the device sends it back.
  static constexpr std::string_view LoginSecretKey = "LoginSecret";

  // The account file in the application's persistent data folder.
  static constexpr std::string_view SaveFileName = "Player.txt";
  static std::string AccountFileName();
  static bool IsAccountFileExit();

  // The login secret this device keeps for an account of a server, in the
  // data folder's preferences beside the saved account id; none when the
  // server gave none. Its value is masked in every log line and never shown.
  static std::optional<std::string> SavedLoginSecret(std::string_view inDBID, std::string_view inAID);
  // Keeps the secret and writes the preferences at once: a new account's
  // secret must outlive a crash in the same frame.
  static void SaveLoginSecret(std::string_view inDBID, std::string_view inAID, const std::string& inSecret);

  // The customer-service page, the fan page and the web bulletin. Every login
  // bulletin that arrives replaces them; an empty one means "no page".
  static inline std::string CustomerServiceURL;
  static inline std::string FansClubURL;
  static inline std::string WebBulletinURL;

  // When set, the request layer of every new account root sends through this
  // client instead of the frame-stepped transport (the headless test client
  // and tests plug in here).
  static inline std::shared_ptr<::HttpClient> DefaultHttpClient;

  // Points the application's account hooks (the patch list, the login
  // bulletin, tutorial and test heroes, the level-up panel) at the
  // application object's current root. Hooks already set are left as they
  // are.
  static void InstallAppServices();

  AccountManager();
  ~AccountManager();
  AccountManager(const AccountManager&) = delete;
  AccountManager& operator=(const AccountManager&) = delete;

  // The request layer of this login; made before any manager. Its standing
  // "AID" and "DBID" come from the last installed login answer.
  std::unique_ptr<::HttpManager> HttpManager;
  // Null until the first login answer installs one; each later one replaces it.
  std::shared_ptr<::AccountData> AccountData;
  // The installed account's info, or null.
  AccountInfo* Info() const { return AccountData && AccountData->Info ? &*AccountData->Info : nullptr; }
  // Made by the login bulletin request; null before it.
  std::unique_ptr<::SdkKeyManager> SdkKeyManager;
  // Seconds of the engine's unscaled clock; set each frame once the game is
  // ready.
  float GameTime = 0;
  // GameTime in whole seconds at the last play-time report.
  int ElapsedTime = 0;
  // The account's short public code, from the login answer; empty until then.
  std::string CUID;
  // The running client version, sent with every login.
  std::string Version;
  // The editor's direct battle start; null until asked for.
  std::shared_ptr<CharacterData> TestCharacterData1;
  std::shared_ptr<CharacterData> TestCharacterData2;

  std::unique_ptr<::RoleManager> RoleManager;
  std::unique_ptr<::SkillManager> SkillManager;
  std::unique_ptr<::ItemManager> ItemManager;
  std::unique_ptr<::StageManager> StageManager;
  std::unique_ptr<Game::EquipmentManager> SetManager;
  std::unique_ptr<Guild::GuildManager> GuildManager;
  std::unique_ptr<::GuildQuestManager> GuildQuestManager;
  std::unique_ptr<::PetManager> PetManager;
  std::unique_ptr<::StoreManager> StoreManager;
  std::unique_ptr<::CustomStoreManager> CustomStoreManager;
  std::unique_ptr<::SerialNumberManager> SerialNumberManager;
  std::unique_ptr<::MailManager> MailManager;
  std::unique_ptr<::QuestManager> QuestManager;
  std::unique_ptr<::GmManager> GmManager;
  std::unique_ptr<::ActivityManager> ActivityManager;
  std::unique_ptr<::MatchRoomManager> MatchRoomManager;
  std::unique_ptr<::PVP1V1Manager> PVP1V1Manager;
  std::unique_ptr<::FriendManager> FriendManager;
  std::unique_ptr<::SignInManager> SignInManager;
  std::unique_ptr<::TeachingManager> TeachingManager;
  std::unique_ptr<::SdkManager> SdkManager;
  std::unique_ptr<::ChatManager> ChatManager;
  std::unique_ptr<::MonthCardManager> MonthCardManager;
  std::unique_ptr<::BusinessActivityManager> BusinessActivityManager;
  std::unique_ptr<::FirstAddGoldManager> FirstAddGoldManager;
  std::unique_ptr<::LittleMaryManager> LittleMaryManager;
  std::unique_ptr<::AddGoldRewardManager_A> AddGoldRewardManager_A;
  std::unique_ptr<::AddGoldRewardManager_B> AddGoldRewardManager_B;
  std::unique_ptr<::AddGoldRewardManager_C> AddGoldRewardManager_C;
  std::unique_ptr<::VersionControlManager> VersionControlManager;
  std::unique_ptr<::CostGoldRewardManager> CostGoldRewardManager;
  std::unique_ptr<::NewAccountCostGoldRewardManager> NewAccountCostGoldRewardManager;
  std::unique_ptr<::GrowthPlanManager> GrowthPlanManager;
  std::unique_ptr<::RankingManager> RankingManager;
  std::unique_ptr<::OnlineRewardManager> OnlineRewardManager;
  std::unique_ptr<::CharacterBonusGiftManager> CharacterBonusGiftManager;
  std::unique_ptr<::GuildBossManager> GuildBossManager;
  std::unique_ptr<::WorldBossManager> WorldBossManager;
  std::unique_ptr<::UnlimitedTowerManager> UnlimitedTowerManager;
  std::unique_ptr<::RuneManager> RuneManager;
  std::unique_ptr<::AddGoldRewardManager_Step> AddGoldRewardManager_Step;
  std::unique_ptr<::LuckyCatManager> LuckyCatManager;
  std::unique_ptr<::NewAccountLuckyCatManager> NewAccountLuckyCatManager;
  std::unique_ptr<::AIPVPManager> AIPVPManager;
  std::unique_ptr<::EquipManager> EquipManager;
  std::unique_ptr<::PetQuestManager> PetQuestManager;
  std::unique_ptr<::AccountBuffManager> AccountBuffManager;
  std::unique_ptr<::StarManager> StarManager;
  std::unique_ptr<::PetSendEnergyManager> PetSendEnergyManager;
  std::unique_ptr<::SignIn_MonthManager> SignIn_MonthManager;
  std::unique_ptr<::CarnivalManager> CarnivalManager;
  std::unique_ptr<::ExpeditionManager> ExpeditionManager;
  std::unique_ptr<::PetFateManager> PetFateManager;
  std::unique_ptr<::GemManager> GemManager;
  std::unique_ptr<::AddGoldRankManager> AddGoldRankManager;
  std::unique_ptr<::AddGoldContinueManager> AddGoldContinueManager;
  std::unique_ptr<::BackpackManager> BackpackManager;
  std::unique_ptr<::GuildActivityQuestManager> GuildActivityQuestManager;
  std::unique_ptr<::GuildActivitySkillManager> GuildActivitySkillManager;
  std::unique_ptr<Guild::GuildWarManager> GuildWarManager;
  std::unique_ptr<::AbyssManager> AbyssManager;
  std::unique_ptr<::FriendFightHelpManager> FriendFightHelpManager;
  std::unique_ptr<::FBManager> FBManager;
  std::unique_ptr<::ItemExchangeManager> ItemExchangeManager;
  std::unique_ptr<::AdModManager> AdModManager;
  std::unique_ptr<::SubscriptionManager> SubscriptionManager;

  // A new hero for the opening tutorial stage, from the build's tutorial
  // character row; each call makes another.
  std::shared_ptr<CharacterData> S1_0_CharacterData() const;
  // The battle-ready data of the account's first hero (the first key of its
  // hero map); null without an account copy or a hero.
  std::shared_ptr<CharacterData> FirstRoleCharacterData() const;
  // Fills the two test heroes from the editor's "TestPlayerData"; nothing
  // when it is absent or unreadable.
  void LoadTestPlayer();

  // Pre-login requests. A failed request answers with none.
  void LoginBulletin(std::function<void(std::optional<LoginBulletinData>)> inCallback);
  // Whether the saved server is on ("ServerIsOn" is "TRUE"), with the
  // answer's bulletin; (false, none) when the request failed.
  void ServerStatus(std::function<void(bool, const LoginBulletinData*)> inCallback);
  void GamePatchList(std::function<void(std::optional<::GamePatchList>)> inCallback);
  void GetDBList(std::function<void(const WWWError*, const DBInfoContainer*)> inCallback);
  void CheckAccountExist(const LoginInfo& inInfo, std::function<void(bool)> inCallback);

  // Signs in, or re-queries the signed-in account. An answer listing accounts
  // ("Accounts") goes to the callback and installs nothing; an account answer
  // is installed as the account copy and the callback gets (null, null). A
  // failure (or an answer that is no account) leaves the copy as it was and
  // the callback gets the error.
  void Login(LoginInfo inInfo, std::function<void(const WWWError*, const AccountInfoList*)> inCallback);
  void RemoveSession(std::function<void(const WWWError*)> inCallback);

  // Reports and records; their answers are not waited for.
  // The callback, when given, runs once the answer (or the failure) is in.
  void LoginProcessRecord(LoginStep inStep, std::function<void()> inCallback = {});
  void GetCNQbid();
  void SendDeviceInfo();
  // Posts the play time since the last report; nothing while no application
  // object exists.
  void SendDataAnalysis();

  // Account changes the server confirms.
  // Each id goes with the credential of its sign-in (the Google id token,
  // the games service's credential, the social network's access token),
  // which the server checks it by.
  void BindGoogleID(const std::string& inID, const std::optional<std::string>& inToken,
                    std::function<void(const WWWError*)> inCallback);
  void BindAppleID(const std::string& inID, std::function<void(bool)> inCallback);
  // One account in the answer replaces the copy's header; several are only
  // handed on.
  void BindFBID(const std::string& inID, const std::string& inName, const std::optional<std::string>& inToken,
                std::function<void(const WWWError*, const AccountInfoList*)> inCallback);
  // The callback runs in every case, with the error or null.
  void SetHeadPic(const std::string& inID, std::function<void(const WWWError*)> inCallback);
  void SetHeadFrame(const std::string& inID, std::function<void(const WWWError*)> inCallback);
  // The callback gets the new name, or the error and no name.
  void SetName(const std::string& inName, std::function<void(const WWWError*, const std::string*)> inCallback);
  void GetPlayerCard(const std::string& inCardID, const std::vector<std::string>* inRoleIDs,
                     std::function<void(const WWWError*, const PlayerCard*)> inCallback,
                     const std::string* inDBID = nullptr);
  // The answer's header goes to the callback; the copy is not changed here.
  void SetLeader(const std::string& inRoleID, std::function<void(const WWWError*, const AccountInfo*)> inCallback);
  // (false, the error's message) or (true, "").
  void LockSelfAccount(std::function<void(bool, const std::string&)> inCallback);

  // GM commands. GMAddGold calls back only when the command did not take.
  void GMAddGold(int inAmount, std::function<void(const WWWError*)> inCallback);
  void GMAddMoney(int inAmount);
  void GMSetEnergy(int inValue);

  // Local changes after other features' answers, with the quest progress
  // each reports. Coins and diamonds stay within 0 and MaxCurrency.
  void AddMoney(int inAmount);
  void AddGold(int inAmount);
  void AddEnergy(int inAmount);
  void AddExp(int inAmount, std::string_view inVersionInfo);
  // The record becomes the copy's header, keeping the old social ids when it
  // brings none.
  void ReplaceAccountInfo(AccountInfo inInfo);

  // The handler, run only while this root lives: an answer that arrives
  // after the root (and the managers it owns) is gone is dropped. Every
  // manager's requests go through it.
  RequestCallback WhileAlive(RequestCallback inHandler) const;

  static std::string_view LoginStepName(LoginStep inStep);
  // The step's number, or -1 for a text that names no step.
  static int GetGetStepIndex(std::string_view inStepName);

 private:
  // The login answer's install steps, in order.
  void InstallAccount(const boost::json::object& inReply, ::AccountData inData);
  void ProcessItems();
  // The installed account's id; empty before a login.
  std::string AID() const;

  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};
