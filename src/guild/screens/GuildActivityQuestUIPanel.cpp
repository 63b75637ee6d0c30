/*
 * Runs the guild activity quest screen: a list of quest slots, the details and actions of the
 * selected slot, and a ranking within the guild or across guilds. Data comes from the quest
 * manager through callbacks; SetData asks for the guild's record, then the member's, and rebuilds
 * the slot list from both. That list and _SlotKinds run in parallel, and _Selected indexes both.
 * Actions send a request and reload on its reply. Callbacks test their Ref to the panel before
 * using it, since the panel may be gone by then.
 */
#include "guild/screens/GuildActivityQuestUIPanel.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "fmt/format.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildManager.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "guild/screens/GuildPanelAccess.h"
#include "hero/model/HeadPicStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "online/MatchRoomManager.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/rankings/RankItemUI.h"
#include "pets/screens/PetRewardUIControl.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <chrono>

namespace {

using guild_panels::Root;

::GuildActivityQuestManager* Quests() {
  ::AccountManager* root = Root();
  // Null before the account root exists, so callers must test the result each time, also inside
  // callbacks.
  return root ? root->GuildActivityQuestManager.get() : nullptr;
}

const ActivityGroupSettingContainer* ActivitySettings() {
  ::AccountManager* root = Root();
  return root && root->ActivityManager ? root->ActivityManager->ActivityGroupSettingContainer.get() : nullptr;
}

// Missing settings count as not running, which makes OnEnable close the panel.
bool ActivityRunning() {
  const ActivityGroupSettingContainer* settings = ActivitySettings();
  return settings && settings->CheckActivity(ActivityStaticData::GuildQuestActivityStaticData.get());
}

void Message(std::string_view inText) { MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), inText); }

// A slot without quest data has no progress yet and counts as 0.
int32_t Progress(const GuildActivityQuestData& inSlot) { return inSlot.QuestData ? inSlot.QuestData->Value : 0; }

// A value of 3 with target 4 shows "3/4" and fills 0.75. A target of 0 gives an empty bar instead
// of a division by zero; a value above the target isn't capped here.
void ShowProgress(engine::Text* inText, engine::Image* inFill, int32_t inValue, int32_t inTarget) {
  EngineHelper::SetTextValue(inText, std::to_string(inValue) + "/" + std::to_string(inTarget));
  if (inFill) inFill->fillAmount = inTarget == 0 ? 0.0f : static_cast<float>(inValue) / static_cast<float>(inTarget);
}

// Writes the result into the slot it is given, so the caller decides whether the manager's record
// or a row's copy changes. Without quest data or an account the old value stays.
void RecomputeProgress(GuildActivityQuestData& ioSlot) {
  ::AccountManager* root = Root();
  if (!ioSlot.QuestData || !root || !root->AccountData) return;
  // Points into the match manager's ranking without copying it, for this call only; null tells the
  // quest code there is no ranking to use.
  const std::vector<KingRankData>* kings =
      root->MatchRoomManager ? &root->MatchRoomManager->WorldKingRankDatas.RankList : nullptr;
  ioSlot.QuestData->Value = QuestManager::ProcessNonSaveQuestData(*ioSlot.QuestData, *root->AccountData, kings,
                                                                   root->AccountData->VersionControlInfo);
}

// Answers false while the account, guild or profile is missing, so the right of a leader is never
// assumed.
bool IsOwnLeaders() {
  ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Guild && root->AccountData->Info &&
         root->AccountData->Guild->IsLeaders(root->AccountData->Info->_id);
}

}  // namespace

// Value2 wins when it is set: Value 5 with Value2 30 gives 30, and Value 5 with Value2 0 gives 5.
// List rows and the detail view both use this, which keeps their progress bars in agreement.
int32_t GuildActivityQuestUIPanel::Target(const QuestStaticData& inQuest) {
  return inQuest.Value2 > 0 ? inQuest.Value2 : inQuest.Value;
}

// Days, hours, minutes and seconds: 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds,
// shown as "1:02:03:04". A time already past is raised to 0 first, so no negative parts appear.
std::string GuildActivityQuestUIPanel::EndTimeText(DateTime::Ticks inLeft) {
  using namespace std::chrono;
  const auto total = duration_cast<seconds>(std::max(inLeft, DateTime::Ticks(0))).count();
  return fmt::format("{}:{:02}:{:02}:{:02}", total / 86400, total / 3600 % 24, total / 60 % 60, total % 60);
}

// Minutes and seconds with parts of a second cut off: 125.9 seconds show as "02:05".
std::string GuildActivityQuestUIPanel::CoolDownText(DateTime::Ticks inLeft) {
  using namespace std::chrono;
  const auto total = duration_cast<seconds>(std::max(inLeft, DateTime::Ticks(0))).count();
  return fmt::format("{:02}:{:02}", total / 60 % 60, total % 60);
}

// Tells whether a query may bypass the stored data, and if so starts a new waiting time. _UpdateCD
// is in seconds: 2.5 blocks further forced queries for 2500 milliseconds. A refusal leaves the
// guard alone, so repeated calls don't extend the wait. Each kind of query has its own guard.
bool GuildActivityQuestUIPanel::TakeForce(engine::SysMillis& ioGuard) const {
  const engine::SysMillis now = engine::WallClock::LocalNow();
  if (!(ioGuard < now)) return false;
  ioGuard = now + std::chrono::milliseconds(static_cast<int64_t>(_UpdateCD * 1000.0f));
  return true;
}

void GuildActivityQuestUIPanel::OnEnable() {
  if (!ActivityRunning()) {
    gameObject()->SetActive(false);
    return;
  }
  EngineHelper::SetActivity(InfoObject.get(), false);
  // Cleared before SetData, so that a slot chosen in an earlier showing isn't carried into the new
  // list.
  _Selected = -1;
  if (QuestLoopScrollRect)
    for (GuildActivityQuestItem* row : QuestLoopScrollRect->gameObject()->GetComponentsInChildren<GuildActivityQuestItem>(true))
      EngineHelper::SetActivity(row->Select.get(), false);
  SetData();
}

void GuildActivityQuestUIPanel::SetData() {
  // The lists keep these functions, so binding them once is enough although SetData runs again
  // after each action.
  if (!m_Bound) {
    m_Bound = true;
    engine::Ref<GuildActivityQuestUIPanel> self(this);
    if (QuestLoopScrollRect)
      QuestLoopScrollRect->fillCell = [self](engine::Transform* cell, int index) {
        if (self) self->DisplayItem(cell, index);
      };
    if (RankLoopScrollRect)
      RankLoopScrollRect->fillCell = [self](engine::Transform* cell, int index) {
        if (self) self->DisplayRank(cell, index);
      };
  }
  ::GuildActivityQuestManager* quests = Quests();
  if (!quests) return;
  // Taken once and used for both queries. A second call would find the guard just moved, and the
  // member's record would not be refreshed along with the guild's.
  const bool force = TakeForce(_NextGuildInfoUpdataTime);
  quests->QueryGuildQuestInfo(force, [self = engine::Ref<GuildActivityQuestUIPanel>(this), force](
                                         ::GuildActivityQuest_GuildInfo* inGuild) {
    ::GuildActivityQuestManager* quests = Quests();
    if (!self || !quests) return;
    // Copied because the member query may answer later, when the pointer from the guild's reply
    // need no longer be valid.
    const std::optional<::GuildActivityQuest_GuildInfo> guild =
        inGuild ? std::optional(*inGuild) : std::nullopt;
    quests->QueryMemberQuestInfo(force, [self, guild](::GuildActivityQuest_MemberInfo* inMember) {
      // The list is rebuilt in a fixed order: the guild's quest, the member's quest, then the
      // pool. Each push to the list needs its push to _SlotKinds. With both current quests present
      // the pool starts at index 2; with neither it starts at 0.
      if (!self) return;
      auto& list = self->_GuildActivityQuestDataList;
      list.clear();
      self->_SlotKinds.clear();
      if (guild && guild->NowQuest) {
        list.push_back(*guild->NowQuest);
        self->_SlotKinds.push_back(GuildActivityQuestSlot::GuildNow);
      }
      if (inMember && inMember->NowQuest) {
        // Updates the record behind the pointer before it is copied, so that the list receives the
        // fresh value too.
        RecomputeProgress(*inMember->NowQuest);
        list.push_back(*inMember->NowQuest);
        self->_SlotKinds.push_back(GuildActivityQuestSlot::MemberNow);
      }
      if (guild)
        for (const auto& slot : guild->Quests) {
          list.push_back(slot);
          self->_SlotKinds.push_back(GuildActivityQuestSlot::Pool);
        }
      // A shorter list can leave the index past its end. With -1 SelectedSlot returns null and
      // RefreshQuestInfo leaves the details as they are.
      if (self->_Selected >= static_cast<int>(list.size())) self->_Selected = -1;
      self->RefreshQuestInfo();
      self->RefreshMemberInfo();
      if (engine::RecyclingScrollList* rows = self->QuestLoopScrollRect.get()) {
        rows->totalCount = static_cast<int>(list.size());
        rows->RefillCells(0);
      }
    });
  });
  // The ranking has its own queries and doesn't wait for the quest replies.
  RefreshRankData();
}

// The pointer leads into the slot list and ends with the next rebuild, so callbacks must take the
// values they need beforehand instead of keeping it.
const GuildActivityQuestData* GuildActivityQuestUIPanel::SelectedSlot() const {
  if (_Selected < 0 || _Selected >= static_cast<int>(_GuildActivityQuestDataList.size())) return nullptr;
  return &_GuildActivityQuestDataList[static_cast<std::size_t>(_Selected)];
}

void GuildActivityQuestUIPanel::RefreshMemberInfo() {
  ::GuildActivityQuestManager* quests = Quests();
  // The texts mix values of both records, so nothing is written until both are there.
  if (!quests || !quests->GuildActivityQuest_GuildInfo || !quests->GuildActivityQuest_MemberInfo) return;
  EngineHelper::SetTextValue(QuestCountText.get(),
                             std::to_string(quests->GuildActivityQuest_MemberInfo->QuestCount) + "/" +
                                 std::to_string(PublicVariableStaticData::GuildActivityQuestCount()));
  EngineHelper::SetTextValue(GuildScore.get(), std::to_string(quests->GuildActivityQuest_GuildInfo->Score));
  EngineHelper::SetTextValue(MemberScore.get(), std::to_string(quests->GuildActivityQuest_MemberInfo->Score));
}

void GuildActivityQuestUIPanel::RefreshQuestInfo() {
  ::GuildActivityQuestManager* quests = Quests();
  const GuildActivityQuestData* slot = SelectedSlot();
  if (!slot || !quests || !quests->GuildActivityQuest_GuildInfo || !quests->GuildActivityQuest_MemberInfo) return;
  const QuestStaticData& quest = slot->QuestStaticData();
  const GuildActivityQuestStaticData* row = slot->GuildActivityQuestStaticData();
  EngineHelper::SetTextValue(QuestInfoText.get(), TextSource::Get(quest.Info));
  const int32_t score = row ? row->Score : 0;
  EngineHelper::SetTextValue(GuildAddScore.get(), "+" + std::to_string(row ? row->GuildScore : 0));
  EngineHelper::SetTextValue(MemberAddScore.get(), "+" + std::to_string(score));
  if (MemberAddScoreObject) EngineHelper::SetActivity(MemberAddScoreObject->gameObject(), score != 0);
  // The index is in range here: SelectedSlot has checked it against the list, and _SlotKinds has
  // the same length.
  const GuildActivityQuestSlot kind = _SlotKinds[static_cast<std::size_t>(_Selected)];
  const int32_t target = Target(quest);
  const bool pool = kind == GuildActivityQuestSlot::Pool;
  // A pool slot hasn't been taken by this member, so it shows 0 against the target whatever data
  // it carries.
  ShowProgress(ProgressText.get(), ProgressImage.get(), pool ? 0 : Progress(*slot), target);
  EngineHelper::SetActivity(GetQuestButton.get(), pool);
  EngineHelper::SetActivity(ResetQuestButton.get(), pool);
  const bool mine = kind == GuildActivityQuestSlot::MemberNow;
  // Claiming and giving up apply to the member's own quest only. The guild's current quest is
  // neither pool nor mine, so it shows none of the action buttons.
  EngineHelper::SetActivity(ReceiveQuestButton.get(), mine);
  EngineHelper::SetActivity(GiveUpQuestButton.get(), mine);
  // Shown just while the value is short of the target: at 4 of 5 it is on, at 5 of 5 it is off.
  EngineHelper::SetActivity(NotFinishButton.get(), mine && Progress(*slot) < target);
  if (ItemListUIControl) {
    ::AccountManager* root = Root();
    ItemListUIControl->SetItems(DropManagerStaticData::GetShowItemDrops(
        quest.Drop, root && root->AccountData ? std::string_view(root->AccountData->VersionControlInfo) : ""));
  }
}

void GuildActivityQuestUIPanel::OnQuestItemClick(GuildActivityQuestItem* inRow) {
  if (!inRow || !QuestLoopScrollRect) return;
  // The row's index among the shown slots.
  _Selected = -1;
  // The kind is compared along with the ID, because a quest of the same ID could stand in the pool
  // and also be a current one. A row without data matches nothing and leaves -1.
  for (std::size_t i = 0; i < _GuildActivityQuestDataList.size(); ++i)
    if (_SlotKinds[i] == inRow->Kind && inRow->GuildActivityQuestData &&
        _GuildActivityQuestDataList[i].StaticID == inRow->GuildActivityQuestData->StaticID)
      _Selected = static_cast<int>(i);
  RefreshQuestInfo();
  // Inactive rows are included, so that a recycled row doesn't come back with an old selection
  // mark.
  for (GuildActivityQuestItem* row : QuestLoopScrollRect->gameObject()->GetComponentsInChildren<GuildActivityQuestItem>(true))
    EngineHelper::SetActivity(row->Select.get(), row == inRow);
  EngineHelper::SetActivity(InfoObject.get(), true);
}

// Shared end of taking, resetting and claiming: the slot shown in the details may have changed, so
// they are hidden until the player picks a row again.
void GuildActivityQuestUIPanel::AfterAction() {
  SetData();
  EngineHelper::SetActivity(InfoObject.get(), false);
}

void GuildActivityQuestUIPanel::OnGetQuest() {
  ::GuildActivityQuestManager* quests = Quests();
  const GuildActivityQuestData* slot = SelectedSlot();
  if (!slot || !quests || !quests->GuildActivityQuest_MemberInfo) return;
  const auto& member = *quests->GuildActivityQuest_MemberInfo;
  // These checks answer at once from the stored member record, without a request. A running quest
  // is reported before the daily count, so a member with both reasons sees the first message.
  if (member.NowQuest) return Message(TextSource::Get("UI_GuildActivityQuest_HasQuest"));
  if (member.QuestCount >= PublicVariableStaticData::GuildActivityQuestCount())
    return Message(TextSource::Get("UI_GuildActivityQuest_TimesLimit"));
  quests->MemberGetQeust(slot->StaticID, [self = engine::Ref<GuildActivityQuestUIPanel>(this)] {
    if (self) self->AfterAction();
  });
}

void GuildActivityQuestUIPanel::OnResetQuest() {
  ::GuildActivityQuestManager* quests = Quests();
  const GuildActivityQuestData* slot = SelectedSlot();
  if (!slot || !quests) return;
  const GuildActivityQuestStaticData* row = slot->GuildActivityQuestStaticData();
  // The limit itself is included: with a limit of 4, a level 4 quest needs a leader and a level 3
  // quest doesn't.
  if (row && row->Level >= PublicVariableStaticData::LeaderResetQuestLv() && !IsOwnLeaders())
    return Message(NotLeaderText);
  quests->ResetQeust(slot->StaticID, [self = engine::Ref<GuildActivityQuestUIPanel>(this)] {
    if (self) self->AfterAction();
  });
}

void GuildActivityQuestUIPanel::OnGiveUpQuest() {
  ::GuildActivityQuestManager* quests = Quests();
  const GuildActivityQuestData* slot = SelectedSlot();
  if (!slot || !quests || !quests->GuildActivityQuest_MemberInfo) return;
  if (!quests->GuildActivityQuest_MemberInfo->NowQuest) return Message(NoQuestText);
  // A completed quest can't be dropped.
  if (slot->QuestData && slot->QuestData->IsComplated()) return Message(CompletedText);
  // Reloads through SetData alone, so unlike the other actions this one doesn't hide the details.
  quests->GiveUpQuest([self = engine::Ref<GuildActivityQuestUIPanel>(this)] {
    if (self) self->SetData();
  });
}

void GuildActivityQuestUIPanel::OnReceiveQuest() {
  ::GuildActivityQuestManager* quests = Quests();
  const GuildActivityQuestData* slot = SelectedSlot();
  // Goes no further unless the quest's reward can be claimed now, so a click on an unfinished
  // quest sends nothing.
  if (!slot || !quests || !slot->QuestData || !slot->QuestData->IsCanReceieve()) return;
  const GuildActivityQuestStaticData* row = slot->GuildActivityQuestStaticData();
  // Read before the request, since the slot pointer may no longer be valid when the reply arrives.
  const int32_t guildScore = row ? row->GuildScore : 0;
  quests->ResolveQuest([self = engine::Ref<GuildActivityQuestUIPanel>(this), guildScore](
                           const std::vector<ItemData>* inItems) {
    // Null means there is no reward to show, and the screen stays as it is.
    if (!inItems) return;
    PetRewardUIControl::ShowPanel("+" + TextSource::Get("UI_Guld_ActivityQuest_GuldScore") + std::to_string(guildScore),
                                  *inItems, "", [] {}, false);
    // Tested only after the reward window is opened, so the player sees the reward even if this
    // panel has closed meanwhile.
    if (!self) return;
    self->_Selected = -1;
    self->AfterAction();
  });
}

void GuildActivityQuestUIPanel::OnShowReward() {
  KingRewardInfoPanel::ShowPanel(_eRankType == eRankType::Guild
                                     ? KingRewardInfoPanel::ERewardType::GulidQuestRank_Guild
                                     : KingRewardInfoPanel::ERewardType::GulidQuestRank_World);
}

void GuildActivityQuestUIPanel::OnTab_GuildRank(bool inOn) {
  // The toggle reports being switched off as well; ignoring that keeps one tab change from
  // starting two queries.
  if (!inOn) return;
  _eRankType = eRankType::Guild;
  RefreshRankData();
}

void GuildActivityQuestUIPanel::OnTab_WorldRank(bool inOn) {
  if (!inOn) return;
  _eRankType = eRankType::World;
  RefreshRankData();
}

void GuildActivityQuestUIPanel::RefreshRankData() {
  ::GuildActivityQuestManager* quests = Quests();
  if (!quests) return;
  engine::Ref<GuildActivityQuestUIPanel> self(this);
  if (_eRankType == eRankType::Guild) {
    // The two rankings have separate guards, so a forced refresh of one doesn't hold back the
    // other.
    quests->QueryMemberGuildRank(TakeForce(_NextRankingUpdataTime_Guild),
                                 [self](const GuildActivityQuestMemberRankData* inRank) {
                                   if (!self || !inRank) return;
                                   if (engine::RecyclingScrollList* list = self->RankLoopScrollRect.get()) {
                                     // The reply supplies the row count only; DisplayRank fills
                                     // each row from the manager's stored ranking.
                                     list->totalCount = static_cast<int>(inRank->List.size());
                                     list->RefillCells(0);
                                   }
                                   ::AccountManager* root = Root();
                                   const std::string id = root && root->AccountData && root->AccountData->Info
                                                              ? root->AccountData->Info->_id
                                                              : std::string();
                                   GuildActivityQuestRankItem* own = self->SelfGuildActivityQuestRankItem.get();
                                   if (!own) return;
                                   // The player's own line is found by account ID. An empty ID,
                                   // when no account is loaded, normally matches no entry and
                                   // hides the line.
                                   const auto it = std::find_if(inRank->List.begin(), inRank->List.end(),
                                                                [&id](const auto& entry) { return entry.AID == id; });
                                   if (it == inRank->List.end())
                                     own->gameObject()->SetActive(false);
                                   else
                                     own->SetData(*it);
                                 });
    return;
  }
  quests->QueryGuildWorldRank(TakeForce(_NextRankingUpdataTime_World), [self](const ::GuildActivityQuestGuildRankData* inRank) {
    if (!self || !inRank) return;
    if (engine::RecyclingScrollList* list = self->RankLoopScrollRect.get()) {
      list->totalCount = static_cast<int>(inRank->List.size());
      list->RefillCells(0);
    }
    // Copied out of the reply because the nested query may answer after that pointer has expired.
    const int32_t myRank = inRank->MyRank;
    if (::GuildActivityQuestManager* now = Quests())
      now->QueryGuildQuestInfo(false, [self, myRank](::GuildActivityQuest_GuildInfo* inGuild) {
        if (!self || !inGuild || !self->SelfGuildActivityQuestRankItem) return;
        self->SelfGuildActivityQuestRankItem->SetData(*inGuild, true);
        // Must follow the row's SetData, which leaves the rank of an own guild unset. The rank
        // comes from the reply rather than from counting the listed guilds.
        EngineHelper::SetTextValue(self->SelfGuildActivityQuestRankItem->RankText.get(), std::to_string(myRank));
      });
  });
}

void GuildActivityQuestUIPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // The scroll list can ask for an index from before a rebuild, so the range is checked on each
  // fill.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_GuildActivityQuestDataList.size())) return;
  auto* row = inCell->gameObject()->GetComponent<GuildActivityQuestItem>();
  if (!row) return;
  const std::size_t index = static_cast<std::size_t>(inIndex);
  row->SetData(_GuildActivityQuestDataList[index], _SlotKinds[index]);
  // Cells are reused for different slots, so the data, the click function and the selection mark
  // are all set again on each fill.
  row->onClick = [self = engine::Ref<GuildActivityQuestUIPanel>(this)](GuildActivityQuestItem* inRow) {
    if (self) self->OnQuestItemClick(inRow);
  };
  EngineHelper::SetActivity(row->Select.get(), inIndex == _Selected);
}

void GuildActivityQuestUIPanel::DisplayRank(engine::Transform* inCell, int inIndex) {
  ::GuildActivityQuestManager* quests = Quests();
  auto* row = inCell ? inCell->gameObject()->GetComponent<GuildActivityQuestRankItem>() : nullptr;
  if (!quests || !row || inIndex < 0) return;
  const std::size_t index = static_cast<std::size_t>(inIndex);
  // The ranking in view decides the source. Its size is checked again here, because the manager's
  // list may differ from the one the row count was taken from.
  if (_eRankType == eRankType::World) {
    if (quests->GuildActivityQuestGuildRankData && index < quests->GuildActivityQuestGuildRankData->List.size())
      row->SetData(quests->GuildActivityQuestGuildRankData->List[index], false);
  } else if (quests->GuildActivityQuestRankData && index < quests->GuildActivityQuestRankData->List.size()) {
    row->SetData(quests->GuildActivityQuestRankData->List[index]);
  }
}

void GuildActivityQuestUIPanel::Update() {
  ::GuildActivityQuestManager* quests = Quests();
  const ActivityGroupSettingContainer* settings = ActivitySettings();
  if (!quests || !quests->GuildActivityQuest_GuildInfo || !settings) return;
  // Checked each frame, so the panel closes by itself when the activity ends while it is open.
  if (!ActivityRunning()) {
    gameObject()->SetActive(false);
    return;
  }
  const DateTime now = TimeHelper::NowTime();
  // The end is worked out once and kept as a point in time; later frames only subtract the current
  // time from it. The frame that sets it shows no text yet.
  if (!_EndTime) {
    _EndTime = now + settings->GetEndTimeSpan(*ActivityStaticData::GuildQuestActivityStaticData);
    return;
  }
  EngineHelper::SetTextValue(TimeText.get(), EndTimeText(*_EndTime - now));
}

void GuildActivityQuestItem::SetData(const ::GuildActivityQuestData& inSlot, GuildActivityQuestSlot inKind) {
  ::AccountManager* root = Root();
  if (!root || !root->AccountData || !root->AccountData->Guild) return;
  // The row keeps its own copy, since the panel's list can be rebuilt while the row is still
  // shown. Update and the click handling read this copy.
  GuildActivityQuestData = inSlot;
  Kind = inKind;
  // A slot that is cooling down shows only the waiting view. The data and kind are stored before
  // this return, because Update needs them to count down and to fill the row afterwards.
  if (inSlot.CDTime > TimeHelper::NowTime()) {
    EngineHelper::SetActivity(Waitting.get(), true);
    EngineHelper::SetActivity(QuestInfo.get(), false);
    return;
  }
  EngineHelper::SetActivity(Waitting.get(), false);
  EngineHelper::SetActivity(QuestInfo.get(), true);
  const QuestStaticData& quest = inSlot.QuestStaticData();
  const ::GuildActivityQuestStaticData* row = inSlot.GuildActivityQuestStaticData();
  EngineHelper::SetTextValue(QuestName.get(), TextSource::Get(quest.Info));
  // Star i stands for level i + 1: a quest of level 3 lights stars 0, 1 and 2. Without a static
  // row all stars are unlit.
  for (std::size_t i = 0; i < StarList.size(); ++i)
    if (StarList[i])
      StarList[i]->sprite = row && static_cast<int32_t>(i + 1) <= row->Level ? StarActiveImage : StarInactiveImage;
  EngineHelper::SetTextValue(Score.get(), "");
  const int32_t target = GuildActivityQuestUIPanel::Target(quest);
  // Turns the icon on again explicitly, because the same cell may have shown the guild's quest
  // before, which hides it.
  auto showIcon = [&] {
    EngineHelper::SetActivity(QuestIcon.get(), true);
    if (!quest.Icon.empty() && QuestIcon) ItemIconControl::GetIconSrpite(quest.IconFullName(), QuestIcon.get(), nullptr);
  };
  if (inKind == GuildActivityQuestSlot::GuildNow) {
    EngineHelper::SetActivity(GuildQuestObject.get(), true);
    EngineHelper::SetActivity(MyQuestObject.get(), false);
    EngineHelper::SetActivity(QuestIcon.get(), false);
    // The guild's quest is marked by the guild's emblem in place of a quest icon.
    RankItemUI::DisplayGuildIcon(root->AccountData->Guild->Icon, GuildIcon.get(), GuildFrame.get(), GuildBg.get());
    ShowProgress(ProgressText.get(), ProgressImage.get(), Progress(inSlot), target);
  } else if (inKind == GuildActivityQuestSlot::MemberNow) {
    EngineHelper::SetActivity(GuildQuestObject.get(), false);
    EngineHelper::SetActivity(MyQuestObject.get(), true);
    showIcon();
    // Only quests whose progress isn't saved are worked out from the account data; a saved value
    // is shown as it came. The row's copy is changed, not the panel's list.
    if (!QuestManager::IsNeedSave(quest.Type)) RecomputeProgress(*GuildActivityQuestData);
    ShowProgress(ProgressText.get(), ProgressImage.get(), Progress(*GuildActivityQuestData), target);
  } else {
    EngineHelper::SetActivity(GuildQuestObject.get(), false);
    EngineHelper::SetActivity(MyQuestObject.get(), false);
    showIcon();
    ShowProgress(ProgressText.get(), ProgressImage.get(), 0, target);
  }
}

void GuildActivityQuestItem::OnClick() {
  // Marks the row at once; the panel's handler then clears the mark on the others.
  EngineHelper::SetActivity(Select.get(), true);
  if (onClick) onClick(this);
}

void GuildActivityQuestItem::Update() {
  if (!GuildActivityQuestData) return;
  const auto& slot = *GuildActivityQuestData;
  // Set on every frame from the stored copy, before the cool-down check, so the reminder doesn't
  // depend on the waiting view.
  EngineHelper::SetActivity(Remind.get(), slot.QuestData && slot.QuestData->IsCanReceieve());
  const DateTime now = TimeHelper::NowTime();
  if (slot.CDTime > now) {
    EngineHelper::SetTextValue(WaittingTime.get(), GuildActivityQuestUIPanel::CoolDownText(slot.CDTime - now));
    return;
  }
  // The visible waiting view is the sign that the row still has to switch. SetData hides it, so
  // the refill normally happens once and not on every frame.
  if (Waitting && Waitting->activeSelf()) {
    // The cool-down is over: the row shows the quest again.
    const ::GuildActivityQuestData stored = slot;
    // Passes a separate copy, because SetData assigns to the member that slot refers to; handing
    // slot over directly would make the source and the target the same object.
    SetData(stored, Kind);
  }
}

void GuildActivityQuestRankItem::SetData(const ::GuildActivityQuest_MemberInfo& inMember) {
  ::AccountManager* root = Root();
  ::GuildActivityQuestManager* quests = Quests();
  // The member record holds only an account ID here; name and picture come from the guild's member
  // list, so without that list the row can't be filled.
  if (!root || !root->GuildManager || !root->GuildManager->GuildMembers) return;
  const auto& accounts = root->GuildManager->GuildMembers->Accounts;
  const auto it = std::find_if(accounts.begin(), accounts.end(),
                               [&](const ::AccountInfo& account) { return account._id == inMember.AID; });
  // A member who has left the guild keeps no row.
  gameObject()->SetActive(it != accounts.end());
  if (it == accounts.end()) return;
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(it->Name));
  if (HeadIcon) {
    EngineHelper::SetActivity(HeadIcon.get(), true);
    if (const HeadPicStaticData* head = HeadPicStaticData::GetStaticData(it->HeadPic))
      ItemIconControl::GetIconSrpite(head->IconFullName(), HeadIcon.get(), nullptr);
  }
  // One row type serves both rankings, so this version hides the emblem images and the guild
  // version hides the head picture. A reused row would otherwise show both.
  for (engine::Image* image : {GuildIcon.get(), GuildFrame.get(), GuildColor.get()})
    EngineHelper::SetActivity(image, false);
  // The rank is one more than the number of higher scores, so equal scores share a rank: 50, 40,
  // 40 and 10 give 1, 2, 2 and 4. With no ranking stored the result is 1.
  int32_t higher = 0;
  if (quests && quests->GuildActivityQuestRankData)
    for (const auto& entry : quests->GuildActivityQuestRankData->List)
      if (entry.Score > inMember.Score) ++higher;
  EngineHelper::SetTextValue(RankText.get(), std::to_string(1 + higher));
  EngineHelper::SetTextValue(Count.get(), std::to_string(inMember.QuestCount) + "/" +
                                              std::to_string(PublicVariableStaticData::GuildActivityQuestCount()));
  EngineHelper::SetTextValue(Score.get(), std::to_string(inMember.Score));
}

void GuildActivityQuestRankItem::SetData(const ::GuildActivityQuest_GuildInfo& inGuild, bool inIsOwn) {
  ::AccountManager* root = Root();
  ::GuildActivityQuestManager* quests = Quests();
  if (!quests || !quests->GuildActivityQuestGuildRankData) return;
  EngineHelper::SetActivity(HeadIcon.get(), false);
  for (engine::Image* image : {GuildIcon.get(), GuildFrame.get(), GuildColor.get()})
    EngineHelper::SetActivity(image, true);
  std::string emblem;
  // The own guild's name and emblem are taken from the account, and its rank text is left to the
  // caller. Other guilds carry their name and emblem in the record.
  if (inIsOwn) {
    const bool guild = root && root->AccountData && root->AccountData->Guild;
    emblem = guild ? root->AccountData->Guild->Icon : std::string();
    EngineHelper::SetTextValue(Name.get(), guild ? MarkupText::Plain(root->AccountData->Guild->GuildName) : std::string());
  } else {
    int32_t higher = 0;
    // Counts as the member ranking does, with ties sharing a rank, but over the stored list of
    // guilds.
    for (const auto& entry : quests->GuildActivityQuestGuildRankData->List)
      if (entry.Score > inGuild.Score) ++higher;
    EngineHelper::SetTextValue(RankText.get(), std::to_string(1 + higher));
    EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(inGuild.GName));
    emblem = inGuild.GIcon;
  }
  // Other guilds' emblems are outside text: only the guarded emblem loader
  // reads them.
  if (!emblem.empty()) RankItemUI::DisplayGuildIcon(emblem, GuildIcon.get(), GuildFrame.get(), GuildColor.get());
  // Guilds have no quest count here; the text is emptied because a reused row may still hold a
  // member's.
  EngineHelper::SetTextValue(Count.get(), "");
  EngineHelper::SetTextValue(Score.get(), std::to_string(inGuild.Score));
}
