/*
 * Drives two list widgets, the activity tile and the stage card. The tile takes a table row, works
 * out its lock in OnEnable, refreshes its countdown from Update about once a second, and on a
 * press maps the row's type to a window. The card takes a stage row, compares its demands with the
 * account, and starts a separate task for the boss picture. Its three entry buttons share
 * CheckEntry, which acts only after the stage checks have passed. Both keep plain pointers to
 * table rows, while the card's delayed steps carry the stage's ID and look the row up again.
 */
#include "online/screens/rooms/ActivityUIControl.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/screens/stage/SceneCostUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "events/WorldBossManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/AbyssPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/UnlimitedTowerPanel.h"
#include "events/screens/activities/WorldBossPanel.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/PathGuard.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "items/screens/drops/DropInfoControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/RoomIPTester.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/rooms/NetRoomListPanel.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

void ActivityUIControl::SetActivityStaticData(const ::ActivityStaticData* inRow) {
  m_ActivityStaticData = inRow;
  EngineHelper::SetTextValue(Name.get(), inRow ? inRow->NameText() : std::string());
  EngineHelper::SetTextValue(RewardInfo.get(), inRow ? inRow->RewardInfoText() : std::string());
  if (!inRow) {
    if (Remind) Remind->CheckActivitys.clear();
    return;
  }
  if (ActivityIcon) ItemIconControl::GetIconSrpite(inRow->Icon, ActivityIcon.get(), &IconAsyncControl);
  if (Remind) Remind->CheckActivitys = {inRow->ID};
  // A recycled tile shows its new row's lock and times at once.
  if (gameObject()->activeInHierarchy()) OnEnable();
  // LastUpdateTime holds the time from which the next refresh is allowed, so zero lets the next
  // Update redraw the times for the new row without waiting out the old second.
  LastUpdateTime = 0;
}

void ActivityUIControl::OnEnable() {
  const ::ActivityStaticData* row = m_ActivityStaticData;
  if (!row) return;
  if (!row->PreScene.empty()) {
    const ::SceneStaticData* stage = ::SceneStaticData::GetStaticData(row->PreScene);
    const ::AccountData* account = GameControl::Existing() ? GameControl::Existing()->AccountData() : nullptr;
    // A missing account counts as not having passed the stage, so the tile locks. A PreScene that
    // the stage table doesn't know sets no lock, since there would be no stage name to show.
    if (stage && !(account && account->CheckScenePass(row->PreScene))) {
      EngineHelper::SetActivity(LockObject.get(), true);
      EngineHelper::SetTextValue(LockTitle.get(), TextSource::GetFormat("UI_Activity_SceneLimit", stage->SceneName()));
      return;
    }
  }
  // The one-against-one matching wants the regions' pings ready.
  if (row->Type == ::ActivityStaticData::PVP1V1Type) RoomIPTester::Instance();
  EngineHelper::SetActivity(LockObject.get(), false);
}

void ActivityUIControl::Update() {
  if (!TimeTile || !m_ActivityStaticData) return;
  const float now = engine::Time::time();
  if (now < LastUpdateTime) return;
  // A refresh at 12.4 s sets 13.4, and the frames in between return early.
  LastUpdateTime = now + 1;
  RefreshTimes();
}

// The row must be set; Update checks that before calling. The tile is in one of three states: no
// opening hours, open now, or closed now. Each branch switches all three time objects, because the
// tile may still show another state from its previous row or from before the hour changed.
void ActivityUIControl::RefreshTimes() {
  const ::ActivityStaticData& row = *m_ActivityStaticData;
  const DateTime now = TimeHelper::NowTime();
  if (row.OpenTime.empty()) {
    EngineHelper::SetActivity(TimeTile.get(), true);
    EngineHelper::SetTextValue(TimeTile.get(), TextSource::Get("UI_PVP_TimeTitle"));
    EngineHelper::SetActivity(CloseTimeObject.get(), false);
    EngineHelper::SetActivity(BeginTimeObject.get(), false);
    return;
  }
  if (row.CheckOpenTime(now)) {
    EngineHelper::SetActivity(TimeTile.get(), false);
    EngineHelper::SetActivity(BeginTimeObject.get(), false);
    EngineHelper::SetActivity(CloseTimeObject.get(), true);
    // The countdown runs to the next moment the mode closes. With no such moment the span is zero
    // and the text reads "0:0:0".
    const std::optional<DateTime> close = row.GetNextCantPlayTime();
    EngineHelper::SetTextValue(CloseTime.get(), GetLastTime(close ? *close - now : DateTime::Ticks{0}));
    return;
  }
  EngineHelper::SetActivity(TimeTile.get(), true);
  EngineHelper::SetTextValue(TimeTile.get(), TextSource::Get("UI_PVP_NextPlayCountDown"));
  EngineHelper::SetActivity(BeginTimeObject.get(), true);
  EngineHelper::SetActivity(CloseTimeObject.get(), false);
  const std::optional<DateTime> open = row.GetNextTime();
  EngineHelper::SetTextValue(BeginTime.get(), GetLastTime(open ? *open - now : DateTime::Ticks{0}));
}

std::string ActivityUIControl::GetLastTime(DateTime::Ticks inSpan) {
  // Integer division drops the part of a second. For 93784 seconds: 93784 / 3600 gives 26 hours,
  // 93784 / 60 is 1563 and 1563 % 60 gives 3 minutes, 93784 % 60 gives 4 seconds, so the text is
  // "26:3:4". The hours have no modulo, which is why they can pass 24.
  const std::int64_t seconds = std::max<std::int64_t>(0, inSpan.count() / DateTime::kTicksPerSecond);
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
}

namespace {

// The kinds of mode that have a window of their own; every other row opens
// the trial window. The AI battle's row writes its type with a stray blank
// (" AIPVP"), so types are read without their surrounding blanks.
enum class ModeWindow { Trial, PVP1V1, King, WorldBoss, Expedition, Tower, EventTower, Abyss, AIPVP };

ModeWindow WindowOf(const ::ActivityStaticData& inRow) {
  using A = ::ActivityStaticData;
  const std::string_view type = DataTable::TrimWhiteSpace(inRow.Type);
  const std::pair<std::string_view, ModeWindow> windows[] = {
      {A::PVP1V1Type, ModeWindow::PVP1V1},
      {A::NetPVPType, ModeWindow::King},
      {A::WorldBossType, ModeWindow::WorldBoss},
      {A::ExpeditionType, ModeWindow::Expedition},
      {A::UnlimitedTowerType, ModeWindow::Tower},
      {A::ActivityUnlimitedTowerType, ModeWindow::EventTower},
      {A::AbyssType, ModeWindow::Abyss},
      {A::AIPVPType, ModeWindow::AIPVP},
  };
  // The constants are trimmed as well as the row's type, so a blank on either side can't prevent a
  // match. The type falls through to the trial window only when none of the names fits.
  for (const auto& [name, window] : windows)
    if (type == DataTable::TrimWhiteSpace(name)) return window;
  return ModeWindow::Trial;
}

}  // namespace

bool ActivityUIControl::OpensTrialWindow(const ::ActivityStaticData& inRow) {
  // Uses the same mapping as OnEnterActivity, so a new mode added to WindowOf changes both answers
  // together.
  return WindowOf(inRow) == ModeWindow::Trial;
}

void ActivityUIControl::OnEnterActivity() {
  const ::ActivityStaticData* row = m_ActivityStaticData;
  // The lock is read back from the object that OnEnable switches, not worked out again, so a stage
  // cleared while the tile stays enabled counts only once OnEnable has run again.
  if (!row || (LockObject && LockObject->activeSelf())) return;
  switch (WindowOf(*row)) {
    case ModeWindow::PVP1V1: PVP1V1Panel::ShowPanel(); break;
    case ModeWindow::King: PVPKingPanel::ShowPanel(); break;
    case ModeWindow::WorldBoss:
      // Without a current world boss the press does nothing.
      if (::WorldBossManager::HasWorldBossNow) WorldBossPanel::ShowPanel();
      break;
    case ModeWindow::Expedition: ExpeditionPanel::ShowPanel(); break;
    case ModeWindow::Tower: UnlimitedTowerPanel::ShowPanel(); break;
    case ModeWindow::EventTower: UnlimitedTowerPanel::ActivityShowPanel(); break;
    case ModeWindow::Abyss: AbyssPanel::ShowPanel(); break;
    case ModeWindow::AIPVP: AIPVP::AIPVPWindow::ShowWindow(); break;
    case ModeWindow::Trial: DayActivityPanel::ShowPanel(row); break;
  }
}

namespace {

::AccountData* CardAccount() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

}  // namespace

void DayActivitySceneUI::SetSceneStaticData(const ::SceneStaticData* inRow) {
  // Table rows are kept mutable by the table: the cost widget and the boss
  // element list both fill caches on the row.
  ::SceneStaticData* row = const_cast<::SceneStaticData*>(inRow);
  // The cost widget is filled ahead of the same-row return below, which is how setting the same
  // stage again still refreshes the cost. Moving it after that return would leave an old cost on
  // the card.
  if (SceneCostUIControl) SceneCostUIControl->set_SceneStaticData(row);
  // Null is kept out of this shortcut: m_SceneStaticData starts as null, so a new card given no
  // row would otherwise keep the template's own texts and stars instead of being blanked.
  if (inRow && inRow == m_SceneStaticData) return;
  m_SceneStaticData = inRow;
  if (!row) {
    for (engine::Text* text : {Name.get(), Description.get(), FightValue.get(), Level.get(), StartText.get()})
      EngineHelper::SetTextValue(text, "");
    EngineHelper::SetActivity(LevelCheckMask.get(), false);
    for (size_t i = 0; i < ElementIconList.size() && i < 3; ++i)
      EngineHelper::SetActivity(ElementIconList[i].get(), false);
    if (Reward) Reward->SetData(std::string_view());
    for (const auto& star : GetStar) EngineHelper::SetActivity(star.get(), false);
    EngineHelper::SetActivity(SceneIcon.get(), false);
    return;
  }
  ::AccountData* account = CardAccount();
  // Without an account, level and fight value count as 0, so a stage that asks for more than 0
  // shows red.
  const int level = account && account->Info ? account->Info->Level : 0;
  EngineHelper::SetTextValue(Name.get(), row->SceneName());
  EngineHelper::SetTextValue(Description.get(), row->SceneDesc());
  EngineHelper::SetTextValue(Level.get(), std::to_string(row->MinLevel));
  EngineHelper::SetTextColor(Level.get(), level < row->MinLevel ? engine::Color::red() : engine::Color::white());
  EngineHelper::SetActivity(LevelCheckMask.get(), level < row->MinLevel);
  // IsMinFightValue picks which of the stage's two values is both printed and compared. With 5000
  // needed, an account at 4200 shows red, while one at exactly 5000 shows white.
  const int needed = IsMinFightValue ? row->MinFightValue : row->FightValue;
  const int fight = account ? account->GetAccountMaxFightValue() : 0;
  EngineHelper::SetTextValue(FightValue.get(), std::to_string(needed));
  EngineHelper::SetTextColor(FightValue.get(), fight < needed ? engine::Color::red() : engine::Color::white());
  // An empty element list leaves the icons as they were.
  if (!ElementIconList.empty())
    if (const std::vector<::SceneStaticData::Element>& elements = row->BossTypeList(); !elements.empty())
      for (size_t i = 0; i < ElementIconList.size(); ++i) {
        engine::Image* icon = ElementIconList[i].get();
        if (!icon) continue;
        if (i < elements.size()) ItemIconControl::GetIconElementSprites(elements[i], icon, &IconAsyncControl);
        // Icons beyond the element count are hidden: with three icons and two elements, the icons
        // at 0 and 1 are shown and the one at 2 is switched off.
        EngineHelper::SetActivity(icon, i < elements.size());
      }
  if (SceneIcon) {
    EngineHelper::SetActivity(SceneIcon.get(), true);
    // The task belongs to GameControl and not to this card. Without a GameControl no load starts,
    // and the icon stays visible with the texture it already had.
    if (GameControl* game = GameControl::Existing())
      game->StartCoroutine(LoadMonsterImage(SceneIcon, row->BossPicture));
  }
  if (Reward) Reward->SetData(row->DropID);
  const ::ActivityStaticData* activity = row->ActivityStaticData();
  if (NetButton) {
    // A stage without an activity row leaves both room buttons as they were.
    if (activity) {
      EngineHelper::SetActivity(NetButton.get(), activity->CanPVE);
      EngineHelper::SetActivity(CreateRoomButton.get(), activity->CanPVE);
    }
    // Must follow the switch above, because it reads NetButton's new state: the solo start is
    // shown exactly when the room list button is not.
    EngineHelper::SetActivity(StartButton.get(), !NetButton->activeSelf());
  } else {
    EngineHelper::SetActivity(StartButton.get(), true);
  }
  EngineHelper::SetTextValue(StartText.get(), TextSource::Get(activity && activity->CanPVE ? "UI_Room_SingleBattle"
                                                                                           : "UI_Battle_Start"));
  const SceneData* record = account ? account->GetSceneData(row->ID) : nullptr;
  const int stars = record ? record->Star() : 0;
  // Stars fill from the front: a record of 2 lights the objects at 0 and 1 and hides the rest. No
  // account or no record gives 0, which hides them all.
  for (size_t i = 0; i < GetStar.size(); ++i)
    EngineHelper::SetActivity(GetStar[i].get(), static_cast<int>(i) < stars);
}

void DayActivitySceneUI::Update() {
  if (!m_SceneStaticData || !ResetCountDownTime) return;
  const ::ActivityStaticData* activity = m_SceneStaticData->ActivityStaticData();
  // Tested ahead of the once-a-second limit, so a card switched to an activity with unlimited
  // entries loses its countdown on the next frame. A stage with no activity row counts as limited
  // and keeps the countdown.
  if (activity && activity->IsUnLimitCount()) {
    EngineHelper::SetActivity(ResetCountDownTime.get(), false);
    return;
  }
  const float now = engine::Time::time();
  if (now < NextUpdateTime) return;
  NextUpdateTime = now + 1.0f;
  EngineHelper::SetActivity(ResetCountDownTime.get(), true);
  EngineHelper::SetTextValue(ResetCountDownTime.get(),
                             TextSource::Get("UI_ResetTime") + TimeHelper::GetTimeStringToNextDay());
}

namespace {

// The entry checks for one entry of the card's stage, then inPass with the
// stage looked up again (the checks may outlast a table reload).
void CheckEntry(const ::SceneStaticData* inScene, std::function<void(const ::SceneStaticData&)> inPass) {
  StageControl* stages = StageControl::Current();
  // Without a stage or a StageControl the press ends here and inPass isn't called. The same
  // silence follows a failed check, or a stage ID that is no longer in the table when the check
  // answers.
  if (!inScene || !stages) return;
  const std::string id = inScene->ID;
  stages->CheckLimit(
      inScene,
      [id, inPass = std::move(inPass)](bool isPass) {
        if (!isPass) return;
        if (const ::SceneStaticData* scene = ::SceneStaticData::GetStaticData(id)) inPass(*scene);
      },
      "", 1);
}

}  // namespace

void DayActivitySceneUI::OnEnterScene() {
  CheckEntry(m_SceneStaticData, [](const ::SceneStaticData& inScene) {
    CanvasControl* canvas = CanvasControl::Instance();
    if (!canvas) return;
    // The panel may arrive after this callback has returned, so the ID is copied and the row
    // looked up once more, rather than holding on to inScene.
    const std::string id = inScene.ID;
    canvas->ShowPanelAsync<EnterSceneUIControl>(std::string(EnterSceneUIControl::Name), [id](EnterSceneUIControl* panel) {
      if (!panel) return;
      panel->SetEnterSceneStaticData(::SceneStaticData::GetStaticData(id));
      panel->Reset();
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
    });
  });
}

void DayActivitySceneUI::OnNetPVE() {
  // inScene is the row CheckEntry has just looked up for the stage that was pressed, so the card
  // may have been given another stage in the meantime without changing which rooms are listed.
  CheckEntry(m_SceneStaticData, [](const ::SceneStaticData& inScene) { NetRoomListPanel::ShowPanel(&inScene, nullptr); });
}

void DayActivitySceneUI::OnCreateRoom() {
  CheckEntry(m_SceneStaticData, [](const ::SceneStaticData& inScene) {
    GNET::MatchRoom::MatchRoomControl::ProcessCreateRoom(&inScene, true);
  });
}

void DayActivitySceneUI::OnReward() {
  if (m_SceneStaticData) DropInfoControl::ShowPanel(TextSource::Get("UI_Battle_Reward1"), m_SceneStaticData->DropID);
}

// Both parameters are taken by value, so the coroutine's frame keeps its own copies while it
// waits. A reference to the caller's string could dangle after the first suspension.
engine::Task DayActivitySceneUI::LoadMonsterImage(engine::Ref<engine::RawImage> inImage, std::string inPicture) {
  engine::Ref<engine::RawImage> image = inImage;
  EngineHelper::SetActivity(image.get(), false);
  std::shared_ptr<engine::Texture2D> texture;
  // The stage table names a picture, never a path: nothing outside the
  // pictures' folder is read.
  if (PathGuard::IsPlainFileName(inPicture)) {
    // The task waits here until the load is done. A name "wolf" that passes the check is asked for
    // as "UI/MonsterImage/wolf". A refused or empty name skips the load and goes on with a null
    // texture; only the refused one is logged.
    co_yield FileSystem::Instance().CoLoadTexture2DAsync(
        std::string(MonsterImagePath) + inPicture,
        [&texture](std::shared_ptr<engine::Texture2D> inTexture) { texture = std::move(inTexture); });
  } else if (!inPicture.empty()) {
    engine::Log::Errorf("[DayActivitySceneUI] refused boss picture name {}", inPicture);
  }
  // The image can be destroyed during the wait above, so it has to be tested again before it is
  // touched.
  if (!image) co_return;
  image->texture = texture;
  EngineHelper::SetActivity(image.get(), true);
}
