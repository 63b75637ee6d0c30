/*
 * Draws the current guild boss match and opens its stage, room list and reward panel.
 * QueryServerData either asks the manager for the match or, inside the shared 30 s wait, redraws
 * what is stored; both paths lead through DisplayBossInfo and SetSelectGuildBossData to Fill. The
 * panel works on its own copy of the match. Fill writes the widgets from it, and DisplayRanking
 * builds the two parallel row lists that the scroll list reads cell by cell. GuildBossInfoUI draws
 * one boss entry and compares it with that copy to show whether it is selected.
 */
#include "guild/screens/GuildBossPanel.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "guild/GuildBossManager.h"
#include "guild/screens/GuildPanelAccess.h"
#include "items/model/DropManagerStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/NetRoomListPanel.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using guild_panels::Root;

// The name is empty when the boss's scene has no table row, so callers can write it to a label
// unchecked.
std::string StageName(const Guild::GuildBoss::GuildBossInfo& inSide) {
  const SceneStaticData* scene = inSide.SceneStaticData();
  return scene ? scene->SceneName() : std::string();
}

// Both values become float before the division, since dividing the integers would drop the
// fraction: 4,000,000 of 10,000,000 gives 0.4.
float HPShare(const Guild::GuildBoss::GuildBossInfo& inSide) {
  return static_cast<float>(inSide.NowHP()) / static_cast<float>(inSide.BossMaxHP());
}

void SetSlider(engine::Slider* inSlider, float inValue) {
  if (inSlider) inSlider->SetValueWithoutNotify(inValue);
}

}  // namespace

// The wait is static, so one call holds back the requests of every view: called at 100 s, it
// allows the next one at 130 s.
void GuildBossPanel::SetNextQueryTime() { NextQueryTime = engine::Time::time() + QueryInterval; }

// Scores of 30 and 10 give 0.75. A total of 0 must not be divided, so two zero scores give 0. The
// division runs in double because the totals are 64-bit.
float GuildBossPanel::ScoreShare(int64_t inOwn, int64_t inOther) {
  const int64_t total = inOwn + inOther;
  if (total > 0) return static_cast<float>(static_cast<double>(inOwn) / static_cast<double>(total));
  return inOwn > 0 ? 1.0f : 0.0f;
}

// The cell callback is installed before the first query, because showing a match refills the
// ranking list, which needs it to draw rows.
void GuildBossPanel::Start() {
  if (engine::RecyclingScrollList* list = RankingScrollView.get())
    list->fillCell = [self = engine::Ref<GuildBossPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayRankingItem(cell, index);
    };
  m_Started = true;
  SetSelectGuildBossData(nullptr);
  QueryServerData();
}

// Until Start has run this does nothing, which leaves the first query to Start. Without a selected
// match it also does nothing, as Update looks for one on each frame.
void GuildBossPanel::OnEnable() {
  if (m_Started && _SelectGuildBossData) QueryServerData();
}

void GuildBossPanel::Update() {
  ::AccountManager* root = Root();
  // Takes over a match that the manager already holds, for example one fetched by another view,
  // without waiting for this panel's own request.
  if (!_SelectGuildBossData && root && root->GuildBossManager && root->GuildBossManager->GuildBossContainer().Data)
    SetSelectGuildBossData(&*root->GuildBossManager->GuildBossContainer().Data);
  const float now = engine::Time::time();
  // QueryServerData turns back only while the time is below NextQueryTime, so a call made from
  // here gets past that check and sends a request.
  if (now > NextQueryTime) QueryServerData();
  // The countdown text is rebuilt about once a second, not on each frame. NextTimeUpdate starts at
  // 0, so the first update already writes it.
  if (now >= NextTimeUpdate) {
    NextTimeUpdate = now + 1.0f;
    if (LastTime) LastTime->text = TimeHelper::GetTimeStringToNextWeek();
  }
}

void GuildBossPanel::QueryServerData() {
  if (engine::Time::time() < NextQueryTime) {
    DisplayBossInfo();
    return;
  }
  // The wait starts before the answer arrives, so further calls in the meantime redraw the stored
  // match and send no second request.
  SetNextQueryTime();
  ::AccountManager* root = Root();
  if (!root || !root->GuildBossManager) return;
  // The callback ignores both of its arguments and redraws from the manager's container, so a
  // failed request shows whatever is stored there.
  root->GuildBossManager->QueryGuildBossDatas(
      [self = engine::Ref<GuildBossPanel>(this)](const WWWError*, const Guild::GuildBoss::GuildBossContainer*) {
        if (self) self->DisplayBossInfo();
      });
}

void GuildBossPanel::DisplayBossInfo() {
  ::AccountManager* root = Root();
  if (!root || !root->GuildBossManager) return;
  const auto& stored = root->GuildBossManager->GuildBossContainer().Data;
  SetSelectGuildBossData(stored ? &*stored : nullptr);
  if (stored && stored->Enemy)
    engine::Log::Info("敵人公會:" + stored->Enemy->GuildName + "  Damage:" + std::to_string(stored->Enemy->Damage));
}

// Copies the match, so the panel does not depend on the manager's container staying unchanged.
// Null clears the selection but leaves the widgets as they were, since Fill needs a match.
void GuildBossPanel::SetSelectGuildBossData(const Guild::GuildBoss::GuildBossData* inData) {
  _SelectGuildBossData = inData ? std::optional(*inData) : std::nullopt;
  if (_SelectGuildBossData) Fill();
}

// Requires a selected match, as it dereferences the optional unchecked; SetSelectGuildBossData
// tests it first.
void GuildBossPanel::Fill() {
  const Guild::GuildBoss::GuildBossData& match = *_SelectGuildBossData;
  const Guild::GuildBoss::GuildBossInfo& own = match.Info;
  ::AccountManager* root = Root();
  const std::string versions = root && root->AccountData ? root->AccountData->VersionControlInfo : std::string();
  const SceneStaticData* scene = own.SceneStaticData();

  EngineHelper::SetTextValue(MyBossName.get(), StageName(own));
  EngineHelper::SetTextValue(MyGuildName.get(), MarkupText::Plain(own.GuildName));
  RankItemUI::DisplayGuildIcon(own.Icon, MyGuildIcon.get());
  EngineHelper::SetTextValue(MyScore.get(), std::to_string(own.NowScore));
  if (scene && BossImage)
    if (GameControl* game = GameControl::Existing())
      game->StartCoroutine(DayActivitySceneUI::LoadMonsterImage(BossImage, scene->BossPicture));
  SetSlider(MyBossHPSlider.get(), HPShare(own));

  // All three previews come from one reward row. If the stage has none, the lists keep their
  // earlier contents.
  if (const GuildBossRewardStaticData* reward = GuildBossRewardStaticData::GetKillBossRewardDrop(own.Scene, 1)) {
    const std::pair<ItemListUIControl*, const std::string*> lists[] = {{KillBossReward.get(), &reward->KillDropID},
                                                                        {WinReward.get(), &reward->DropID_OnTime},
                                                                        {FailReward.get(), &reward->DropID_NoOnTime}};
    for (const auto& [list, drop] : lists)
      if (list) list->SetItems(DropManagerStaticData::GetShowItemDrops(*drop, versions));
  }

  // Stays 0 without an enemy, so the score slider is then full if the own guild has scored and
  // empty if not.
  int64_t otherScore = 0;
  if (match.Enemy) {
    const Guild::GuildBoss::GuildBossInfo& other = *match.Enemy;
    EngineHelper::SetTextValue(EnemyBossName.get(), StageName(other));
    EngineHelper::SetTextValue(EnemyGuildName.get(), MarkupText::Plain(other.GuildName));
    EngineHelper::SetTextValue(EnemyScore.get(), std::to_string(other.NowScore));
    EngineHelper::SetActivity(EnemyGuildIcon.get(), true);
    RankItemUI::DisplayGuildIcon(other.Icon, EnemyGuildIcon.get());
    if (EnemyBossHPSlider) {
      EngineHelper::SetActivity(EnemyBossHPSlider->gameObject(), true);
      SetSlider(EnemyBossHPSlider.get(), HPShare(other));
    }
    otherScore = other.NowScore;
  } else {
    // Fill runs again on the same widgets, so the values of an earlier enemy have to be cleared or
    // hidden here.
    EngineHelper::SetTextValue(EnemyBossName.get(), "");
    EngineHelper::SetTextValue(EnemyGuildName.get(), "");
    EngineHelper::SetTextValue(EnemyScore.get(), "0");
    EngineHelper::SetActivity(EnemyGuildIcon.get(), false);
    if (EnemyBossHPSlider) EngineHelper::SetActivity(EnemyBossHPSlider->gameObject(), false);
  }
  SetSlider(ScoreSlider.get(), ScoreShare(own.NowScore, otherScore));

  // The joins text needs the stage's activity row; without it the label is left alone. With 1 join
  // left of 3, the title is followed by "1/3".
  const ActivityStaticData* activity = scene ? scene->ActivityStaticData() : nullptr;
  if (CountInfo && activity && root && root->ActivityManager)
    CountInfo->text = TextSource::Get("UI_GuildBossCountTitle") +
                      std::to_string(root->ActivityManager->GetNowCanJoinCount(activity)) + "/" +
                      std::to_string(activity->Count);
  DisplayRanking();
}

void GuildBossPanel::DisplayRanking() {
  // Both lists are cleared and filled together, because one index must name the same player in
  // each.
  RankDataList.clear();
  RankDamages.clear();
  if (!_SelectGuildBossData) return;
  // These pointers refer to records inside the selected match, which must not be replaced before
  // the loop below has finished with them.
  std::vector<const Guild::GuildBoss::PlayerGuildBossDamage*> all;
  for (const auto& record : _SelectGuildBossData->Damages) all.push_back(&record);
  for (const auto& record : _SelectGuildBossData->EnemyDamages) all.push_back(&record);
  // The sort is stable and the own side was added first, so on equal damage the own members come
  // first. Own 500 and 200 against an enemy's 500 gives own, enemy, own, ranked 1, 2, 3; equal
  // totals do not share a rank.
  std::stable_sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->AllDamage > b->AllDamage; });
  for (std::size_t i = 0; i < all.size(); ++i) {
    ::RankData row;
    row.SetInfo(static_cast<const AccountSubInfo&>(*all[i]));
    row.Rank = static_cast<int32_t>(i + 1);
    // A plain cast could wrap a large total to a negative number. A total of 3,000,000,000 becomes
    // 2,147,483,647 here, while RankDamages keeps it whole.
    row.Value = static_cast<int32_t>(std::clamp<int64_t>(all[i]->AllDamage, INT32_MIN, INT32_MAX));
    row._id = all[i]->_id;
    RankDataList.push_back(row);
    RankDamages.push_back(all[i]->AllDamage);
  }
  if (engine::RecyclingScrollList* list = RankingScrollView.get()) {
    // The count is set before the refill and after both lists are complete, because the cells read
    // them by index.
    list->totalCount = static_cast<int>(RankDataList.size());
    list->RefillCells(0);
  }
}

void GuildBossPanel::DisplayRankingItem(engine::Transform* inCell, int inIndex) {
  // A cell may ask for a row that a shorter ranking no longer has, so the index is checked against
  // the present list.
  if (!inCell || !_SelectGuildBossData || inIndex < 0 || inIndex >= static_cast<int>(RankDataList.size())) return;
  auto* item = inCell->gameObject()->GetComponent<RankItemUI>();
  if (!item) return;
  const std::size_t index = static_cast<std::size_t>(inIndex);
  // Has to run first: the lines below replace the value text it sets and append to the name.
  item->SetRankData(RankDataList[index]);
  // The row's own value is 32-bit; the text shows the whole total.
  EngineHelper::SetTextValue(item->Value.get(), std::to_string(RankDamages[index]));
  // A row does not carry its side. It counts as own if its _id is among the own guild's damage
  // records, and as the enemy's otherwise.
  const auto& mine = _SelectGuildBossData->Damages;
  const bool own = std::any_of(mine.begin(), mine.end(),
                               [&](const auto& record) { return record._id == RankDataList[index]._id; });
  const std::string side = own ? _SelectGuildBossData->Info.GuildName
                               : (_SelectGuildBossData->Enemy ? _SelectGuildBossData->Enemy->GuildName : std::string());
  if (item->Crown) {
    item->Crown->sprite = own ? MySideIcon : EnemySideIcon;
    EngineHelper::SetActivity(item->Crown->gameObject(), true);
  }
  // A guild's name is its founder's text, drawn as written.
  if (item->Name) item->Name->text += "(" + MarkupText::Plain(side) + ")";
}

// Shared by room creation and scene entry: inPassed runs only when the stage's row exists and its
// limits are met. Without a match or a stage control nothing happens.
void GuildBossPanel::CheckOwnStage(std::function<void(const ::SceneStaticData*)> inPassed) {
  StageControl* stages = StageControl::Current();
  if (!_SelectGuildBossData || !stages) return;
  const std::string id = _SelectGuildBossData->Info.Scene;
  const SceneStaticData* scene = SceneStaticData::GetStaticData(id);
  if (!scene) return;
  // The callback carries the stage's ID and looks the row up again, so it relies neither on the
  // row pointer nor on the match still being selected.
  stages->CheckLimit(
      scene,
      [id, inPassed = std::move(inPassed)](bool isPass) {
        if (!isPass) return;
        if (const SceneStaticData* row = SceneStaticData::GetStaticData(id)) inPassed(row);
      },
      "", 1);
}

void GuildBossPanel::OnCreateRoom() {
  CheckOwnStage([](const SceneStaticData* inScene) { GNET::MatchRoom::MatchRoomControl::ProcessCreateRoom(inScene, true); });
}

void GuildBossPanel::OnReward(bool isOnTime) {
  // The callback gets its own copy, so the rewards shown belong to the match selected at the press
  // even if the panel refreshes before the other one opens.
  std::optional<Guild::GuildBoss::GuildBossData> selected = _SelectGuildBossData;
  KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::WorldBoss,
                                 [selected = std::move(selected), isOnTime](KingRewardInfoPanel* panel) {
                                   if (panel && selected) panel->OnGuildBossReward(&*selected, isOnTime);
                                 });
}

void GuildBossPanel::OnEnterScene() {
  CheckOwnStage([](const SceneStaticData* inScene) { NetRoomListPanel::ShowPanel(inScene, nullptr); });
}

// With a limit of 24, a start 1.5 hours ago leaves 22.5 and one 30 hours ago leaves 0. Part hours
// count, as the difference is taken in double.
float GuildBossInfoUI::HoursLeft(int32_t inLimitHours, DateTime inStart, DateTime inNow) {
  const double since = std::chrono::duration<double, std::ratio<3600>>(inNow - inStart).count();
  return static_cast<float>(std::max(static_cast<double>(inLimitHours) - since, 0.0));
}

// Both the _id and the stage must match, so an entry with the same _id but another stage is not
// marked. A missing panel, entry or selection counts as not selected.
bool GuildBossInfoUI::IsSelected() const {
  if (!GuildBossPanel || !_GuildBossData || !GuildBossPanel->SelectGuildBossData()) return false;
  const auto& selected = GuildBossPanel->SelectGuildBossData()->Info;
  return selected._id == _GuildBossData->Info._id && selected.Scene == _GuildBossData->Info.Scene;
}

void GuildBossInfoUI::SetGuildBossData(const Guild::GuildBoss::GuildBossData& inData) {
  // Stored before the rest because IsSelected, called below, reads this copy.
  _GuildBossData = inData;
  const Guild::GuildBoss::GuildBossInfo& own = inData.Info;
  EngineHelper::SetTextValue(Name.get(), StageName(own));
  if (Select) EngineHelper::SetActivity(Select.get(), IsSelected());
  if (MonsterIcon)
    if (const SceneStaticData* scene = own.SceneStaticData())
      if (GameControl* game = GameControl::Existing())
        game->StartCoroutine(DayActivitySceneUI::LoadMonsterImage(MonsterIcon, scene->BossPicture));
  EngineHelper::SetActivity(ValueBarRoot.get(), own.IsOpen);
  // A closed boss has no HP bar and no on-time line. Its damage label is reused for the reward
  // title, and is hidden when there is no reward to collect.
  if (!own.IsOpen) {
    EngineHelper::SetActivity(OnTimeValue ? OnTimeValue->gameObject() : nullptr, false);
    if (own.IsCanGetReward) EngineHelper::SetTextValue(Damage.get(), TextSource::Get("UI_GuildBossRewardTitle"));
    EngineHelper::SetActivity(Damage ? Damage->gameObject() : nullptr, own.IsCanGetReward);
    return;
  }
  const float share = HPShare(own);
  if (ValueBar) ValueBar->fillAmount = share;
  EngineHelper::SetActivity(Damage ? Damage->gameObject() : nullptr, true);
  EngineHelper::SetTextValue(Damage.get(), TextSource::GetFormat("UI_GuildBossDamageTitle", share));
  // The same limit gives both the hours left and the full time named in the text.
  const int32_t limit = GuildBossRewardStaticData::GetRewardOnTimeValue(own.Scene);
  EngineHelper::SetActivity(OnTimeValue ? OnTimeValue->gameObject() : nullptr, true);
  EngineHelper::SetTextValue(OnTimeValue.get(),
                             TextSource::GetFormat("UI_GuildBossOnTimeRewardRemind",
                                                   HoursLeft(limit, own.StartTime, TimeHelper::NowTime()), limit));
}
