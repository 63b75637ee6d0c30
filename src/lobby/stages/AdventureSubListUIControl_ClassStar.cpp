/*
 * Shows a chapter's star progress with its three reward steps and carries out the claim of a step.
 * ProcessClassStar draws the state from the account and the reward table, OnClickClassStar opens
 * the reward panel for a step, and that panel's claim button leads to OnClaimClassStar, which
 * sends the request and redraws on success. All of them work on the selected stage's reward type,
 * so the selection decides whose stars are counted.
 */
#include "lobby/stages/AdventureSubListUIControl.h"

#include "app/GameControl.h"
#include "battle/stage/StageManager.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/RequestRefusal.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/stages/AdventureStars.h"
#include "lobby/stages/SceneClassStarRewardInfo.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <array>
#include <string>

// With nothing selected the type falls back to Normal, so callers get a usable key in any case.
SceneStaticData::eType AdventureSubListUIControl::RewardType() const {
  const SceneStaticData* selected = SelectStaticData();
  return AdventureStars::RewardType(selected ? selected->Type() : SceneStaticData::eType::Normal);
}

void AdventureSubListUIControl::ProcessClassStar() {
  const SceneStaticData* selected = SelectStaticData();
  AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  // The bar needs both a selection and an account; lacking either, the whole block is hidden
  // rather than left with old numbers.
  if (!selected || !account) {
    EngineHelper::SetActivity(ClassStarObj.get(), false);
    return;
  }
  const SceneStaticData::eType type = RewardType();
  const SceneClassStarRewardStaticData* row = SceneClassStarRewardStaticData::GetStaticData(selected->ClassID, type);
  if (!row) {
    EngineHelper::SetActivity(ClassStarObj.get(), false);
    return;
  }
  EngineHelper::SetActivity(ClassStarObj.get(), true);
  const int total = SceneStaticData::GetClassTotalStar(SelectClassID, type, account->VersionControlInfo);
  const int earned = AdventureStars::Earned(*account, SelectClassID, type);
  EngineHelper::SetTextValue(ClassStarText.get(), std::to_string(earned) + "/" + std::to_string(total));
  // A chapter without stars would divide by zero, so its bar stays empty. With 6 of 15 stars the
  // fill is 0.4.
  if (ClassStarBar) ClassStarBar->fillAmount = total > 0 ? static_cast<float>(earned) / static_cast<float>(total) : 0.0f;

  const std::array<engine::Text*, 3> starTexts{ClassStarStep1_StarText.get(), ClassStarStep2_StarText.get(),
                                               ClassStarStep3_StarText.get()};
  const std::array<engine::GameObject*, 3> lids{ClassStarStep1_lid.get(), ClassStarStep2_lid.get(),
                                                ClassStarStep3_lid.get()};
  const std::array<engine::GameObject*, 3> glows{ClassStarStep1_CanOpen.get(), ClassStarStep2_CanOpen.get(),
                                                 ClassStarStep3_CanOpen.get()};
  // May be null when the account has no record for this chapter and type; every step then counts
  // as unclaimed.
  const SceneClassStarData* record = account->GetClassStarRecord(SelectClassID, static_cast<int>(type));
  for (int step = 1; step <= 3; ++step) {
    // Steps run from 1 to 3 in the table and the record, while the widget arrays start at 0.
    const size_t i = static_cast<size_t>(step - 1);
    const int need = AdventureStars::StepStar(*row, step);
    EngineHelper::SetTextValue(starTexts[i], std::to_string(need));
    const bool claimed = record && std::find(record->GetRewards.begin(), record->GetRewards.end(), step) !=
                                       record->GetRewards.end();
    // The lid stays on until the step is claimed; the glow also needs enough stars. For a step
    // needing 5, 4 stars show the lid alone, 5 show lid and glow, and after the claim both are
    // off.
    EngineHelper::SetActivity(lids[i], !claimed);
    EngineHelper::SetActivity(glows[i], !claimed && earned >= need);
  }
}

void AdventureSubListUIControl::OnClickClassStar(int inStep) {
  const SceneStaticData* selected = SelectStaticData();
  if (!selected || inStep < 1 || inStep > 3) return;
  const SceneClassStarRewardStaticData* row = SceneClassStarRewardStaticData::GetStaticData(SelectClassID, RewardType());
  if (!row) return;
  // The reward panel may call back after this panel is destroyed, so the callback holds a Ref and
  // tests it.
  const engine::Ref<AdventureSubListUIControl> self(this);
  SceneClassStarRewardInfo::ShowPanel(LocalizationText::GetFormat("UI_Stage_ClassStarStepReward", inStep), *row, inStep,
                                      [self](SceneClassStarRewardInfo* panel) {
                                        if (self) self->OnClaimClassStar(panel);
                                      });
}

void AdventureSubListUIControl::OnClaimClassStar(SceneClassStarRewardInfo* inPanel) {
  AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  ::StageManager* manager = account ? GameControl::Instance()->StageManager() : nullptr;
  // The manager is fetched only when there is an account, so this one test also covers the account
  // dereferenced below.
  if (!inPanel || !manager) return;
  const int step = inPanel->_Step;
  const SceneStaticData::eType type = RewardType();
  // Type and row are looked up again at the moment of the claim, because the selection or the
  // tables can change while the reward panel is open.
  const SceneClassStarRewardStaticData* row = SceneClassStarRewardStaticData::GetStaticData(SelectClassID, type);
  // A step already claimed ends silently, while too few stars get a message.
  if (!row || step < 1 || step > 3 || AdventureStars::IsClaimed(*account, *row, step)) return;
  if (AdventureStars::Earned(*account, SelectClassID, type) < AdventureStars::StepStar(*row, step)) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_Stage_ClassStarNotEnough"), true, 0);
    return;
  }
  // Paired with the Hide that opens the callback, ahead of the refusal branch, so a refused claim
  // also removes the waiting display.
  ConnectionUI::Show(ClassStarFlag);
  const engine::Ref<AdventureSubListUIControl> self(this);
  const engine::Ref<SceneClassStarRewardInfo> panel(inPanel);
  manager->ClassStarReward(SelectClassID, type, step, [self, panel](bool ok, const std::vector<ItemData>* inItems) {
    ConnectionUI::Hide(ClassStarFlag);
    if (!ok) {
      RequestRefusal::Show(nullptr);
      return;
    }
    // Redraws from the account, so the claimed step loses its lid and glow. Either panel may have
    // gone while the request ran, and the items are shown regardless.
    if (self) self->ProcessClassStar();
    if (panel) panel->HidePanel();
    ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"),
                                    inItems ? *inItems : std::vector<ItemData>{}, nullptr, true);
  });
}
