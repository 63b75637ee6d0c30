/*
 * Shows the abyss ranking with the player's own progress and starts the next stage. Start and
 * OnEnable both go through Query, which binds the list's row callback and asks AbyssManager for
 * the set. The answer reaches Fill, which writes the player's fields and refills the list; ShowRow
 * then reads its players from the manager's container, not from the answer. OnEnterScene leads
 * through the line-up picker to ProcessMatch. Callbacks hold the panel by engine::Ref and test it
 * before use.
 */
#include "events/screens/activities/AbyssPanel.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/UIEvent.h"
#include "events/AbyssManager.h"
#include "events/activities/SoloRoomMatch.h"
#include "events/screens/activities/AbyssResultPanel.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "hero/screens/PlayerCardPanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPWindowFlow.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>
#include <utility>

namespace {

::AbyssManager* Abyss() {
  // Null while there is no game or no account manager, so callers test the result.
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AbyssManager.get() : nullptr;
}

}  // namespace

// ---- player row

int AbyssPlayerInfoUI::UpDownIndex(const AbyssPlayerData& inData, int inRank) {
  // Compares the layer this rank gives for the week after the record's with the layer held now.
  // With Layer 2, a new layer of 3 returns 0, 1 returns 1 and 2 returns 2.
  const int next = inData.GetNewLayer(inRank, inData.Week + 1);
  return next > inData.Layer ? 0 : next < inData.Layer ? 1 : 2;
}

void AbyssPlayerInfoUI::SetData(const AbyssPlayerData& inData, int inRank) {
  // OnClick needs the name and DBID later, so the row keeps its own copy.
  PlayerData = inData;
  SetAccountInfo(inData);
  EngineHelper::SetTextValue(Rank.get(), std::to_string(inRank));
  if (UpDownIcon) {
    const std::vector<std::string>& sprites = MiscSetting::Instance().RankUpDown;
    const size_t index = static_cast<size_t>(UpDownIndex(inData, inRank));
    // With too few pictures configured the icon stays as it was.
    if (index < sprites.size()) ItemIconControl::GetIconSrpite(sprites[index], UpDownIcon.get(), nullptr);
  }
  // With no last stage the text is set to empty rather than skipped, which clears what the row
  // showed for an earlier player.
  const ::SceneStaticData* last = inData.LastScene();
  EngineHelper::SetTextValue(LastLevelInfo.get(),
                             last ? last->SceneName() + "\n" + TimeHelper::GetTimeStringToLastWeek(inData.LastPassTime)
                                  : std::string());
}

void AbyssPlayerInfoUI::OnClick() {
  const std::string dbid = PlayerData.DBID;
  PlayerCardPanel::ShowPanel(PlayerData.Name, [](PlayerCardPanel*) {}, &dbid);
}

// ---- window

void AbyssPanel::ShowPanel(std::function<void(AbyssPanel*)> inCallback) {
  pvp_window::ShowOverToolBar<AbyssPanel>(std::move(inCallback));
}

// Passes false, so this query leaves the enter button alone; the one from OnEnable decides it.
void AbyssPanel::Start() { Query(false); }

void AbyssPanel::OnEnable() {
  // A new window asks at its start as well: the first show asks twice.
  Query(true);
}

void AbyssPanel::Query(bool isShowing) {
  if (PlayerScrollView) {
    engine::Ref<AbyssPanel> self = this;
    PlayerScrollView->fillCell = [self](engine::Transform* inRow, int inIndex) {
      if (AbyssPanel* panel = self.get()) panel->ShowRow(inRow, inIndex);
    };
  }
  ::AbyssManager* abyss = Abyss();
  if (!abyss) return;
  engine::Ref<AbyssPanel> self = this;
  // On an error or without data the window keeps what it already shows.
  abyss->QueryAbyssData([self, isShowing](const WWWError* inError, const ::AbyssPlayerContainer* inData) {
    AbyssPanel* panel = self.get();
    if (panel && !inError && inData) panel->Fill(*inData, isShowing);
  });
}

void AbyssPanel::Fill(const ::AbyssPlayerContainer& inData, bool isShowing) {
  const ::AbyssManager* abyss = Abyss();
  // The two arms differ in type, so the result is a temporary copy whose life the reference
  // extends. Without a manager it is empty, and the player's part is skipped.
  const std::optional<AbyssPlayerData>& own = abyss ? abyss->MyPlayerData : std::nullopt;
  if (own) {
    if (DayActivitySceneUI) DayActivitySceneUI->SetSceneStaticData(own->NextScene());
    // BossDamage counts percent already dealt: 37 leaves 63, a bar of 0.63 and "63" in the text.
    const int left = 100 - own->BossDamage;
    if (ValueBar) ValueBar->fillAmount = static_cast<float>(left) / 100.0f;
    EngineHelper::SetTextValue(Damage.get(), TextSource::GetFormat("UI_WorldBossLastHP", left) + "%");
  }
  if (PlayerScrollView) {
    // The count goes in before the refill, so the list lays out the new number of rows.
    PlayerScrollView->totalCount = static_cast<int>(inData.Datas.size());
    PlayerScrollView->RefillCells(0);
  }
  // A last passed stage of 28 still shows the button, 29 hides it. Without an own record the
  // button keeps its state.
  if (isShowing && own) EngineHelper::SetActivity(EnterButton.get(), own->LastSceneLv < kLastEnterableLevel);
  if (!inData.WeekReward.empty()) ExtraRewardUIControl::ShowPanel("", inData.WeekReward, {}, true);
}

void AbyssPanel::ShowRow(engine::Transform* inRow, int inIndex) {
  AbyssPlayerInfoUI* row = inRow ? inRow->gameObject()->GetComponent<AbyssPlayerInfoUI>() : nullptr;
  const ::AbyssManager* abyss = Abyss();
  if (!row || !abyss || !abyss->AbyssPlayerContainer) return;
  const std::vector<AbyssPlayerData>& players = abyss->AbyssPlayerContainer->Datas;
  // The container is read when the list asks for a row, so the index is checked against its size
  // at that moment.
  if (inIndex < 0 || inIndex >= static_cast<int>(players.size())) return;
  // The order of Datas is the ranking: index 0 is shown as rank 1.
  row->SetData(players[inIndex], inIndex + 1);
}

void AbyssPanel::Update() {
  const float now = engine::Time::time();
  // LastUpdateTime holds the time the next refresh is due, not the last one. A refresh at 10.0
  // sets it to 11.0, and frames before that return here.
  if (now < LastUpdateTime) return;
  LastUpdateTime = now + 1;
  EngineHelper::SetTextValue(WeekResetTime.get(), TimeHelper::GetTimeStringToNextWeek());
}

void AbyssPanel::OnReward() { KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::Abyss); }

void AbyssPanel::OnEnterScene() {
  const ::SceneStaticData* stage = DayActivitySceneUI ? DayActivitySceneUI->SceneStaticData() : nullptr;
  const ::AbyssManager* abyss = Abyss();
  if (!stage) return;
  // The stage passed last is not entered again. The comparison is by address, so it relies on both
  // sides pointing at the same static entry.
  if (abyss && abyss->MyPlayerData && abyss->MyPlayerData->LastScene() == stage) return;
  pvp_window::AfterPicker(this, stage, [](AbyssPanel& panel) { panel.StartCoroutine(panel.ProcessMatch()); });
}

engine::Task AbyssPanel::ProcessMatch() {
  // Read again because this runs after the picker; with no stage, an empty id is passed on.
  const ::SceneStaticData* stage = DayActivitySceneUI ? DayActivitySceneUI->SceneStaticData() : nullptr;
  engine::Ref<AbyssPanel> self = this;
  return solo_room::ProcessMatch(self, stage ? stage->ID : std::string(), [self] {
    if (AbyssPanel* panel = self.get()) panel->ProcessDisconnectWhenMatch();
  });
}

void AbyssPanel::ProcessDisconnectWhenMatch() { solo_room::ProcessDisconnectWhenMatch(this); }

void AbyssPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<AbyssPanel>();
  engine::ComponentRegistry::Register<AbyssPlayerInfoUI>();
  using engine::UIHandlers;
  UIHandlers::Register<AbyssPanel>("OnEnterScene", &AbyssPanel::OnEnterScene);
  UIHandlers::Register<AbyssPanel>("OnReward", &AbyssPanel::OnReward);
  UIHandlers::Register<AbyssPlayerInfoUI>("OnClick", &AbyssPlayerInfoUI::OnClick);
  // The result window is registered along with this one, so one call readies both.
  AbyssResultPanel::RegisterTypes();
}
