/*
 * Shows the outcome of a boss battle and, after a continuous fight, may go on to the next round.
 * Each ShowPanel opens the panel through the canvas and then fills it: SetData stores the damage
 * and finds the player's best, and Display turns both into shares of the boss's HP. The world boss
 * path decides on another round at once from the data it was given. The guild boss path first asks
 * the manager for the match again and decides when the answer arrives.
 */
#include "guild/screens/GuildBossResultPanel.h"

#include "app/GameControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "guild/GuildBossManager.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildPanelAccess.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>
#include <utility>

namespace {

using guild_panels::Root;

std::string OwnID() {
  ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Info ? root->AccountData->Info->_id : std::string();
}

// The format multiplies by 100 and keeps three decimals, so 0.0123456 becomes "1.235%".
std::string Percent(float inShare) {
  return StringFormat::Format(GuildBossResultPanel::PercentFormat, inShare);
}

void Fill(engine::Image* inBar, float inShare) {
  if (inBar) inBar->fillAmount = inShare;
}

// Gives null unless the current level is a continuous fight, so callers need a single test. The
// level info still belongs to StageControl.
const LoadLevelInfo* ContinuousStage() {
  StageControl* stage = StageControl::Current();
  const LoadLevelInfo* level = stage ? stage->CurrentLevelInfo.get() : nullptr;
  return level && level->IsContinuousFight ? level : nullptr;
}

}  // namespace

// The callback takes copies of its data, because the panel may open after the caller's objects are
// gone. Without a canvas nothing opens and inCallback is not run.
void GuildBossResultPanel::ShowPanel(const PVEResult& inResult, const ::WorldBossData& inData, int64_t inDamage,
                                     BossType inType, std::function<void()> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<GuildBossResultPanel>(
      std::string(UIName), [inResult, inData, inDamage, inType, inCallback](GuildBossResultPanel* inPanel) {
        if (!inPanel) return;
        inPanel->SetData(inData, inDamage, inType);
        inPanel->ShowReward(inResult);
        inPanel->Callback = inCallback;
        ContinueWorldBoss(inData);
      });
}

void GuildBossResultPanel::ShowPanel(const Guild::GuildBoss::GuildBossData& inData, const PVEResult& inResult,
                                     BossType inType, std::function<void()> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<GuildBossResultPanel>(
      std::string(UIName), [inData, inResult, inType, inCallback](GuildBossResultPanel* inPanel) {
        if (!inPanel) return;
        inPanel->Callback = inCallback;
        // This form takes the damage from the battle result, while inData still describes the boss
        // before the battle.
        inPanel->SetData(inData, inResult.BossDamage, inType);
        inPanel->ShowReward(inResult);
        if (::AccountManager* root = Root(); root && root->GuildBossManager) {
          // The HP from before the battle is kept for ContinueGuildBoss, as the refreshed
          // container no longer tells it.
          const int64_t before = inData.Info.NowHP();
          // Asks the manager directly, whatever is left of the 30 s wait. The wait is then
          // restarted, so that an open guild boss view does not repeat the request.
          root->GuildBossManager->QueryGuildBossDatas(
              [before](const WWWError*, const Guild::GuildBoss::GuildBossContainer* inRefreshed) {
                ContinueGuildBoss(before, inRefreshed);
              });
        }
        ::GuildBossPanel::SetNextQueryTime();
      });
}

void GuildBossResultPanel::ShowReward(const PVEResult& inResult) {
  if (!Reward) return;
  // A battle without a result passes an empty list, so no items of an earlier battle stay on show.
  Reward->Items(inResult.Result ? inResult.Result->ItemList : std::vector<ItemData>{});
}

void GuildBossResultPanel::SetData(const ::WorldBossData& inData, int64_t inDamage, BossType inType) {
  eBossType = inType;
  Damage = inDamage;
  WorldBossData = inData;
  const ::SceneStaticData* scene = inData.Info.SceneStaticData();
  EngineHelper::SetTextValue(BossName.get(), scene ? scene->SceneName() : std::string());
  // MaxDamage keeps its value if the player has no record; on a new panel that is 0, which Display
  // shows as a dash.
  if (const PlayerWorldBossDamage* own = inData.GetPlayerWorldBossDamage(OwnID())) MaxDamage = own->MaxDamage;
  const float maxHP = static_cast<float>(inData.Info.BossMaxHP());
  // For a world boss the last bar shows NowLeaveTime, the time left, and not the HP left.
  Display(maxHP, inData.Info.NowLeaveTime(), scene ? scene->BossPicture : std::string());
}

void GuildBossResultPanel::SetData(const Guild::GuildBoss::GuildBossData& inData, int64_t inDamage, BossType inType) {
  eBossType = inType;
  Damage = inDamage;
  GuildBossData = inData;
  const ::SceneStaticData* scene = inData.Info.SceneStaticData();
  EngineHelper::SetTextValue(BossName.get(), scene ? scene->SceneName() : std::string());
  const std::string own = OwnID();
  // The list holds other members too, so the player's record is found by account ID and the search
  // stops there.
  for (const Guild::GuildBoss::PlayerGuildBossDamage& entry : inData.Damages)
    if (entry.AID == own) {
      MaxDamage = entry.MaxDamage;
      break;
    }
  const float maxHP = static_cast<float>(inData.Info.BossMaxHP());
  // NowHP is from before the battle, so this battle's damage is taken off here: 4,000,000 less
  // 123,456 leaves 3,876,544, or 38.765% of 10,000,000. Damage beyond the HP left gives a negative
  // value, which the next line turns into 0.
  const float left = static_cast<float>(inData.Info.NowHP() - Damage);
  Display(maxHP, left > 0.0f ? left / maxHP : 0.0f, scene ? scene->BossPicture : std::string());
}

// Reads the Damage and MaxDamage members, so SetData has to set them before this call.
void GuildBossResultPanel::Display(float inMaxHP, float inLastShare, const std::string& inPicture) {
  if (MonsterIcon && !inPicture.empty())
    if (GameControl* game = GameControl::Existing())
      game->StartCoroutine(DayActivitySceneUI::LoadMonsterImage(MonsterIcon, inPicture));
  // Equalling the best is no record. With no best, MaxDamage is 0 and any damage above 0 counts as
  // one.
  if (MaxDamage < Damage && DamageText) DamageText->color = NewRecordColor;
  const float damageShare = static_cast<float>(Damage) / inMaxHP;
  EngineHelper::SetTextValue(DamageText.get(), Percent(damageShare));
  Fill(DamageValueBar.get(), damageShare);
  if (MaxDamage != 0) {
    const float bestShare = static_cast<float>(MaxDamage) / inMaxHP;
    EngineHelper::SetTextValue(MaxDamageText.get(), Percent(bestShare));
    Fill(MaxDamageValueBar.get(), bestShare);
  } else {
    // The best bar is not touched here and keeps the fill it had.
    EngineHelper::SetTextValue(MaxDamageText.get(), "-");
  }
  EngineHelper::SetTextValue(LastHP.get(), Percent(inLastShare));
  Fill(LastHPValueBar.get(), inLastShare);
}

void GuildBossResultPanel::OnConfirm() {
  if (Callback) Callback();
}

void GuildBossResultPanel::ContinueWorldBoss(const ::WorldBossData& inData) {
  if (!ContinuousStage()) return;
  // A boss of an earlier game day is gone: no second round against it.
  if (TimeHelper::NowTime().Date() != inData.Info.StartTime.Date()) return;
  AutoMatchControl::ProcessNetContinueAutoMatch();
}

// The current level is read when the answer arrives, not when the panel opened, so a fight that is
// no longer current starts no new round.
void GuildBossResultPanel::ContinueGuildBoss(int64_t inHPBefore,
                                             const Guild::GuildBoss::GuildBossContainer* inRefreshed) {
  const LoadLevelInfo* level = ContinuousStage();
  if (!level || inHPBefore <= 0 || !inRefreshed || !inRefreshed->Data) return;
  const ::SceneStaticData* scene = inRefreshed->Data->Info.SceneStaticData();
  // The refreshed match may name another stage; the next round starts only if it is still the one
  // being played.
  if (!scene || scene->ID != level->SceneStaticID) return;
  AutoMatchControl::ProcessNetContinueAutoMatch();
}
