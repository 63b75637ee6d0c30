/*
 * Builds the object graph of one signed-in account and holds the account helpers that need no
 * server request of their own. The constructor makes the request layer first and then the feature
 * managers, each tied to this root except the version control manager, which only gets a way to
 * read the account copy. InstallAppServices connects the application's hooks to whichever root is
 * current when a hook is called. The rest keeps login secrets in the preferences, builds the
 * tutorial, first and test heroes, and answers small lookups on patch lists and account locks.
 */
#include "startup/AccountManager.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/AbyssManager.h"
#include "events/ActivityManager.h"
#include "events/AddGoldContinueManager.h"
#include "events/AddGoldRankManager.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/BusinessActivityManager.h"
#include "events/CarnivalManager.h"
#include "events/CharacterBonusGiftManager.h"
#include "events/CostGoldRewardManager.h"
#include "events/ExpeditionManager.h"
#include "events/FirstAddGoldManager.h"
#include "events/GrowthPlanManager.h"
#include "events/LittleMaryManager.h"
#include "events/LuckyCatManager.h"
#include "events/MonthCardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/NewAccountLuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/PetSendEnergyManager.h"
#include "events/SerialNumberManager.h"
#include "events/SignInManager.h"
#include "events/SignIn_MonthManager.h"
#include "events/SubscriptionManager.h"
#include "events/UnlimitedTowerManager.h"
#include "events/WorldBossManager.h"
#include "foundation/core/JsonSerializer.h"
#include "gm/GmManager.h"
#include "gm/model/TestPlayerData.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildActivitySkillManager.h"
#include "guild/GuildBossManager.h"
#include "guild/GuildManager.h"
#include "guild/GuildQuestManager.h"
#include "guild/GuildWarManager.h"
#include "net/WWWManager.h"
#include "hero/RoleManager.h"
#include "hero/SkillManager.h"
#include "hero/StarManager.h"
#include "hero/model/CharacterData.h"
#include "items/BackpackManager.h"
#include "items/EquipManager.h"
#include "items/EquipmentManager.h"
#include "items/GemManager.h"
#include "items/ItemExchangeManager.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "online/AIPVPManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "online/RankingManager.h"
#include "pets/AccountBuffManager.h"
#include "pets/PetFateManager.h"
#include "pets/PetManager.h"
#include "pets/PetQuestManager.h"
#include "quests/QuestManager.h"
#include "quests/TeachingManager.h"
#include "sdk/AdModManager.h"
#include "sdk/FBManager.h"
#include "sdk/SdkKeyManager.h"
#include "sdk/SdkManager.h"
#include "social/ChatManager.h"
#include "social/FriendFightHelpManager.h"
#include "social/FriendManager.h"
#include "social/MailManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreManager.h"
#include "store/StoreManager.h"

#include <filesystem>

namespace {

// The application object's root, when there is an application object.
AccountManager* CurrentRoot() {
  // Checked first, so Instance() is not reached while there is no application object. The result
  // is borrowed and can be null; look it up again for each use instead of keeping it, since
  // signing in again replaces the root.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountManager.get();
}

// Adds behind what the target already holds, keeping order and duplicates: "101", "", "102" adds
// "101" and "102".
void AppendNonEmpty(std::vector<std::string>& target, const std::vector<std::string>& ids) {
  for (const std::string& id : ids)
    if (!id.empty()) target.push_back(id);
}

// One test hero from its entry's fields; ids are whole numbers in the entry.
std::shared_ptr<CharacterData> MakeTestHero(const TestPlayerDataEditor::Hero& inHero) {
  auto hero = std::make_shared<CharacterData>();
  hero->Init(std::to_string(inHero.StaticID));
  if (!inHero.ModelName.empty()) hero->SetModelName(inHero.ModelName);
  // Both skill lists are emptied before filling, so the hero has exactly the entry's skills,
  // whatever Init put there.
  hero->NormalSkillList().clear();
  for (int id : inHero.NormalSkills) hero->NormalSkillList().push_back(std::to_string(id));
  hero->SkillHotKeyList().clear();
  for (int id : inHero.HotKeySkills) hero->SkillHotKeyList().push_back(std::to_string(id));
  // The number is converted as it is, with no look into the skill table: 0 becomes the text "0",
  // not an empty id.
  hero->ChargeSkillID = std::to_string(inHero.ChargeSkillID);
  hero->ChangeSkillID = std::to_string(inHero.ChangeSkillID);
  return hero;
}

}  // namespace

// The request layer is made in the initializer list, so it exists before any manager's constructor
// receives this root. The root is still being built at that point: managers made further down are
// null, and so is AccountData. A manager's constructor may keep the root pointer but must not rely
// on those members yet.
AccountManager::AccountManager() : HttpManager(std::make_unique<::HttpManager>()) {
  // Read once per root: a client set later reaches only the roots made after it.
  HttpManager->HttpClient = DefaultHttpClient;
  // The leading :: is needed here and below, because inside this class the bare name means the
  // member pointer, not the manager's class.
  RoleManager = std::make_unique<::RoleManager>(this);
  SkillManager = std::make_unique<::SkillManager>(this);
  ItemManager = std::make_unique<::ItemManager>(this);
  StageManager = std::make_unique<::StageManager>(this);
  // SetManager holds Game::EquipmentManager; the EquipManager member made further down is a
  // different class.
  SetManager = std::make_unique<Game::EquipmentManager>(this);
  GuildManager = std::make_unique<Guild::GuildManager>(this);
  GuildQuestManager = std::make_unique<::GuildQuestManager>(this);
  PetManager = std::make_unique<::PetManager>(this);
  StoreManager = std::make_unique<::StoreManager>(this);
  CustomStoreManager = std::make_unique<::CustomStoreManager>(this);
  SerialNumberManager = std::make_unique<::SerialNumberManager>(this);
  MailManager = std::make_unique<::MailManager>(this);
  QuestManager = std::make_unique<::QuestManager>(this);
  GmManager = std::make_unique<::GmManager>(this);
  ActivityManager = std::make_unique<::ActivityManager>(this);
  MatchRoomManager = std::make_unique<::MatchRoomManager>(this);
  PVP1V1Manager = std::make_unique<::PVP1V1Manager>(this);
  FriendManager = std::make_unique<::FriendManager>(this);
  SignInManager = std::make_unique<::SignInManager>(this);
  TeachingManager = std::make_unique<::TeachingManager>(this);
  SdkManager = std::make_unique<::SdkManager>(this);
  ChatManager = std::make_unique<::ChatManager>(this);
  MonthCardManager = std::make_unique<::MonthCardManager>(this);
  BusinessActivityManager = std::make_unique<::BusinessActivityManager>(this);
  FirstAddGoldManager = std::make_unique<::FirstAddGoldManager>(this);
  LittleMaryManager = std::make_unique<::LittleMaryManager>(this);
  AddGoldRewardManager_A = std::make_unique<::AddGoldRewardManager_A>(this);
  AddGoldRewardManager_B = std::make_unique<::AddGoldRewardManager_B>(this);
  AddGoldRewardManager_C = std::make_unique<::AddGoldRewardManager_C>(this);
  // The account copy is null before the first login and replaced by later ones, so the manager
  // gets a function that finds the text on each call. Null means no account yet. The returned
  // pointer lies inside the current copy and must not be kept across a login.
  VersionControlManager = std::make_unique<::VersionControlManager>(
      [this]() -> const std::string* { return AccountData ? &AccountData->VersionControlInfo : nullptr; });
  CostGoldRewardManager = std::make_unique<::CostGoldRewardManager>(this);
  NewAccountCostGoldRewardManager = std::make_unique<::NewAccountCostGoldRewardManager>(this);
  GrowthPlanManager = std::make_unique<::GrowthPlanManager>(this);
  RankingManager = std::make_unique<::RankingManager>(this);
  OnlineRewardManager = std::make_unique<::OnlineRewardManager>(this);
  CharacterBonusGiftManager = std::make_unique<::CharacterBonusGiftManager>(this);
  GuildBossManager = std::make_unique<::GuildBossManager>(this);
  WorldBossManager = std::make_unique<::WorldBossManager>(this);
  UnlimitedTowerManager = std::make_unique<::UnlimitedTowerManager>(this);
  RuneManager = std::make_unique<::RuneManager>(this);
  AddGoldRewardManager_Step = std::make_unique<::AddGoldRewardManager_Step>(this);
  LuckyCatManager = std::make_unique<::LuckyCatManager>(this);
  NewAccountLuckyCatManager = std::make_unique<::NewAccountLuckyCatManager>(this);
  AIPVPManager = std::make_unique<::AIPVPManager>(this);
  EquipManager = std::make_unique<::EquipManager>(this);
  PetQuestManager = std::make_unique<::PetQuestManager>(this);
  AccountBuffManager = std::make_unique<::AccountBuffManager>(this);
  StarManager = std::make_unique<::StarManager>(this);
  PetSendEnergyManager = std::make_unique<::PetSendEnergyManager>(this);
  SignIn_MonthManager = std::make_unique<::SignIn_MonthManager>(this);
  CarnivalManager = std::make_unique<::CarnivalManager>(this);
  ExpeditionManager = std::make_unique<::ExpeditionManager>(this);
  PetFateManager = std::make_unique<::PetFateManager>(this);
  GemManager = std::make_unique<::GemManager>(this);
  AddGoldRankManager = std::make_unique<::AddGoldRankManager>(this);
  AddGoldContinueManager = std::make_unique<::AddGoldContinueManager>(this);
  BackpackManager = std::make_unique<::BackpackManager>(this);
  GuildActivityQuestManager = std::make_unique<::GuildActivityQuestManager>(this);
  GuildActivitySkillManager = std::make_unique<::GuildActivitySkillManager>(this);
  GuildWarManager = std::make_unique<Guild::GuildWarManager>(this);
  AbyssManager = std::make_unique<::AbyssManager>(this);
  FriendFightHelpManager = std::make_unique<::FriendFightHelpManager>(this);
  FBManager = std::make_unique<::FBManager>(this);
  ItemExchangeManager = std::make_unique<::ItemExchangeManager>(this);
  AdModManager = std::make_unique<::AdModManager>(this);
  SubscriptionManager = std::make_unique<::SubscriptionManager>(this);
}

// Defined here because the header only forward-declares the managers, and unique_ptr needs their
// full types to delete them. Members go in reverse order of declaration: m_Alive first, then the
// managers, and the account copy and request layer after them. Moving those declarations in the
// header changes what a manager's destructor can still reach.
AccountManager::~AccountManager() = default;

std::string AccountManager::AccountFileName() {
  return (engine::Application::persistentDataPath() / SaveFileName).string();
}

bool AccountManager::IsAccountFileExit() {
  // The error_code form reports a failed check as "no file" instead of throwing. A folder of that
  // name also counts as no file.
  std::error_code ec;
  return std::filesystem::is_regular_file(AccountFileName(), ec);
}

namespace {

// Server "1" and account "acc-1" give "LoginSecret_1_acc-1". The server id keeps equal account ids
// on two servers apart. Secrets already stored are found only by this exact format, so changing it
// loses them.
std::string LoginSecretPrefKey(std::string_view inDBID, std::string_view inAID) {
  std::string key = "LoginSecret_";
  key.append(inDBID).append("_").append(inAID);
  return key;
}

}  // namespace

// An empty account id is turned away before the lookup, and an empty stored text counts as no
// secret, so a returned value is never empty.
std::optional<std::string> AccountManager::SavedLoginSecret(std::string_view inDBID, std::string_view inAID) {
  if (inAID.empty()) return std::nullopt;
  std::string secret = engine::PlayerPrefs::GetString(LoginSecretPrefKey(inDBID, inAID));
  if (secret.empty()) return std::nullopt;
  // Masked before it is handed out, so the caller cannot log it ahead of the mask.
  WWWManager::MaskEverywhere(secret);
  return secret;
}

void AccountManager::SaveLoginSecret(std::string_view inDBID, std::string_view inAID, const std::string& inSecret) {
  // An empty secret is ignored rather than stored, so a login answer that brings none does not
  // wipe the one kept earlier.
  if (inAID.empty() || inSecret.empty()) return;
  // Masking comes before storing, so that a log line written while storing is already covered.
  WWWManager::MaskEverywhere(inSecret);
  engine::PlayerPrefs::SetString(LoginSecretPrefKey(inDBID, inAID), inSecret);
  if (!engine::PlayerPrefs::Save())
    engine::Log::Error("[AccountManager] the login secret is not written yet; it is tried again at the frame's end");
}

void AccountManager::InstallAppServices() {
  auto& account = AppServices::Current().AccountManager;
  // The hooks find the root when they are called, not when they are installed, so one installation
  // serves every later sign-in. Because each is set only if empty, calling this again changes
  // nothing, and a hook a test put in beforehand stays.
  if (!account.GamePatchList) {
    account.GamePatchList = [](std::function<void(std::optional<::GamePatchList>)> inCallback) {
      if (AccountManager* root = CurrentRoot()) return root->GamePatchList(std::move(inCallback));
      // Without a root the caller is still answered, at once and with none, so nobody is left
      // waiting. With a root, the line above has already returned and passed the callback on.
      if (inCallback) inCallback(std::nullopt);
    };
  }
  if (!account.LoginBulletin) {
    account.LoginBulletin = [](std::function<void(std::optional<LoginBulletinData>)> inCallback) {
      if (AccountManager* root = CurrentRoot()) return root->LoginBulletin(std::move(inCallback));
      if (inCallback) inCallback(std::nullopt);
    };
  }
  if (!account.S1_0_CharacterData) {
    account.S1_0_CharacterData = []() -> std::shared_ptr<CharacterData> {
      AccountManager* root = CurrentRoot();
      return root ? root->S1_0_CharacterData() : nullptr;
    };
  }
  if (!account.FirstRoleCharacterData) {
    account.FirstRoleCharacterData = []() -> std::shared_ptr<CharacterData> {
      AccountManager* root = CurrentRoot();
      return root ? root->FirstRoleCharacterData() : nullptr;
    };
  }
  if (!account.TestCharacterData) {
    // 1 picks the first test hero and any other number the second. Both are null until
    // LoadTestPlayer has filled them.
    account.TestCharacterData = [](int which) -> std::shared_ptr<CharacterData> {
      AccountManager* root = CurrentRoot();
      if (!root) return nullptr;
      return which == 1 ? root->TestCharacterData1 : root->TestCharacterData2;
    };
  }
  // This check and the next read only the hero passed in, so they work without a root.
  if (!account.HasStaticID)
    account.HasStaticID = [](const CharacterData& inHero) { return !inHero.StaticID.empty(); };
  if (!account.HasModelName)
    account.HasModelName = [](const CharacterData& inHero) { return !inHero.ModelName().empty(); };
  if (!account.LoadTestPlayer) {
    account.LoadTestPlayer = [] {
      if (AccountManager* root = CurrentRoot()) root->LoadTestPlayer();
    };
  }
}

std::shared_ptr<CharacterData> AccountManager::S1_0_CharacterData() const {
  auto hero = std::make_shared<CharacterData>();
  hero->Init(MiscSetting::Instance().S1_0_CharacterID);
  const CharacterStaticData* row = hero->CharacterStaticData();
  if (!row) {
    // A missing row is logged but still gives a hero, not null: it has only what Init set, with no
    // skills added here.
    engine::Log::Errorf("[AccountManager] the tutorial hero's character row '{}' is missing",
                        MiscSetting::Instance().S1_0_CharacterID);
    return hero;
  }
  // Blank ids in the row are skipped, so no empty skill id is added to the hero.
  AppendNonEmpty(hero->NormalSkillList(), row->NormalSkillList());
  AppendNonEmpty(hero->SkillHotKeyList(), row->SkillList());
  // The first skill of a genre is the skill whose id is the genre; a genre
  // the skill table lacks leaves the hero without that skill.
  hero->ChargeSkillID = row->GetChargeSkill() ? row->DashSkill : std::string();
  // The lookup only tells whether the skill exists; the id itself comes from the row. With
  // ChangeSkill "205", the hero gets "205" if the lookup finds a skill and an empty id if not.
  hero->ChangeSkillID = row->GetChangeSkill() ? row->ChangeSkill : std::string();
  if (hero->ChargeSkillID.empty() || hero->ChangeSkillID.empty())
    engine::Log::Warningf("[AccountManager] the tutorial hero '{}' lacks its dash or change skill", row->ID);
  return hero;
}

std::shared_ptr<CharacterData> AccountManager::FirstRoleCharacterData() const {
  // Both cases are normal: no login answer yet, or an account without heroes. The second check
  // also protects begin() below, which must not be dereferenced on an empty map.
  if (!AccountData || AccountData->RoleMap.empty()) return nullptr;
  return AccountData->RoleMap.begin()->second.CreateCharacterData(*AccountData);
}

void AccountManager::LoadTestPlayer() {
  const TestPlayerData& data = TestPlayerData::Instance();
  // No asset (or an unreadable one) reads as an empty record: no test heroes.
  if (data.JsonData.empty()) return;
  JsonResult<TestPlayerDataListEditor> list =
      JsonSerializer::s_JsonSerializer.DeserializeFromString<TestPlayerDataListEditor>(data.JsonData);
  if (!list) {
    engine::Log::Errorf("[AccountManager] TestPlayerData: {}", list.error().ToString());
    return;
  }
  // The asset can hold several players; CurrentKey names the one to use.
  auto entry = list->PlayerList.find(data.CurrentKey);
  if (entry == list->PlayerList.end()) {
    engine::Log::Errorf("[AccountManager] TestPlayerData has no entry '{}'", data.CurrentKey);
    return;
  }
  // Reached only after every check has passed, so a failed load leaves both heroes as they were,
  // and a good one replaces both.
  TestCharacterData1 = MakeTestHero(entry->second.FirstHero());
  TestCharacterData2 = MakeTestHero(entry->second.SecondHero());
}

// Versions are compared as plain text, so "1.2" does not match "1.2.0". The pointer lies inside
// List and is valid only while the list lives and is not changed.
const GamePatchInfo* GamePatchList::GetVersionData(std::string_view inVersion) const {
  for (const GamePatchInfo& info : List)
    if (info.Version == inVersion) return &info;
  return nullptr;
}

std::string_view LockAccountInfo::ErrorID() const {
  // The match is exact: "SelfLock" gives the removed-account id, while any other reason, an empty
  // one included, gives the lock id. Both are constants, so the returned view may be kept after
  // this record is gone.
  return Reason == SelfLockReason ? AccountManager::RemoveAccountError : AccountManager::LockAccountError;
}
