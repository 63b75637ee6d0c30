/*
 * Decides which reminder dots and side buttons of the lobby are lit. RefreshRemind drives it: a
 * first pass uses data already held, apart from a company product query when none is held, and a
 * second, limited in time, asks the managers for fresh data. Answers arrive later through
 * callbacks, which test the screen reference and in several cases look the managers up again.
 * Quest and pet state is therefore drawn twice, once from what is held and once when the query
 * ends.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityData.h"
#include "events/screens/activities/ExtraDropCountUI.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CustomColor.h"
#include "guild/GuildBossManager.h"
#include "guild/GuildManager.h"
#include "guild/model/GuildReplies.h"
#include "items/EquipmentManager.h"
#include "lobby/main/LobbyMainLookups.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/WWWError.h"
#include "pets/PetQuestManager.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestData.h"
#include "quests/model/QuestStaticData.h"
#include "social/FriendManager.h"
#include "social/MailManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreManager.h"
#include "store/screens/CustomStoreUIControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using lobby_main::IsGameReady;
using lobby_main::IsVersionActive;
using lobby_main::Root;

// Skills and runes only count once the player has reached the stage that
// opens them; heroes and equipment always do. All four tests run, in this
// order, whatever the first answers: the tests tidy the inventory on the way.
bool IsAnyHeroImprovable() {
  ::AccountManager* root = Root();
  const ::AccountData* data = root ? root->AccountData.get() : nullptr;
  Game::EquipmentManager* equipment = root ? root->SetManager.get() : nullptr;
  if (!data || !equipment) return false;
  // Kept in four variables because chaining the calls with || would stop at the first true one and
  // skip the tidying done by the rest.
  const bool role = equipment->IsAnyItemCanEquipOrUpgrade("Role", true);
  const bool skill = equipment->IsAnyItemCanEquipOrUpgrade("Skill", false);
  const bool equip = equipment->IsAnyItemCanEquipOrUpgrade("Equip", false);
  const bool rune = equipment->IsAnyItemCanEquipOrUpgrade("Rune", false);
  return role || equip || (skill && data->CheckScenePass(PublicVariableStaticData::SkillUnlockStage())) ||
         (rune && data->CheckScenePass(PublicVariableStaticData::RuneUnlockStage()));
}

// A quest without a table row is of no type, so a true answer also promises that its row can be
// read.
bool IsQuestOfType(const QuestData& inQuest, QuestStaticData::MainQuestType inType) {
  const QuestStaticData* row = inQuest.QuestStaticData();
  return row && row->MainType == static_cast<int32_t>(inType);
}

}  // namespace

// Can be started often: the held data is drawn on every run, while the queries go out at most once
// per kRefreshInterval. The screen is tested again after each wait, because it may have closed in
// between.
engine::Task LobbyMainUIControl::RefreshRemind() {
  // The task may run on the tool bar and outlive the screen.
  const engine::Ref<LobbyMainUIControl> self(this);
  co_yield engine::WaitUntil([] { return IsGameReady(); });
  if (!self) co_return;
  if (Remind_Character) EngineHelper::SetActivity(Remind_Character.get(), IsAnyHeroImprovable());
  RefreshRemind_Quest();
  RefreshRemind_Store();
  RefreshPet();
  RefreshRemind_CompanyProduct();
  RefreshRemind_CustomStore();

  if (m_NextRefreshTime > engine::Time::time()) co_return;
  // Set before the waits below, so a second task started meanwhile stops here and does not send
  // the same queries again.
  m_NextRefreshTime = engine::Time::time() + kRefreshInterval;

  co_yield engine::WaitUntil([] { return IsGameReady(); });
  co_yield engine::WaitUntil([] { return LobbyToolBar::Instance() != nullptr; });
  if (!self) co_return;
  engine::Log::Info("[LobbyMainUIControl] RefreshRemind: asking for guild, friends, mail, drop bonus, quests, pet dispatch");
  RefreshRemind_Guild();
  RefreshRemind_Friend();
  RefreshRemind_Mail();
  RefreshRemind_ExtraDropCount();

  ::AccountManager* root = Root();
  if (root && root->QuestManager) {
    // Runs whatever the outcome, so the event sweep always follows.
    root->QuestManager->QueryAllQuest([self] {
      if (!self) return;
      self->RefreshRemind_Quest();
      self->RefreshRemind_BusinessActivity();
    });
  }
  if (root && root->PetQuestManager) {
    root->PetQuestManager->QueryQuest([self](std::shared_ptr<::PetQuest>) {
      if (self) self->RefreshPet();
    });
  }
}

// Lights the quest dots and fills the story line from the quest list as it is held now; it sends
// nothing itself. Both dots are switched off first and come back on only for a finished quest
// whose reward is still waiting.
void LobbyMainUIControl::RefreshRemind_Quest() {
  EngineHelper::SetActivity(Remind_Quest.get(), false);
  EngineHelper::SetActivity(Remind_Drama.get(), false);
  const ::AccountManager* root = Root();
  // An empty list stands in when the manager is missing, so the code below needs no second path.
  static const std::vector<QuestData> kNone;
  const std::vector<QuestData>& quests = root && root->QuestManager ? root->QuestManager->Quests : kNone;

  std::vector<const QuestData*> story;
  // These pointers reach into the manager's own list, which is fine as long as the list is not
  // changed before the method ends. The type test also makes sure that the rows read by the sort
  // exist.
  for (const QuestData& quest : quests)
    if (IsQuestOfType(quest, QuestStaticData::MainQuestType::Drama)) story.push_back(&quest);
  if (story.empty()) {
    EngineHelper::SetActivity(QuestDramaObject.get(), false);
  } else {
    // Highest SortValue first, and the front one is displayed. Quests with equal values keep their
    // list order, so the line does not jump between them.
    std::stable_sort(story.begin(), story.end(), [](const QuestData* a, const QuestData* b) {
      return a->QuestStaticData()->SortValue > b->QuestStaticData()->SortValue;
    });
    EngineHelper::SetActivity(QuestDramaObject.get(), true);
    const QuestData& current = *story.front();
    const bool complete = current.IsComplated();
    std::string text = TextSource::Get(current.QuestStaticData()->Info);
    if (complete) text += TextSource::Get("UI_Quest_LobbyComplate");
    if (engine::Text* line = QuestDramaText.get()) {
      const CustomColor* colors = QuestDramaObject ? QuestDramaObject->GetComponent<CustomColor>() : nullptr;
      const std::size_t index = complete ? 1 : 0;
      // Entry 0 colours a running quest and entry 1 a finished one; with too short a list the text
      // keeps its colour.
      if (colors && index < colors->ColorList.size()) line->color = colors->ColorList[index];
      line->text = text;
    }
  }

  // Carnival quests have their own window and dots.
  for (const QuestData& quest : quests) {
    if (IsQuestOfType(quest, QuestStaticData::MainQuestType::Carnival)) continue;
    // One match is enough for both dots. A quest without a table row passes the carnival test
    // above and so can light them as well.
    if (quest.IsComplated() && !quest.Rewarded) {
      EngineHelper::SetActivity(Remind_Quest.get(), true);
      EngineHelper::SetActivity(Remind_Drama.get(), true);
      break;
    }
  }
}

// Lights the dot if one of four summons is free. Without account data the answer is no, and
// without the dot object the flag keeps its last value.
void LobbyMainUIControl::RefreshRemind_Store() {
  if (!Remind_Store) return;
  const ::AccountManager* root = Root();
  const ::StoreManager* store = root && root->AccountData ? root->StoreManager.get() : nullptr;
  IsShowStoreRemind = store && (store->AnyFreeNormalSummon() || store->AnyFreeFriendSummon() ||
                                store->AnyFreeLimitSummon1() || store->AnyFreeLimitSummon2());
  EngineHelper::SetActivity(Remind_Store.get(), IsShowStoreRemind);
}

// Hides the dot until the answer comes, then lights it if at least one mail has not been received.
void LobbyMainUIControl::RefreshRemind_Mail() {
  EngineHelper::SetActivity(Remind_Mail.get(), false);
  ::AccountManager* root = Root();
  if (!root || !root->MailManager) return;
  // Also after a failure: the dot follows the list the manager still holds.
  root->MailManager->QueryAllMail([self = engine::Ref<LobbyMainUIControl>(this)] {
    const ::AccountManager* now = Root();
    if (!self || !now || !now->MailManager) return;
    const std::vector<MailData>& mails = now->MailManager->Mails;
    const bool unread = std::any_of(mails.begin(), mails.end(), [](const MailData& mail) { return !mail.Received; });
    EngineHelper::SetActivity(self->Remind_Mail.get(), unread);
  });
}

// Lights the dot for waiting friend requests. It is redrawn even after a failed query, provided
// friend data is held; the chat line is rebuilt only after a success.
void LobbyMainUIControl::RefreshRemind_Friend() {
  ::AccountManager* root = Root();
  if (!root || !root->AccountData || !root->FriendManager) return;
  EngineHelper::SetActivity(Remind_Friend.get(), false);
  root->FriendManager->QueryGameFriends([self = engine::Ref<LobbyMainUIControl>(this)](bool inSuccess) {
    const ::AccountManager* now = Root();
    if (!self || !now || !now->FriendManager || !now->FriendManager->GameFriendData) return;
    EngineHelper::SetActivity(self->Remind_Friend.get(), !now->FriendManager->GameFriendData->AskList.empty());
    if (!inSuccess) return;
    // The friends' answer may change who is blocked: the chat line is
    // rebuilt on the live screen.
    LobbyMainUIControl* live = Instance();
    if (!live) return;
    // Cleared first because ProcessMarqueeMessage leaves the old text standing when it finds
    // nothing to show, for example when the last speaker has just been blocked.
    if (live->MarqueeUIBottom) live->MarqueeUIBottom->ClearMessage();
    live->ProcessMarqueeMessage();
  });
}

// Asks for the members first and the join requests second, then lights the dot for a missing
// check-in, a waiting request or a guild boss that can be played. A player without a guild, or an
// answer without data, leaves the dot as it was.
void LobbyMainUIControl::RefreshRemind_Guild() {
  ::AccountManager* root = Root();
  if (!root || !root->AccountData || !root->AccountData->Info || root->AccountData->Info->Guild.empty()) return;
  if (!root->GuildManager) return;
  root->GuildManager->QueryAllMember(
      [self = engine::Ref<LobbyMainUIControl>(this)](const WWWError*, const Guild::GuildMembersResult* inMembers) {
        ::AccountManager* now = Root();
        if (!self || !inMembers || !now || !now->GuildManager) return;
        // The answer may say the player has left the guild meanwhile.
        if (!now->AccountData || !now->AccountData->Info || now->AccountData->Info->Guild.empty()) return;
        // Copied out as a plain value, because the member result is only a pointer given to this
        // callback and the second answer comes later.
        const bool notCheckedIn = !inMembers->CheckinResult.CheckinData.Checkined;
        now->GuildManager->QueryGuildJoinRequests(
            [self, notCheckedIn](const WWWError*, const ::AccountInfoList* inRequests) {
              if (!self || !inRequests) return;
              bool show = notCheckedIn || !inRequests->Accounts.empty();
              // The boss is asked about only when the two other reasons fail, since one reason
              // already settles the dot.
              if (!show) {
                ::AccountManager* later = Root();
                show = later && later->GuildBossManager && later->GuildBossManager->IsCanPlayAnyGuildBoss();
              }
              EngineHelper::SetActivity(self->Remind_Guild.get(), show);
            });
      });
}

void LobbyMainUIControl::RefreshRemind_ExtraDropCount() { ::ExtraDropCountUI::RefreshLine(ExtraDropCountUI.get()); }

// Hides the button, then shows it with the product's name from held data. Only when none is held
// does it ask the server, so repeated refreshes do not query again once the manager has the data.
// After an error the button stays hidden.
void LobbyMainUIControl::RefreshRemind_CompanyProduct() {
  EngineHelper::SetActivity(CompanyProductButton.get(), false);
  ::AccountManager* root = Root();
  if (!root || !root->ActivityManager) return;
  if (const ::CompanyProductData* held = root->ActivityManager->CompanyProductData.get()) {
    EngineHelper::SetActivity(CompanyProductButton.get(), true);
    EngineHelper::SetTextValue(CompanyProductName.get(), held->ProductName);
    return;
  }
  root->ActivityManager->QueryCompany(
      [self = engine::Ref<LobbyMainUIControl>(this)](const WWWError* inError, const ::CompanyProductData* inData) {
        if (!self || inError || !inData) return;
        EngineHelper::SetActivity(self->CompanyProductButton.get(), true);
        EngineHelper::SetTextValue(self->CompanyProductName.get(), inData->ProductName);
      });
}

// Sets just the flag and touches no dot itself. It is true when the store's version is active and
// the stored day differs from today's day of the year; a player with no stored day gets -1, which
// matches no day.
void LobbyMainUIControl::RefreshRemind_CustomStore() {
  IsShowCustomStore_Remind =
      IsVersionActive(VersionControlManager::CustomStore) &&
      engine::PlayerPrefs::GetInt(CustomStoreUIControl::OpenUIDate, -1) != TimeHelper::NowTime().DayOfYear();
}
