/*
 * Drives the replay as one long coroutine with two short ones per duel. Start copies the latest
 * fight data and launches RunAIPVP, which sets up HUD and camera, asks for the fighters, waits for
 * the answers, sorts both lines and then pairs them by index. For a duel it starts PlayerFight
 * twice with the roles swapped, and the two report back through AllSkillCount, which must hold the
 * duel's hit total before they start. Spawn callbacks report through m_PendingSpawns, and
 * m_LinesClosed turns away those that come after the lines are sorted.
 */
#include "online/aipvp/AIPVPControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TextSource.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/model/CharacterStaticData.h"
#include "online/AIPVPManager.h"
#include "online/aipvp/AIPVPCamera.h"
#include "online/screens/aipvp/AIPVPHUD.h"
#include "online/screens/aipvp/AIPVPResultPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <random>
#include <utility>

namespace AIPVP {

namespace {

constexpr std::string_view kPlayerEffectFile = "FX_KingTarget";

// A null fighter counts as not alive, so the coroutines that test this also end when there is no
// caster.
bool Alive(const engine::Ref<CharacterControl>& inFighter) { return inFighter && !inFighter->IsDead(); }

// The key that ties a fighter to a hero in an account: SortByOrder compares it with
// RoleData::StaticID. It comes from the table row when the fighter has one, else from the
// fighter's own CharacterStaticID.
std::string RowID(const CharacterControl& inFighter) {
  const ::CharacterStaticData* row = inFighter.CharacterData ? inFighter.CharacterData->CharacterStaticData() : nullptr;
  return row ? row->ID : inFighter.CharacterStaticID;
}

// Gives an empty name when the account or its Info is null. The log lines take this raw form;
// texts for the screen go through ShownName.
std::string AccountName(const AccountData* inAccount) {
  return inAccount && inAccount->Info ? inAccount->Info->Name : std::string();
}

// A player's name as the floating lines draw it: a name is the player's own
// text, never markup of ours.
std::string ShownName(const AccountData* inAccount) { return MarkupText::Plain(AccountName(inAccount)); }

void ShowMessage(const std::string& inText) { FloatingUpMessage::ShowMessage(inText, true, 0); }

}  // namespace

const AccountData* AIPVPControl::OwnAccount() const {
  const GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// An upper bound, not a count of fighters: with four heroes owned, the order {1, 9, 2} gives
// min(4, 3) = 3, although 9 may name no owned hero. Without an account it is 0.
int AIPVPControl::PlayerRoleCount() const {
  const AccountData* own = OwnAccount();
  const int owned = own ? static_cast<int>(own->RoleMap.size()) : 0;
  return std::min(owned, static_cast<int>(AIFightData.PlayerOrder.Order.size()));
}

int AIPVPControl::EnemyRoleCount() const {
  return std::min(static_cast<int>(AIFightData.Data.RoleMap.size()), static_cast<int>(AIFightData.EnemyOrder.Order.size()));
}

// The offset runs along the point's own right, not the world's. With a point turned by 180
// degrees, index 2 stands 1.5 x 2 = 3 units towards world -x. A null fighter or point changes
// nothing, which lets callers pass the result of Point unchecked.
void AIPVPControl::SetPosition(CharacterControl* inFighter, const engine::GameObject* inPoint, int inIndex) {
  if (!inFighter || !inPoint) return;
  const engine::Transform* point = inPoint->transform();
  const engine::Quaternion rotation = point->rotation();
  inFighter->transform()->SetPosition(point->position() + rotation * engine::Vector3::right() * (LineSpacing * inIndex));
  inFighter->transform()->SetRotation(rotation);
  // The fighter holds its heading a second time in m_Rotation; it is set along with the transform
  // so that the two agree after the jump.
  inFighter->m_Rotation = rotation;
}

// An order entry is turned into text to look up the role, whose StaticID then picks the first
// fighter with the same RowID. Nothing is taken out of inFighters, so an entry listed twice yields
// the same fighter twice. Fighters that no entry names are dropped from the result.
std::vector<engine::Ref<CharacterControl>> AIPVPControl::SortByOrder(
    const AccountData& inAccount, const AIPVPOrder& inOrder, const std::vector<engine::Ref<CharacterControl>>& inFighters) {
  std::vector<engine::Ref<CharacterControl>> sorted;
  for (int32_t entry : inOrder.Order) {
    const RoleData* role = inAccount.RoleMap.Find(std::to_string(entry));
    if (!role) continue;
    auto found = std::find_if(inFighters.begin(), inFighters.end(), [role](const engine::Ref<CharacterControl>& f) {
      return f && RowID(*f) == role->StaticID;
    });
    if (found != inFighters.end()) sorted.push_back(*found);
  }
  return sorted;
}

// Prefers the battle's level design and falls back to one on the director's own object. Callers
// pass the class's point constants, 0 to 3; a level with fewer points gives null, and SetPosition
// then leaves the fighter where it is.
engine::GameObject* AIPVPControl::Point(int inIndex) const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const LevelDesignControl* level = battle ? battle->LevelDesignControl.get() : nullptr;
  if (!level) level = gameObject()->GetComponent<LevelDesignControl>();
  if (!level || inIndex >= static_cast<int>(level->RandomPlayerBornPositions.size())) return nullptr;
  return level->RandomPlayerBornPositions[static_cast<std::size_t>(inIndex)].get();
}

void AIPVPControl::Start() {
  const GameControl* game = GameControl::Existing();
  const ::AIPVPManager* manager =
      game && game->AccountManager ? game->AccountManager->AIPVPManager.get() : nullptr;
  if (!manager || !manager->LastAIFightData) {
    engine::Log::Errorf("[AIPVPControl] no fight to replay");
    return;
  }
  // The replay works on its own copy, which the coroutines read over many frames, so a later
  // change of LastAIFightData does not reach a replay that is under way.
  AIFightData = *manager->LastAIFightData;
  StartCoroutine(RunAIPVP());
}

void AIPVPControl::OnDestroy() {
  // Leaving mid-replay must not leave the game running fast.
  if (m_IsScaleChanged) SetTimeScale(1);
}

// The flag tells OnDestroy whether there is a scale to undo. Setting 1 at the replay's end clears
// it, so a director destroyed after that leaves the time scale alone.
void AIPVPControl::SetTimeScale(float inScale) {
  engine::Time::SetTimeScale(inScale);
  m_IsScaleChanged = inScale != 1;
}

// Does nothing until the ShowPanel callback in RunAIPVP has stored the HUD.
void AIPVPControl::RefreshHUD() {
  if (AIPVPHUD) AIPVPHUD->RefreshData();
}

engine::Task AIPVPControl::RunAIPVP() {
  // The panel callback holds this reference and tests it, since the panel may be ready after the
  // director is gone.
  engine::Ref<AIPVPControl> self(this);
  AIPVP::AIPVPHUD::ShowPanel([self](AIPVP::AIPVPHUD* inHUD) {
    if (!self || !inHUD) return;
    self->AIPVPHUD = inHUD;
    inHUD->AIPVPControl = self.get();
    inHUD->InitNames();
  }, false);

  if (BattleStageControl* battle = BattleStageControl::Instance()) {
    battle->IsGameStart = true;
    if (battle->UserControl) battle->UserControl->set_enabled(false);
    if (battle->BattleHUDControl) battle->BattleHUDControl->DiableAIHidePart();
    // The usual camera control is switched off before AIPVPCamera joins it on the same object, so
    // the two do not both steer one camera.
    if (GameCameraControl* camera = battle->GameCameraControl.get()) {
      camera->set_enabled(false);
      AIPVPCamera = camera->gameObject()->AddComponent<AIPVP::AIPVPCamera>();
    }
  }
  if (engine::Camera* main = engine::Camera::main()) main->fieldOfView = MiscSetting::Instance().AIPVPCameraFOV;
  SetTimeScale(AIPVP::AIPVPHUD::NormalSpeed);
  co_yield engine::WaitForSeconds{1.0f};

  InitCharacters();
  // Fighters come asynchronously. The wait is for the answers to what was
  // asked, not for a count the order promises: an entry naming a hero the
  // side does not own asks nothing, and a failed making answers none.
  const float giveUpAt = engine::Time::time() + SpawnWaitSeconds;
  co_yield engine::WaitUntil{[this, giveUpAt] { return m_PendingSpawns <= 0 || engine::Time::time() >= giveUpAt; }};
  // Closed before the lines are sorted. A callback that still appended to Players or Enemys
  // afterwards would put its fighter behind the sorted line, and the duel loop, which reads the
  // sizes on each pass, could gain a duel from it.
  m_LinesClosed = true;
  if (m_PendingSpawns > 0)
    engine::Log::Warningf("[AIPVPControl] {} fighters did not come within {} s; the replay goes on without them",
                          m_PendingSpawns, SpawnWaitSeconds);
  if (static_cast<int>(Players.size()) < PlayerRoleCount() || static_cast<int>(Enemys.size()) < EnemyRoleCount())
    engine::Log::Warningf("[AIPVPControl] {} of {} own and {} of {} opposing fighters stand; the duels are fewer",
                          Players.size(), PlayerRoleCount(), Enemys.size(), EnemyRoleCount());

  const AccountData* own = OwnAccount();
  // Fighters stand in order of arrival until here. Without an own account there is no role map to
  // look the entries up in, and Players keeps that order.
  if (own) Players = SortByOrder(*own, AIFightData.PlayerOrder, Players);
  Enemys = SortByOrder(AIFightData.Data, AIFightData.EnemyOrder, Enemys);
  // SpawnFighter makes fighters in the player's camp and CreateHelper changes the camp on arrival,
  // so Init runs once more with the camp each fighter now has.
  for (auto* side : {&Players, &Enemys})
    for (const engine::Ref<CharacterControl>& fighter : *side)
      if (fighter) fighter->Init(fighter->CharacterData, fighter->Camp, true);

  ShowMessage(TextSource::Get("UI_Activity_AIPVPStart"));
  // The places given on arrival followed the order in which the fighters came; sorting can change
  // a fighter's index, so both lines are placed anew.
  for (std::size_t k = 0; k < Players.size(); ++k) SetPosition(Players[k].get(), Point(PlayerWaitPosition), static_cast<int>(k));
  for (std::size_t k = 0; k < Enemys.size(); ++k) SetPosition(Enemys[k].get(), Point(EnemyWaitPosition), static_cast<int>(k));
  co_yield engine::WaitForSeconds{2.0f};

  for (const engine::Ref<CharacterControl>& fighter : Players) {
    if (!fighter) continue;
    EffectControl::ProcessEffect(std::string(kPlayerEffectFile), fighter->gameObject(), true,
                                 [](engine::GameObject* inEffect) {
                                   if (!inEffect) return;
                                   for (engine::Transform* part : inEffect->GetComponentsInChildren<engine::Transform>(true))
                                     part->SetLocalPosition({0, 0.01f, 0});
                                 });
  }
  IsAutoRotation = true;

  // The shorter line sets the number of duels: three fighters against four play three, and the
  // fourth opponent stays in its waiting line.
  for (std::size_t i = 0; i < Players.size() && i < Enemys.size(); ++i) {
    NowPlayer = Players[i];
    NowEnemy = Enemys[i];
    NowRound = static_cast<int>(i);
    RefreshHUD();
    if (AIPVPCamera && NowPlayer) AIPVPCamera->Target = NowPlayer->transform();
    SetPosition(NowPlayer.get(), Point(PlayerFightPosition), 0);
    SetPosition(NowEnemy.get(), Point(EnemyFightPosition), 0);
    const std::string intro = TextSource::GetFormat("UI_Activity_AIPVPStartFight", static_cast<int>(i) + 1,
                                                    NowPlayer ? NowPlayer->RoleName() : std::string(),
                                                    NowEnemy ? NowEnemy->RoleName() : std::string());
    ShowMessage(intro);
    engine::Log::Infof("[AIPVPControl] duel {} starts: {}", i + 1, intro);
    co_yield engine::WaitForSeconds{2.0f};

    // Helpers arrive with their colliders off and get them just for their own duel, so a fighter
    // standing in a waiting line does not get in the way.
    if (NowPlayer) NowPlayer->SetColliderVisible(true);
    if (NowEnemy) NowEnemy->SetColliderVisible(true);
    // A round the script has no entry for gets an empty record, with no hits to play, instead of a
    // read past the end of the list.
    const AIRoleFightInfo player = i < AIFightData.PlayerInfos.size() ? AIFightData.PlayerInfos[i] : AIRoleFightInfo{};
    const AIRoleFightInfo enemy = i < AIFightData.EnemyInfos.size() ? AIFightData.EnemyInfos[i] : AIRoleFightInfo{};
    engine::Log::Infof("[AIPVPControl] {} hits {}", AccountName(own), player.Damages.size());
    engine::Log::Infof("[AIPVPControl] {} hits {}", AccountName(&AIFightData.Data), enemy.Damages.size());
    // Must be set before the two coroutines start, because they count it down. With 2 hits on one
    // side and 4 on the other it starts at 6. If it were still 0, the wait below would end at once
    // and the duel would be called before its hits were played.
    AllSkillCount = static_cast<int>(player.Damages.size() + enemy.Damages.size());
    StartCoroutine(PlayerFight(NowPlayer, NowEnemy, player));
    StartCoroutine(PlayerFight(NowEnemy, NowPlayer, enemy));
    // Counts scripted hits alone: the survivor's further swings in PlayerFight do not touch
    // AllSkillCount and so do not hold up the result. A duel without hits passes here at once.
    co_yield engine::WaitUntil{[this] { return AllSkillCount < 1; }};

    const std::string outcome = RoleFightResultText(static_cast<int>(i));
    ShowMessage(outcome);
    engine::Log::Infof("[AIPVPControl] duel {} over: {}", i + 1, outcome);
    // Takes the longer DeadTime of the two without asking who died, so a draw waits just as long
    // as a won duel.
    const float deadWait = std::max(NowPlayer ? NowPlayer->DeadTime : 0.0f, NowEnemy ? NowEnemy->DeadTime : 0.0f);
    co_yield engine::WaitForSeconds{deadWait};

    // A survivor may still be walking from its last swing. Its movement is stopped before it is
    // put back in slot i, the one it held in the waiting line.
    for (const engine::Ref<CharacterControl>& fighter : {NowPlayer, NowEnemy}) {
      if (!fighter) continue;
      fighter->SetColliderVisible(false);
      fighter->Move(engine::Vector3::zero());
    }
    SetPosition(NowPlayer.get(), Point(PlayerWaitPosition), static_cast<int>(i));
    SetPosition(NowEnemy.get(), Point(EnemyWaitPosition), static_cast<int>(i));
  }

  IsAutoRotation = false;
  const std::string result = FightResultText();
  ShowMessage(result);
  engine::Log::Infof("[AIPVPControl] challenge over ({}): {}", AIFightData.IsPlayerWinDiff(), result);
  co_yield engine::WaitForSeconds{2.0f};
  // Goes through SetTimeScale so that the changed flag is cleared too. The two seconds before the
  // result panel then pass at normal speed.
  SetTimeScale(1);
  co_yield engine::WaitForSeconds{2.0f};
  AIPVPResultPanel::ShowPanel(nullptr);
}

// The hero names come from NowPlayer and NowEnemy, so the text is right only while inRound is the
// duel those two belong to. A round outside the script's lists counts as won by nobody and reads
// as a draw. The number shown starts at 1: inRound 0 is duel 1.
std::string AIPVPControl::RoleFightResultText(int inRound) const {
  const std::size_t i = static_cast<std::size_t>(inRound);
  const bool playerWon = i < AIFightData.PlayerInfos.size() && AIFightData.PlayerInfos[i].IsWin;
  const bool enemyWon = i < AIFightData.EnemyInfos.size() && AIFightData.EnemyInfos[i].IsWin;
  if (!playerWon && !enemyWon) return TextSource::Get("UI_Activity_AIPVPDraw");
  const std::string player = (NowPlayer ? NowPlayer->RoleName() : std::string()) + "(" + ShownName(OwnAccount()) + ")";
  const std::string enemy = (NowEnemy ? NowEnemy->RoleName() : std::string()) + "(" + ShownName(&AIFightData.Data) + ")";
  return TextSource::GetFormat("UI_Activity_AIPVPFightEnd", inRound + 1, playerWon ? player : enemy,
                               playerWon ? enemy : player);
}

// The sign of the difference picks the name: below 0 the opponent's, above 0 the own player's. One
// duel won, one lost and one drawn come to 0, a draw.
std::string AIPVPControl::FightResultText() const {
  const int diff = AIFightData.IsPlayerWinDiff();
  if (diff == 0) return TextSource::Get("UI_Activity_AIPVPDraw");
  return TextSource::GetFormat("UI_Activity_AIPVPEnd", diff < 0 ? ShownName(&AIFightData.Data) : ShownName(OwnAccount()));
}

// The battle's main character is already there, so it joins Players directly and is not counted in
// m_PendingSpawns. If the order does not name its hero, SortByOrder later leaves it out of the
// duels.
void AIPVPControl::InitCharacters() {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  if (main) {
    Players.emplace_back(main);
    SetPosition(main, Point(PlayerWaitPosition), 0);
    if (battle->BattleHUDControl) {
      if (BloodControl* bar = battle->BattleHUDControl->CreateBloodUI(main, main->BloodUIHeight)) {
        bar->SetName(main->RoleName());
        bar->IsAlwaysShow = true;
        bar->gameObject()->SetActive(true);
      }
    }
  }
  const std::string mainRow = main ? RowID(*main) : std::string();
  if (const AccountData* own = OwnAccount()) {
    for (int32_t entry : AIFightData.PlayerOrder.Order) {
      const RoleData* role = own->RoleMap.Find(std::to_string(entry));
      // The main character already stands for this hero. A second fighter with the same row would
      // be useless, as SortByOrder takes the first match.
      if (!role || role->StaticID == mainRow) continue;
      CreateHelper(*own, *role, true);
    }
  }
  for (int32_t entry : AIFightData.EnemyOrder.Order)
    if (const RoleData* role = AIFightData.Data.RoleMap.Find(std::to_string(entry))) CreateHelper(AIFightData.Data, *role, false);
}

void AIPVPControl::CreateHelper(const AccountData& inAccount, const RoleData& inRole, bool isPlayer) {
  const CampEnum camp = isPlayer ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP;
  engine::Ref<AIPVPControl> self(this);
  // Counted before the request goes out, because the callback can run before SpawnFighter returns,
  // as it does when there is no battle.
  ++m_PendingSpawns;
  SpawnFighter(inAccount, inRole, camp, [self, isPlayer, camp](CharacterControl* inFighter) {
    if (!self) return;
    // Counted down before the null test, so that a failed making is an answer too and RunAIPVP
    // does not wait for it until the time limit.
    --self->m_PendingSpawns;
    if (!inFighter) return;
    // Too late for the lines already drawn up: it would stand in no duel.
    if (self->m_LinesClosed) {
      inFighter->gameObject()->SetActive(false);
      return;
    }
    BattleStageControl* battle = BattleStageControl::Instance();
    if (battle && battle->BattleHUDControl && !inFighter->BloodUI)
      battle->BattleHUDControl->CreateBloodUI(inFighter, inFighter->BloodUIHeight);
    if (BloodControl* bar = inFighter->BloodUI.get()) {
      bar->SetName(inFighter->RoleName());
      bar->IsAlwaysShow = true;
      bar->gameObject()->SetActive(true);
    }
    auto& line = isPlayer ? self->Players : self->Enemys;
    line.emplace_back(inFighter);
    // The fighter is already in the line, so its index is size - 1. If the main character holds
    // slot 0, the first helper gets 1 and stands 1.5 units beside it.
    SetPosition(inFighter, self->Point(isPlayer ? PlayerWaitPosition : EnemyWaitPosition), static_cast<int>(line.size()) - 1);
    inFighter->SetCamp(camp);
    inFighter->SetColliderVisible(false);
    const GameControl* game = GameControl::Existing();
    inFighter->RealShadow(game && game->CustomSetting && game->CustomSetting->IsRealShadow());
  });
}

void AIPVPControl::SpawnFighter(const AccountData& inAccount, const RoleData& inRole, CampEnum /*inCamp*/,
                                std::function<void(CharacterControl*)> inCallback) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) {
    // The callback has to be called on failure as well; without it m_PendingSpawns would stay up
    // and RunAIPVP would sit out all of SpawnWaitSeconds.
    inCallback(nullptr);
    return;
  }
  RoleData role = inRole;
  std::shared_ptr<CharacterData> data = role.CreateCharacterData(inAccount);
  const ::CharacterStaticData* row = inRole.CharacterStaticData();
  engine::GameObject* birth = battle->MainPlayerControl ? battle->MainPlayerControl->gameObject() : nullptr;
  // Every fighter is made on the player's side first; its camp is set when
  // it arrives.
  battle->CreateMainCharacterControl(data, row ? row->CHAR_NAME() : inRole.StaticID, birth, CampEnum::PLAYER_CAMP,
                                     std::move(inCallback));
}

// Plays one side's hits: cast, apply the scripted damage, wait 0.2 s, count down. The parameters
// are taken by value because the coroutine runs on after the caller's loop pass, and its local
// records, are gone.
engine::Task AIPVPControl::PlayerFight(engine::Ref<CharacterControl> inCaster, engine::Ref<CharacterControl> inTarget,
                                       AIRoleFightInfo inSide) {
  for (const AISkillDamageInfo& hit : inSide.Damages) {
    // A dead caster skips the cast, yet the rest of the pass still runs. Its hits have to be
    // applied and counted, or AllSkillCount would not reach 0 and the duel would not end.
    if (Alive(inCaster)) co_yield UseSkill(hit.Skill, inTarget, inCaster);
    if (inTarget && inTarget->CharacterDamageControl) {
      auto damage = std::make_shared<DamageInfo>();
      damage->Damage = static_cast<int64_t>(hit.Damage);
      damage->IsCriticalHit = hit.IsCritical;
      damage->SourceSkillID = hit.Skill;
      if (inCaster) damage->SetSourceCharacter(engine::Ref<engine::Component>(inCaster.get()));
      inTarget->CharacterDamageControl->ProcessDamage(damage, true);
    }
    co_yield engine::WaitForSeconds{0.2f};
    --AllSkillCount;
    RefreshHUD();
  }
  // The survivor keeps swinging: these casts change no HP in this stage.
  static std::mt19937 random{std::random_device{}()};
  // Ends when the caster dies or has no normal skills. The empty test also guards the draw below,
  // where size() - 1 would wrap around for an empty list.
  while (Alive(inCaster) && inCaster->CharacterData && !inCaster->CharacterData->NormalSkillList().empty()) {
    const std::vector<std::string>& skills = inCaster->CharacterData->NormalSkillList();
    std::uniform_int_distribution<std::size_t> pick(0, skills.size() - 1);
    co_yield UseSkill(skills[pick(random)], inTarget, inCaster);
    co_yield engine::WaitForSeconds{0.2f};
  }
}

// Walks into range, then waits in turn for leave to cast, for the cast to be accepted and for it
// to finish. The caster can die during any yield, so Alive is tested again after each one; death
// just ends the coroutine, and PlayerFight goes on to apply the hit.
engine::Task AIPVPControl::UseSkill(std::string inSkillID, engine::Ref<CharacterControl> inTarget,
                                    engine::Ref<CharacterControl> inCaster) {
  while (true) {
    if (!Alive(inCaster)) co_return;
    if (inCaster->CanMove()) break;
    co_yield nullptr;
  }
  co_yield Move(inCaster, inTarget);
  if (!Alive(inCaster)) co_return;
  // Done before CanUseSkill is polled, since a status that bars casting could otherwise keep the
  // loop below waiting.
  if (inCaster->CharacterStatusControl) inCaster->CharacterStatusControl->RemoveAllBadStatus();
  // Taken after the walk, which has changed the caster's position. Without a target the caster
  // strikes straight ahead.
  const engine::Vector3 direction =
      inTarget ? inTarget->transform()->position() - inCaster->transform()->position() : inCaster->transform()->forward();
  UseSkillInfo request(inSkillID, direction, engine::Ref<engine::Component>(inTarget.get()));
  while (true) {
    if (!Alive(inCaster)) co_return;
    if (inCaster->CanUseSkill()) break;
    co_yield nullptr;
  }
  while (true) {
    if (!Alive(inCaster) || !inCaster->CharacterSkillControl) co_return;
    // A refused request is tried again on the next frame, so the scripted cast is delayed rather
    // than lost.
    if (inCaster->CharacterSkillControl->UseSkill(request, false, false)) break;
    co_yield nullptr;
  }
  while (true) {
    if (!Alive(inCaster)) co_return;
    if (!inCaster->CharacterSkillControl->IsSkillUsing()) break;
    co_yield nullptr;
  }
  if (inTarget) inCaster->FaceTo(inTarget->transform()->position() - inCaster->transform()->position());
}

// Aims afresh every 0.2 s, so it follows a target that moves. Fighters 6 units apart give 36,
// above the 25 of CheckSkillRange, and the caster walks; at 5 units the value is 25 and it stops.
// It also ends when either fighter is gone or the caster dies.
engine::Task AIPVPControl::Move(engine::Ref<CharacterControl> inCaster, engine::Ref<CharacterControl> inTarget) {
  while (inCaster && inTarget) {
    const engine::Vector3 direction = inTarget->transform()->position() - inCaster->transform()->position();
    if (direction.sqrMagnitude() <= CheckSkillRange) {
      inCaster->Move(engine::Vector3::zero());
      co_return;
    }
    if (inCaster->IsDead()) co_return;
    inCaster->SetWalkType(EWalkType::WalkType_None);
    inCaster->Move(direction);
    co_yield engine::WaitForSeconds{0.2f};
  }
}

}  // namespace AIPVP
