/*
 * Fills the end-of-battle window from the account manager's latest fight record. Start calls
 * Refresh, which writes both names, picks the outcome from the record's win difference, lays out
 * four duel rows and then opens the reward window. Refresh can run again on the same window, so it
 * sets each tag and row on or off explicitly. OnExit hands control back to the current stage.
 */
#include "online/screens/aipvp/AIPVPResultPanel.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "online/AIPVPManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <utility>

namespace AIPVP {

namespace {

// An index outside the list gives null, so an icon or tag list shorter than the four rows is not
// read past its end.
template <class T>
T* At(const std::vector<engine::Ref<T>>& inList, int inIndex) {
  return inIndex >= 0 && inIndex < static_cast<int>(inList.size()) ? inList[static_cast<std::size_t>(inIndex)].get()
                                                                    : nullptr;
}

}  // namespace

void AIPVPResultPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<AIPVPResultPanel>();
  engine::UIHandlers::Register<AIPVPResultPanel>("OnExit", &AIPVPResultPanel::OnExit);
}

// The qualified UIPanel::ShowPanel is needed because this method hides the inherited one; an
// unqualified call would call itself. A missing window is still passed on as null.
void AIPVPResultPanel::ShowPanel(std::function<void(AIPVPResultPanel*)> inCallback) {
  UIPanel::ShowPanel([inCallback = std::move(inCallback)](AIPVPResultPanel* inPanel) {
    if (inPanel) engine::Log::Infof("[AIPVPResultPanel] shown");
    if (inCallback) inCallback(inPanel);
  });
}

void AIPVPResultPanel::Start() { Refresh(); }

std::shared_ptr<engine::Sprite> AIPVPResultPanel::Portrait(int inHeroID) const {
  // A hero past the portraits shows the empty place rather than reading
  // outside the list.
  if (inHeroID < 0 || inHeroID >= static_cast<int>(CharacterIconSprites.size())) return NoCharacterSprite;
  return CharacterIconSprites[static_cast<std::size_t>(inHeroID)];
}

void AIPVPResultPanel::Refresh() {
  // The game, its account manager, the manager and the record may each be absent. The empty record
  // then stands in, so the code below reads script without null checks.
  const GameControl* game = GameControl::Existing();
  const ::AIPVPManager* manager = game && game->AccountManager ? game->AccountManager->AIPVPManager.get() : nullptr;
  const AccountData* own = game ? game->AccountData() : nullptr;
  static const AIFightData kNone;
  const AIFightData& script = manager && manager->LastAIFightData ? *manager->LastAIFightData : kNone;

  EngineHelper::SetTextValue(PlayerName.get(), own && own->Info ? MarkupText::Plain(own->Info->Name) : std::string());
  EngineHelper::SetTextValue(EnemyName.get(), script.Data.Info ? MarkupText::Plain(script.Data.Info->Name) : std::string());
  // Both tags go off first, so a draw leaves neither lit and a second Refresh keeps nothing from
  // the one before.
  EngineHelper::SetActivity(PlayerWinTag.get(), false);
  EngineHelper::SetActivity(EnemyWinTag.get(), false);
  // A difference of 1 or more is a win, below 0 a loss and 0 a draw: one duel won by each side
  // shows the draw text.
  const int diff = script.IsPlayerWinDiff();
  std::string result;
  if (diff >= 1) {
    EngineHelper::SetActivity(PlayerWinTag.get(), true);
    result = TextSource::Get("UI_Activity_AIPVPWin");
  } else if (diff < 0) {
    EngineHelper::SetActivity(EnemyWinTag.get(), true);
    result = TextSource::Get("UI_Activity_AIPVPLose");
  } else {
    result = TextSource::Get("UI_Activity_AIPVPDraw");
  }
  EngineHelper::SetTextValue(ResultText.get(), result);
  engine::Log::Infof("[AIPVPResultPanel] {}", result);

  for (int k = 0; k < 4; ++k) {
    const int p = script.PlayerOrder.GetIndex(k);
    const int e = script.EnemyOrder.GetIndex(k);
    engine::GameObject* row = At(RoleInfos, k);
    // Here -1 means that the side has no fighter in this place. The row is hidden when both sides
    // lack one; otherwise the missing side gets the empty portrait.
    if (p == -1 && e == -1) {
      EngineHelper::SetActivity(row, false);
      continue;
    }
    EngineHelper::SetActivity(row, true);
    if (engine::Image* icon = At(PlayerIcons, k)) icon->sprite = p == -1 ? NoCharacterSprite : Portrait(p);
    if (engine::Image* icon = At(EnemyIcons, k)) icon->sprite = e == -1 ? NoCharacterSprite : Portrait(e);
    engine::Image* playerLose = At(PlayerLoseTags, k);
    engine::Image* enemyLose = At(EnemyLoseTags, k);
    // Both lose tags start lit and the duel's winner has its own turned off. A drawn duel, or a
    // row with no entry in both info lists, therefore keeps both.
    EngineHelper::SetActivity(playerLose, true);
    EngineHelper::SetActivity(enemyLose, true);
    const std::size_t duel = static_cast<std::size_t>(k);
    if (duel < script.PlayerInfos.size() && duel < script.EnemyInfos.size()) {
      if (script.PlayerInfos[duel].IsWin)
        EngineHelper::SetActivity(playerLose, false);
      else if (script.EnemyInfos[duel].IsWin)
        EngineHelper::SetActivity(enemyLose, false);
    }
  }
  // This runs at the end of each Refresh, so refreshing again opens the rewards again.
  ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_Activity_AIPVPGetReward"), script.Items, nullptr, true);
}

void AIPVPResultPanel::OnExit() {
  engine::Log::Infof("[AIPVPResultPanel] back to the lobby");
  if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene("", false);
}

}  // namespace AIPVP
