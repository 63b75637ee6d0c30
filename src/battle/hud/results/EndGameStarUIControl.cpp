/*
 * Plays the victory star sequence and then hands over to the reward screen. Activating the panel
 * runs OnEnable, which hides everything that is revealed later and starts the coroutine CoShow.
 * CoShow fills the texts at once, then uses timed waits to bring out the stars, the diamond badges
 * and finally the continue button. Start separately preloads the reward screen in a hidden state.
 * The sequence ends in OnContinue, called by the player or, in a continuous fight, by CoShow
 * itself.
 */
#include "battle/hud/results/EndGameStarUIControl.h"

#include "app/GameControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <cstddef>
#include <memory>

namespace {

// Null until the game is initialised, and the instance is not touched before that check. Callers
// must handle null.
const AccountData* Account() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountData();
}

// Gives null for an index past the end, so a template with fewer than three entries in a list does
// not cause an out-of-range read.
template <class T>
T* At(const std::vector<engine::Ref<T>>& inList, std::size_t inIndex) {
  return inIndex < inList.size() ? inList[inIndex].get() : nullptr;
}

}  // namespace

void EndGameStarUIControl::ShowPanel() {
  UIPanel::ShowPanel([](EndGameStarUIControl* panel) {
    if (panel) panel->gameObject()->SetActive(true);
  });
}

bool EndGameStarUIControl::IsShow() {
  const CanvasControl* canvas = Canvas();
  return canvas && canvas->ContainPanel(Name);
}

// The base class must be named here: a plain IsShow() would pick this class's own registry test,
// which is also true for a hidden panel.
bool EndGameStarUIControl::IsShowing() { return UIPanel::IsShow(); }

std::string EndGameStarUIControl::FormatTime(int inSeconds) {
  // Negative times count as zero. Otherwise 75 gives 75 / 60 = 1 and 75 % 60 = 15, so "01:15".
  if (inSeconds < 0) inSeconds = 0;
  return fmt::format("{:02}:{:02}", inSeconds / 60, inSeconds % 60);
}

void EndGameStarUIControl::Start() {
  CanvasControl* canvas = Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<EndGameRewardUIControl>(std::string(EndGameRewardUIControl::Name), false,
                                               [](EndGameRewardUIControl* panel) {
                                                 if (panel) panel->gameObject()->SetActive(false);
                                               });
}

void EndGameStarUIControl::OnEnable() {
  if (SoundControl* sound = SoundControl::Instance()) sound->PlayBGM(WinSound);
  // Hiding comes before the coroutine starts, so it clears what an earlier showing left visible
  // and cannot undo what CoShow switches on.
  for (const auto* list : {&StarAnimationList, &DiamondList})
    for (const auto& object : *list) EngineHelper::SetActivity(object.get(), false);
  for (const auto& object : {PerfectObj, ClearObj, ClickObj, ContinueButton})
    EngineHelper::SetActivity(object.get(), false);
  StartCoroutine(CoShow());
}

engine::Task EndGameStarUIControl::CoShow() {
  const StageControl* stage = StageControl::Current();
  // The shared pointer keeps the level info alive across the waits below; its IsContinuousFight
  // flag is read only after the stars are out.
  const std::shared_ptr<LoadLevelInfo> info = stage ? stage->CurrentLevelInfo : nullptr;
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  const BattleStageControl* battle = BattleStageControl::Instance();
  const std::shared_ptr<StageMissionControl> statistics = battle ? battle->StageMissionControl : nullptr;
  // A row exists only if the level info does, so this test covers both. Leaving here keeps the
  // continue button hidden.
  if (!row || !statistics) {
    engine::Log::Warning("[EndGameStarUIControl] no stage or battle statistics to show");
    co_return;
  }
  const std::string sceneID = info->SceneStaticID;
  EngineHelper::SetTextValue(TitleText.get(), row->SceneName());
  EngineHelper::SetTextValue(TimeText.get(), FormatTime(statistics->FinishTime));
  EngineHelper::SetTextValue(HitText.get(), std::to_string(statistics->Hit));

  const AccountData* account = Account();
  const std::string version = account ? account->VersionControlInfo : std::string();
  // One character per star, '1' meaning earned. The string's length also drives both loops below,
  // while condition and diamond lookups count stars from 1, hence the i + 1.
  std::string stars = "000";
  statistics->GetStarCount(sceneID, stars, battle->IsEndGame);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (StarConditionControl* condition = At(StarList, i))
      condition->SetCondition(StarConditionStaticData::GetConditionString(sceneID, static_cast<int>(i) + 1), "",
                              stars[i] == '1', false);
  }
  const bool perfect = stars == "111";
  EngineHelper::SetActivity(PerfectObj.get(), perfect);
  EngineHelper::SetActivity(ClearObj.get(), !perfect);
  EngineHelper::SetActivity(ClickObj.get(), true);
  co_yield engine::WaitForSeconds{ShowStarDeltaTime};

  // The record is read after the wait: the report is the reward screen's,
  // so it still holds the stars from before this battle.
  account = Account();
  const SceneData* record = account ? account->GetSceneData(sceneID) : nullptr;
  const std::string before = record ? record->StarString : std::string();
  // With the default delays, "111" shows its stars at 2, 2.5 and 3 seconds and the button at 3.5.
  // A missed star adds no pause.
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const bool earned = stars[i] == '1';
    EngineHelper::SetActivity(At(StarAnimationList, i), earned);
    if (engine::Text* label = At(DiamondTextList, i))
      EngineHelper::SetTextValue(label, "+" + std::to_string(row->GetStarDiamond(static_cast<int>(i) + 1, version)));
    // A missing or short record counts as not earned before. With "100" on record and "101" now,
    // star 1 animates without a badge and star 3 gets both.
    const bool firstTime = i >= before.size() || before[i] != '1';
    EngineHelper::SetActivity(At(DiamondList, i), earned && firstTime);
    if (earned) co_yield engine::WaitForSeconds{StarInterval};
  }
  EngineHelper::SetActivity(ContinueButton.get(), true);
  if (!info->IsContinuousFight) co_return;
  co_yield engine::WaitForSeconds{ContinuousFightWaitTime};
  OnContinue();
}

void EndGameStarUIControl::OnContinue() {
  ClosePanel();
  EndGameRewardUIControl::ShowPanel();
}
