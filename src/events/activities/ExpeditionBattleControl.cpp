/*
 * Runs an expedition battle from set-up to the result window. ProcessInit copies the opponent,
 * waits for the player's team, applies the recorded damage and requests the opposing heroes, whose
 * creation callbacks fill Enemys. Update polls CheckOutcome while the policy turns the time limit
 * into a loss, and both end in ProcessEndGame, which acts only once. It writes the outcome into
 * the record shared with the expedition service before that record goes into the end request.
 * Damage is a percentage of maximum HP lost, from 0 for unhurt to 100 for dead.
 */
#include "events/activities/ExpeditionBattleControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/model/EndGameRequest.h"
#include "battle/model/SceneResultData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "events/ExpeditionManager.h"
#include "events/screens/activities/ExpeditionResultPanel.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleData.h"
#include "net/WWWError.h"
#include "online/rooms/NetAISetting.h"
#include "sdk/AnalysisEventManager.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

using Expedition::ExpeditionInfo;

// Callers that use the result as a map key test CharacterData first, so the empty fallback does
// not become a key.
std::string HeroID(const CharacterControl& inCharacter) {
  return inCharacter.CharacterData ? inCharacter.CharacterData->StaticID : std::string();
}

// An empty list counts as all dead; a combatant already destroyed counts as
// dead too.
bool AllDead(const std::vector<engine::Ref<CharacterControl>>& inSide) {
  return std::all_of(inSide.begin(), inSide.end(), [](const engine::Ref<CharacterControl>& c) {
    return !c || c->IsDead();
  });
}

// Log text only: entries 1 with 35 and 3 with 100 give {1: 35, 3: 100}. A length above 1 means an
// entry already follows the brace, so a comma is due.
std::string MapText(const Expedition::HpMap& inMap) {
  std::string text = "{";
  for (const auto& [id, damage] : inMap) {
    if (text.size() > 1) text += ", ";
    text += id + ": " + std::to_string(damage);
  }
  return text + "}";
}

std::string EnteredSceneID() {
  const StageControl* stage = StageControl::Current();
  const LoadLevelInfo* info = stage ? stage->CurrentLevelInfo.get() : nullptr;
  return info ? info->SceneStaticID : std::string();
}

}  // namespace

void ExpeditionBattleControl::Policy::OnTimeUp() {
  // The reference is tested because the policy is owned separately and can outlive the controller.
  if (ExpeditionBattleControl* control = m_Control.get()) control->ProcessEndGame(false);
}

std::shared_ptr<ILevelDesignPolicy> ExpeditionBattleControl::CreatePolicy(::LevelDesignControl& inLevel) {
  auto* control = inLevel.gameObject()->GetComponent<ExpeditionBattleControl>();
  // A second call for the same level finds the first controller and wraps it in a new policy, so
  // two controllers never decide one battle.
  if (!control) control = inLevel.gameObject()->AddComponent<ExpeditionBattleControl>();
  inLevel.ExpeditionBattleControl = control;
  return std::make_shared<Policy>(control);
}

void ExpeditionBattleControl::SetDamageHP(CharacterData& ioCharacter, int32_t inDamage) {
  // Both operands are cast before dividing, as integer division would turn every partial damage
  // into 0. Damage 50 gives 0.5, and on a maximum of 10001 that is 5000.5, stored as 5000.
  const float rate = static_cast<float>(ExpeditionInfo::DamageBase - inDamage) /
                     static_cast<float>(ExpeditionInfo::DamageBase);
  const float hp = rate * static_cast<float>(ioCharacter.Attr.MAX_HP());
  int32_t value = 0;
  // Converting a float outside the integer's range is undefined in C++, so the limits are tested
  // before the cast. NaN needs its own branch because it fails both comparisons and would reach
  // the cast.
  if (std::isnan(hp))
    value = 0;
  else if (hp >= static_cast<float>(std::numeric_limits<int32_t>::max()))
    value = std::numeric_limits<int32_t>::max();
  else if (hp <= static_cast<float>(std::numeric_limits<int32_t>::min()))
    value = std::numeric_limits<int32_t>::min();
  else
    value = static_cast<int32_t>(hp);
  ioCharacter.DirectSetHP(value);
}

// Makes the first check due at once; later ones are spaced by kCheckPeriod.
void ExpeditionBattleControl::Awake() { LastUpdateTime = engine::Time::time(); }

void ExpeditionBattleControl::Start() { StartCoroutine(ProcessInit()); }

engine::Task ExpeditionBattleControl::ProcessInit() {
  GameControl* game = GameControl::Existing();
  ::ExpeditionManager* manager =
      game && game->AccountManager ? game->AccountManager->ExpeditionManager.get() : nullptr;
  // Stays null without a service or a record, and the outcome methods then return without doing
  // anything.
  ExpeditionData = manager && manager->ExpeditionData ? &*manager->ExpeditionData : nullptr;
  const AccountData* enemy = ExpeditionData ? ExpeditionData->GetEnemy(ExpeditionData->Info.Level) : nullptr;
  if (!enemy) {
    FailNoEnemy();
    co_return;
  }
  // The pointer leads into the shared record, while the loop below lets frames pass. The copy
  // keeps the opponent valid even if the record is replaced meanwhile.
  EnemyAccountData = *enemy;
  const size_t lineUp = StageControl::GetCharacterGenres().size();

  for (;;) {
    // Rebuilt on each pass, so a hero found in an earlier frame is not listed twice.
    Players.clear();
    if (BattleStageControl* battle = BattleStageControl::Instance())
      for (CharacterControl* player : battle->GetPlayerCharacterControls()) Players.emplace_back(player);
    // The test for empty matters when the line-up size is 0: an empty Players list counts as all
    // dead and would lose the battle.
    if (Players.size() >= lineUp && !Players.empty()) break;
    co_yield engine::NextFrame{};
  }
  for (const engine::Ref<CharacterControl>& player : Players) {
    if (!player || !player->CharacterData) continue;
    // A hero without an entry keeps the HP it was created with.
    auto found = ExpeditionData->Info.PlayerHpMap.find(HeroID(*player));
    if (found != ExpeditionData->Info.PlayerHpMap.end()) SetDamageHP(*player->CharacterData, found->second);
  }

  int index = 0;
  for (const RoleData* role : HeroesToSpawn(*EnemyAccountData)) CreateEnemy(*EnemyAccountData, *role, index++);
  // Until this point the initial count of 4 keeps CheckOutcome from taking an empty Enemys for a
  // win. A count of 0, when every opponent was already dead, makes the next due check a win.
  EnemyCount = index;
  engine::Log::Infof("[Expedition] level {} against {}: {} opponent heroes", ExpeditionData->Info.Level,
                     EnemyAccountData->Info ? EnemyAccountData->Info->Name : std::string(), EnemyCount);
}

// The pointers lead into inEnemy's RoleMap, so the account must outlive the list and its map must
// not change meanwhile.
std::vector<const RoleData*> ExpeditionBattleControl::HeroesToSpawn(const AccountData& inEnemy) const {
  std::vector<const RoleData*> heroes;
  for (const auto& [key, role] : inEnemy.RoleMap) {
    if (ExpeditionData) {
      auto found = ExpeditionData->Info.EnemyHpMap.find(role.StaticID);
      // Recorded damage of 100 leaves the hero out, while 99 still spawns it. Without a record
      // every hero is returned.
      if (found != ExpeditionData->Info.EnemyHpMap.end() && found->second >= ExpeditionInfo::DamageBase) continue;
    }
    heroes.push_back(&role);
  }
  return heroes;
}

void ExpeditionBattleControl::CreateEnemy(const AccountData& inEnemy, const RoleData& inRole, int inIndex) {
  ::RoleData role = inRole;
  std::shared_ptr<::CharacterData> data = role.CreateCharacterData(inEnemy);
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!data || !battle) {
    engine::Log::Warningf("[Expedition] opponent hero {} cannot be made", inRole.StaticID);
    return;
  }
  const ::CharacterStaticData* row = role.CharacterStaticData();
  const std::string name = row ? row->CHAR_NAME() : role.StaticID;
  CharacterControl* main = battle->MainPlayerControl.get();
  // The callback may run after this object is gone, so it holds a checked reference, and it
  // captures the name and ID by value because inRole need not live that long.
  engine::Ref<ExpeditionBattleControl> self = this;
  const std::string id = role.StaticID;
  battle->CreateMainCharacterControl(
      data, name, main ? main->gameObject() : nullptr, CampEnum::ENEMY_CAMP,
      [self, name, id, inIndex](CharacterControl* inEnemy) {
        ExpeditionBattleControl* control = self.get();
        if (!control || !inEnemy) return;
        BattleStageControl* root = BattleStageControl::Instance();
        if (!inEnemy->BloodUI)
          if (::BattleHUDControl* hud = root ? root->BattleHUDControl.get() : nullptr)
            inEnemy->BloodUI = hud->CreateBloodUI(inEnemy, inEnemy->BloodUIHeight);
        if (BloodControl* bar = inEnemy->BloodUI.get()) {
          bar->SetName(name);
          bar->IsAlwaysShow = true;
          bar->gameObject()->SetActive(true);
        }
        // CheckOutcome counts this list against EnemyCount, so a hero counts as arrived only once
        // its callback has run.
        control->Enemys.emplace_back(inEnemy);
        const ::LevelDesignControl* level = root ? root->LevelDesignControl.get() : nullptr;
        // Index 1 is the opponent's born point. On a level without it the hero stays where it was
        // created.
        if (level && level->RandomPlayerBornPositions.size() > 1 && level->RandomPlayerBornPositions[1]) {
          const engine::Transform* point = level->RandomPlayerBornPositions[1]->transform();
          engine::Transform* body = inEnemy->transform();
          body->SetRotation(point->rotation());
          // The row runs along the born point's own right-hand axis, so it turns with the point.
          // Place 0 stands on the point, place 1 is 2 units away and place 3 is 6.
          body->SetPosition(point->position() +
                            point->rotation() * engine::Vector3::right() * (static_cast<float>(inIndex) * kEnemySpacing));
        }
        GameControl* game = GameControl::Existing();
        inEnemy->RealShadow(game && game->CustomSetting && game->CustomSetting->IsRealShadow());
        NetAISetting::Instance().SetNewAI(*inEnemy);
        if (control->ExpeditionData && inEnemy->CharacterData) {
          // Damage from an earlier battle carries over: an entry of 35 starts the hero at 65
          // percent of its maximum.
          auto found = control->ExpeditionData->Info.EnemyHpMap.find(id);
          if (found != control->ExpeditionData->Info.EnemyHpMap.end())
            SetDamageHP(*inEnemy->CharacterData, found->second);
        }
        engine::Log::Infof("[Expedition] opponent hero {} ({}) in place {}", name, id, inIndex);
      });
}

void ExpeditionBattleControl::Update() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || battle->IsEndGame) return;
  CheckOutcome(engine::Time::time());
}

void ExpeditionBattleControl::CheckOutcome(float inNow) {
  if (m_Ended || !ExpeditionData) return;
  // Returns before the due time moves, so the check runs as soon as the last opponent arrives
  // instead of up to a second later.
  if (static_cast<int32_t>(Enemys.size()) < EnemyCount) return;
  if (inNow < LastUpdateTime) return;
  // Holds the next due time, despite its name. After a check at 0.0 a call at 0.5 returns, and one
  // at 1.0 passes because the comparison above is strict.
  LastUpdateTime = inNow + kCheckPeriod;
  if (AllDead(Enemys))
    ProcessEndGame(true);
  else if (AllDead(Players))
    ProcessEndGame(false);
}

// The losing side is written as fully damaged whatever HP it has left, and the winning side with
// its present damage. After a win a hero at 700 of 1000 is stored as 30; after a loss an opponent
// at 250 of 1000 is stored as 75.
void ExpeditionBattleControl::WriteOutcome(bool IsWin) {
  if (!ExpeditionData) return;
  ExpeditionInfo& info = ExpeditionData->Info;
  for (const engine::Ref<CharacterControl>& player : Players) {
    // A destroyed hero has no ID left to read, so its earlier entry stays as it was.
    if (!player || !player->CharacterData) continue;
    info.PlayerHpMap[HeroID(*player)] =
        IsWin ? ExpeditionInfo::GetDamageRate(*player->CharacterData) : ExpeditionInfo::DamageBase;
  }
  for (const engine::Ref<CharacterControl>& enemy : Enemys) {
    if (!enemy || !enemy->CharacterData) continue;
    info.EnemyHpMap[HeroID(*enemy)] =
        IsWin ? ExpeditionInfo::DamageBase : ExpeditionInfo::GetDamageRate(*enemy->CharacterData);
  }
}

void ExpeditionBattleControl::ProcessEndGame(bool IsWin) {
  if (m_Ended || !ExpeditionData) return;
  // Set before anything else happens, so a second ending raised during the calls below returns at
  // the test above.
  m_Ended = true;
  if (BattleStageControl* battle = BattleStageControl::Instance())
    if (::LevelDesignControl* level = battle->LevelDesignControl.get()) level->SetEndGame();
  ::EndGameRequest request;
  request.SceneData.SceneID = EnteredSceneID();
  if (IsWin)
    AnalysisEventManager::GameWinEvent(request.SceneData.SceneID);
  else
    AnalysisEventManager::GameLoseEvent(request.SceneData.SceneID);
  engine::Log::Infof("[Expedition] battle {}", IsWin ? "won" : "lost");
  // Has to come before the record is put into the request, which would otherwise carry the damage
  // from before this battle.
  WriteOutcome(IsWin);
  request.CharacterGenres = StageControl::GetCharacterGenres();
  if (const BattleStageControl* battle = BattleStageControl::Instance(); battle && battle->StageMissionControl)
    request.StageFightLog = StageManager::ProcessLogInfo(request.SceneData.SceneID, *battle->StageMissionControl);
  request.GetReward = IsWin ? 1 : 0;
  request.Expedition = ExpeditionData->Info;
  engine::Log::Infof("[Expedition] end request PlayerHpMap {} EnemyHpMap {}", MapText(ExpeditionData->Info.PlayerHpMap),
                     MapText(ExpeditionData->Info.EnemyHpMap));
  GameControl* game = GameControl::Existing();
  ::StageManager* stages = game && game->AccountManager ? game->StageManager() : nullptr;
  if (!stages) {
    engine::Log::Warning("[Expedition] no account to report the battle to");
    return;
  }
  // The reply arrives later, possibly after the battle scene is gone, so the callback goes through
  // a checked reference.
  engine::Ref<ExpeditionBattleControl> self = this;
  stages->EndGameRequest(request, [self, IsWin](const WWWError* inError, const SceneResultData* inResult) {
    if (ExpeditionBattleControl* control = self.get()) control->OnEndGameResult(IsWin, inError, inResult);
  });
}

void ExpeditionBattleControl::OnEndGameResult(bool IsWin, const WWWError* inError, const SceneResultData* inResult) {
  if (inError || !inResult) {
    engine::Log::Warningf("[Expedition] end request failed: {}", inError ? inError->ToString() : std::string("no reply"));
    return;
  }
  // The closing callback captures nothing and looks the stage up when it runs, so it does not
  // depend on this controller still existing.
  ExpeditionResultPanel::ShowPanel(this, IsWin, *inResult, [] {
    if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene("", false);
  });
}

void ExpeditionBattleControl::FailNoEnemy() {
  // Blocks ProcessEndGame, so a later time limit neither writes the record nor sends an end
  // request.
  m_Ended = true;
  engine::Log::Warning("[Expedition] no opponent for the level; back to the lobby");
  if (BattleStageControl* battle = BattleStageControl::Instance())
    if (::LevelDesignControl* level = battle->LevelDesignControl.get()) level->SetEndGame();
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_DataError"),
                                 [](MessageBoxControl::eMessageBoxResult) {
                                   if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene("", false);
                                 });
}
