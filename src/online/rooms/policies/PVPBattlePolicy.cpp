/*
 * Runs a King room, where one character at a time wears the crown and the others stand against it.
 * Room messages start the game, carry scores and the clock, and end it, while a command on a
 * character crowns it. A crowning passes through RPCSetKing to SetKing, which records the king in
 * NowKingScoreID, king_ and kingBuffs_ and then gives each character its camp from that state.
 * Characters that appear later are fitted into the same state by OnNewNetCharacter. Only the room
 * master sets up the AI players at the start and after a change of king.
 */
#include "online/rooms/policies/PVPBattlePolicy.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/StatusData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/StageTimeControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TextSource.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "online/MatchRoomManager.h"
#include "online/model/KingResult.h"
#include "online/rooms/NetAISetting.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/pvp/PVPResultScreens.h"

#include <utility>
#include <vector>

namespace json = boost::json;

namespace {

// Null while there is no battle, no main hero, or no networked part on the hero; callers compare
// against it or test it.
GNetCharacter* MainNetCharacter() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  return main ? main->GNetCharacter.get() : nullptr;
}

// Strings come back bare, null as empty text, and anything else as its JSON text, so 7 becomes
// "7".
std::string TextOf(const json::value& inValue) {
  if (const json::string* text = inValue.if_string()) return std::string(*text);
  if (inValue.is_null()) return {};
  return json::serialize(inValue);
}

void Float(const std::string& inText) { FloatingUpMessage::ShowMessage(inText, true, 0); }

}  // namespace

PVPBattlePolicy::PVPBattlePolicy(::RoomControl& inRoomControl)
    : RoomControl(&inRoomControl), helper_(inRoomControl, *this, this, GameReadyKey) {}

bool PVPBattlePolicy::IsMainPlayerKing() const {
  const GNetCharacter* main = MainNetCharacter();
  // Compares score ids rather than objects, so the answer does not depend on king_. It is false
  // while the main hero does not exist.
  return main && IsKingBattleStarted() && main->Info.ScoreID == KingFightScoreData.NowKingScoreID;
}

void PVPBattlePolicy::DisplayScore() {
  // Guards the captured this: the panel may arrive after the policy has been destroyed.
  const std::weak_ptr<int> alive = life_;
  KingBattlePanel::ShowKingBattlePanel([this, alive](KingBattlePanel* inPanel) {
    if (inPanel && !alive.expired()) inPanel->ShowKingScoreData(KingFightScoreData, true);
  });
}

void PVPBattlePolicy::OnCommand(const json::object& inCommand) {
  // The branches exclude each other, so a message is handled for the first matching key only. The
  // clock is read just with the scores.
  if (const json::value* master = inCommand.if_contains(GameStartKey)) {
    const std::string own = ::RoomControl::NetID();
    RoomControl->IsRoomMaster = !own.empty() && TextOf(*master) == own;
    OnGameStart();
  } else if (inCommand.contains(KingResult::RealScoreKey)) {
    JsonResult<KingResult> result = JsonSerializer::s_JsonSerializer.Deserialize<KingResult>(inCommand);
    if (result)
      KingResultPanel::ProcessKingResult(*result);
    else
      engine::Log::Errorf("[PVPBattlePolicy] the room's King result cannot be read: {}", result.error().ToString());
  } else if (const json::value* scores = inCommand.if_contains(ScoreSyncDataKey)) {
    RpcSyncScores(*scores);
    RoomBattlePolicyHelper::ApplyStageTime(inCommand);
  } else if (inCommand.contains(IsGameOverKey)) {
    ProcessLevelOver();
  }
}

// IsRoomMaster must be settled before this call, since it decides whether this client starts the
// task that places the AI players and sets up their AI.
void PVPBattlePolicy::OnGameStart() {
  RoomControl->StartProcessNetMainPlayer();
  RoomControl->PrcoessAIPlayers([] { NewLoadingPanel::Hide(nullptr); });
  if (GNetCharacter* main = MainNetCharacter()) SetRandomPosition(*main);
  if (RoomControl->IsRoomMaster)
    if (RoomNetworkManager* manager = RoomNetworkManager::Instance())
      manager->StartCoroutine(ProcessPVPGameStart(life_, RoomControl));
  DisplayScore();
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr)
    EffectControl::ProcessEffect(std::string(PlayerEffectFile), main->gameObject(), true, [](engine::GameObject* inEffect) {
      // Raises the marker 0.75 above the hero's origin; a failed load gives no effect object.
      if (inEffect) inEffect->transform()->SetLocalPosition({0, 0.75f, 0});
    });
  RoomBattlePolicyHelper::TakeTicket(MatchRoomManager::KingEnterItemID);
}

engine::Task PVPBattlePolicy::ProcessPVPGameStart(std::weak_ptr<int> inAlive, ::RoomControl* inRoom) {
  while (NewLoadingPanel::IsShow()) co_yield engine::WaitForSeconds{kLoadingPollSeconds};
  // Loading can outlast the policy, so life is tested before the plain room pointer is used.
  if (inAlive.expired()) co_return;
  // A copy of the list, so that restarting an AI cannot disturb the loop if the room's list
  // changes.
  const std::vector<engine::Ref<GNetCharacter>> players = inRoom->AIPlayers;
  for (const engine::Ref<GNetCharacter>& player : players) {
    if (!player || !player->CharacterControl) continue;
    SetRandomPosition(*player);
    NetAISetting::Instance().SetNewAI(*player->CharacterControl);
    player->RestartAI();
  }
}

// Finds the room through RoomNetworkManager instead of a policy member, so the tasks, which hold
// no policy, can call it too. Without a room, player map, character or spawn point, the character
// stays where it is.
void PVPBattlePolicy::SetRandomPosition(GNetCharacter& inCharacter) {
  ::RoomControl* room = RoomNetworkManager::GetRoomControl();
  CharacterControl* character = inCharacter.CharacterControl.get();
  if (!room || !room->NetPlayerInfoMap || !character) return;
  const engine::GameObject* spawn = RoomBattlePolicyHelper::SpawnPointOf(*room->NetPlayerInfoMap, inCharacter.Info.ScoreID);
  if (!spawn) {
    engine::Log::Warning("[PVPBattlePolicy] the level has no player spawn points");
    return;
  }
  character->Rotation(spawn->transform()->rotation(), true);
  character->DirectChangePosition(spawn->transform()->position());
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr) camera->SetForward();
}

void PVPBattlePolicy::OnCommand(GNetCharacter& inCharacter, const json::object& inCommand) {
  if (inCommand.contains(KingKey)) RPCSetKing(inCharacter, inCommand);
}

// Crowns the new king, then strips the old one if the command names it. OnCommand has checked that
// KingKey is present, which the at() call relies on.
void PVPBattlePolicy::RPCSetKing(GNetCharacter& inNewKing, const json::object& inCommand) {
  // The first crowning also opens the stage: the first wave and the timed score message start
  // here. This test and the start message must come before SetKing, which records a king.
  if (!IsKingBattleStarted()) {
    if (LevelDesignControl* level = RoomBattlePolicyHelper::Level()) {
      level->StartFirstWave();
      if (StageTimeControl* timer = level->StageTimeControl.get())
        timer->SetTimeMessage(kScoreDoubleSecondsLeft, TextSource::Get("UI_PVP_KingScoreDouble"));
    }
  }
  ShowStartKingMessage(inNewKing);
  const std::string buff = TextOf(inCommand.at(KingKey));
  const std::string newKingID = inNewKing.NetObjectID();
  SetKing(inNewKing, buff);
  const json::value* old = inCommand.if_contains(OldKingObjectIDKey);
  if (!old) return;
  const std::string oldID = TextOf(*old);
  auto it = RoomControl->NetworkControlMap.find(oldID);
  // The old king may have no object on this client; then there is nobody to strip and the new
  // crown stands.
  GNET::NetworkControl* object = it == RoomControl->NetworkControlMap.end() ? nullptr : it->second.get();
  GNetCharacter* oldKing = object ? object->GetComponent<GNetCharacter>() : nullptr;
  // If old and new king are the same character, stopping here keeps the buff that SetKing has just
  // added.
  if (!oldKing || oldKing == &inNewKing) return;
  // The old king wears the buff it was crowned with; one not seen here is
  // taken to be the new king's.
  auto known = kingBuffs_.find(oldID);
  // If A was crowned with buff b1 and B now gets b2, the map still holds b1 for A, so b1 is what A
  // loses.
  const std::string oldBuff = known == kingBuffs_.end() ? buff : known->second;
  if (CharacterControl* character = oldKing->CharacterControl.get())
    if (character->CharacterStatusControl) character->CharacterStatusControl->RemoveStatus(oldBuff);
  // Dropped after use, so that a later crown for this character starts from a fresh entry.
  kingBuffs_.erase(oldID);
  ProcessOldKing(inNewKing, *oldKing);
}

void PVPBattlePolicy::ShowStartKingMessage(GNetCharacter& inNewKing) {
  // Announces only the first crown; later changes are announced by ProcessOldKing.
  if (IsKingBattleStarted()) return;
  const GNetCharacter* main = MainNetCharacter();
  if (main == &inNewKing)
    Float(TextSource::Get("UI_PVP_KingStart"));
  else
    Float(TextSource::GetFormat("UI_PVP_OtherStart", inNewKing.Name()));
}

// The order matters: the score id and king_ are both written before the sides are dealt out,
// because TakeSide reads king_ directly and the score id through IsMainPlayerKing. Also called
// again for a king whose copy appears late.
void PVPBattlePolicy::SetKing(GNetCharacter& inNewKing, const std::string& inBuff) {
  KingFightScoreData.NowKingScoreID = inNewKing.Info.ScoreID;
  kingBuffs_[inNewKing.NetObjectID()] = inBuff;
  CharacterControl* king = inNewKing.CharacterControl.get();
  if (king) {
    if (CharacterStatusControl* statuses = king->CharacterStatusControl.get()) {
      // Old statuses go first; clearing them after the buff was added would take the buff away as
      // well.
      statuses->RemoveAllStatus();
      statuses->AddStatusNoNetSync(std::make_shared<StatusData>(engine::Ref<engine::Component>(king), inBuff, ""));
    }
    king->ResetHP();
    if (RoomControl->IsRoomMaster) NetAISetting::Instance().SetNewAIToAICharacter(*king);
  }
  king_ = &inNewKing;
  // A new crown can change anyone's side, so all characters are dealt out again, not just the two
  // kings.
  for (GNetCharacter* character : RoomControl->GetAllCharacters()) TakeSide(*character);
  const bool mainIsKing = IsMainPlayerKing();
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr) {
    // The king is shown as the boss only to players who fight it; for the king's own client the
    // boss is cleared.
    hud->set_Boss(mainIsKing ? nullptr : king);
    hud->OnForwardClick();
  }
  DisplayScore();
}

void PVPBattlePolicy::TakeSide(GNetCharacter& inCharacter) const {
  CharacterControl* character = inCharacter.CharacterControl.get();
  if (!character) return;
  const bool isKing = &inCharacter == king_.get();
  // If the main hero is king, it alone is on the player side and the rest are enemies. If not, the
  // king is the enemy and everyone else, the main hero included, is on the player side.
  character->SetCamp(isKing == IsMainPlayerKing() ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP);
}

void PVPBattlePolicy::OnNewNetCharacter(GNetCharacter& inCharacter) {
  helper_.OnNewNetCharacter(inCharacter, [this, &inCharacter] {
    if (!IsKingBattleStarted()) return;
    // A copy made after the crown came is made on the players' side: the
    // king's own copy is crowned now, any other takes the side the crown
    // gives it.
    if (&inCharacter == king_.get()) {
      auto buff = kingBuffs_.find(inCharacter.NetObjectID());
      SetKing(inCharacter, buff == kingBuffs_.end() ? std::string() : buff->second);
    } else if (&inCharacter == MainNetCharacter()) {
      // Until the main hero exists, IsMainPlayerKing answers false and sides were dealt on that
      // basis. Its arrival can turn the answer, so everyone is dealt out again.
      for (GNetCharacter* character : RoomControl->GetAllCharacters()) TakeSide(*character);
    } else {
      TakeSide(inCharacter);
    }
  });
}

// Expects the crown to have moved already; it announces the change and, on the master, sets the
// former king's AI anew, since its role has changed.
void PVPBattlePolicy::ProcessOldKing(GNetCharacter& inNewKing, GNetCharacter& inOldKing) {
  Float(TextSource::GetFormat("UI_PVP_KingChange", inOldKing.Name(), inNewKing.Name()));
  engine::Log::Info("old king: " + inOldKing.Name());
  if (RoomControl->IsRoomMaster)
    if (CharacterControl* character = inOldKing.CharacterControl.get())
      NetAISetting::Instance().SetNewAIToAICharacter(*character);
}

void PVPBattlePolicy::RpcSyncScores(const json::value& inScores) {
  // Scores that cannot be applied leave the board and the result panel without a refresh.
  if (!RoomBattlePolicyHelper::ApplyScoreSync(inScores, KingFightScoreData, "PVPBattlePolicy")) return;
  DisplayScore();
  KingResultPanel::OnScoreUpdate();
}

void PVPBattlePolicy::OnDamaged(GNetCharacter& inCharacter, DamageInfo& /*inDamage*/) {
  if (_IsGameOver) return;
  const CharacterControl* victim = inCharacter.CharacterControl.get();
  // Hits that do not kill are ignored. The king's death and the main hero's own death are also
  // passed over, so the message is only about other fighters.
  if (!victim || !victim->IsDead()) return;
  if (inCharacter.Info.ScoreID == KingFightScoreData.NowKingScoreID) return;
  if (&inCharacter == MainNetCharacter()) return;
  Float(TextSource::GetFormat("UI_PVP_KingOtherDeath", inCharacter.Name()));
}

// False leaves a monster to the usual process; true means the room's rules deal with the
// character. Only the local player starts the countdown task here, while AI and remote players
// just get true.
bool PVPBattlePolicy::CheckReviveProcess(GNetCharacter& inCharacter) {
  if (inCharacter.Info.IsMonster) return false;
  if (inCharacter.NetCharacterType() == ENetCharacterType::LocalPlayer)
    if (BattleStageControl* battle = BattleStageControl::Instance())
      battle->StartCoroutine(ProcessPVPRevive(engine::Ref<GNetCharacter>(&inCharacter)));
  return true;
}

engine::Task PVPBattlePolicy::ProcessPVPRevive(engine::Ref<GNetCharacter> inCharacter) {
  // The countdown is shown for the main hero only, but the wait applies to whichever character was
  // passed in.
  if (inCharacter && inCharacter.get() == MainNetCharacter())
    KingBattlePanel::ShowKingBattlePanel([](KingBattlePanel* inPanel) {
      if (inPanel) inPanel->StartCountDown(CountDown);
    });
  co_yield engine::WaitForSeconds{static_cast<float>(CountDown)};
  // The character may have been destroyed during the wait, so the reference is tested again before
  // it is moved.
  if (inCharacter) SetRandomPosition(*inCharacter);
}

void PVPBattlePolicy::OnRevive(GNetCharacter& inCharacter, const json::object& /*inCommand*/) {
  // Real players need no AI; a revived AI player gets its own set up again.
  if (inCharacter.Info.IsAI && inCharacter.CharacterControl)
    NetAISetting::Instance().SetNewAIToAICharacter(*inCharacter.CharacterControl);
}

void PVPBattlePolicy::ProcessLevelOver() {
  // Set first, so that hits landing from here on no longer raise death messages.
  _IsGameOver = true;
  RoomControl->StopAllAI();
  if (LevelDesignControl* level = RoomBattlePolicyHelper::Level()) level->SetEndGame();
  KingBattlePanel::ShowKingBattlePanel([](KingBattlePanel* inPanel) {
    if (inPanel) inPanel->gameObject()->SetActive(false);
  });
  // The panel is given this policy, while the closing callback captures nothing and so does not
  // depend on the policy's life.
  KingResultPanel::ShowPanel(this, [] {
    RoomNetworkManager::OnGameOver();
    RoomBattlePolicyHelper::BackLobby();
  });
}
