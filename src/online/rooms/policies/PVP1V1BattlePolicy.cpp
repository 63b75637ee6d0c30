/*
 * Runs a one-against-one fight from the room's messages, which step it through set-up, fight and
 * result. The start message settles who is master and begins ProcessGameStart, PVPStartKey begins
 * the fight behind the versus intro, and the result sets _IsGameOver and begins ProcessLevelOver.
 * In between, each character that appears is filed under one of two side lists, and every hit
 * before the end recomputes that side's HP score from its list. Tasks and panel callbacks can
 * outlast the policy, so they hold a weak reference to life_ and test it before touching the
 * policy.
 */
#include "online/rooms/policies/PVP1V1BattlePolicy.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TextSource.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "online/AIPVPManager.h"
#include "online/rooms/NetAISetting.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/policies/PVPBattlePolicy.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/pvp/PVPResultScreens.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace json = boost::json;

namespace {

// A JSON string gives its bare characters, without quotes; other values give their JSON text, so
// the number 42 compares equal to the id "42".
std::string TextOf(const json::value& inValue) {
  if (const json::string* text = inValue.if_string()) return std::string(*text);
  return json::serialize(inValue);
}

// Gives the same local position to the object and all its descendants. Local offsets add up down
// the tree: with a height of 0.01, a child of the root ends about 0.02 above the character.
void SetLocalPositionUnder(engine::Transform* inTransform, engine::Vector3 inPosition) {
  if (!inTransform) return;
  inTransform->SetLocalPosition(inPosition);
  for (int i = 0; i < inTransform->childCount(); ++i) SetLocalPositionUnder(inTransform->GetChild(i), inPosition);
}

// The place of the character among the room's AI players; -1 when it is
// none of them.
int AIPlace(const ::RoomControl& inRoom, const GNetCharacter& inCharacter) {
  // Compares addresses, not ids, so only the very object held in AIPlayers matches.
  for (std::size_t i = 0; i < inRoom.AIPlayers.size(); ++i)
    if (inRoom.AIPlayers[i].get() == &inCharacter) return static_cast<int>(i);
  return -1;
}

}  // namespace

PVP1V1BattlePolicy::PVP1V1BattlePolicy(::RoomControl& inRoomControl)
    : RoomControl(&inRoomControl), helper_(inRoomControl, *this, this, PVPBattlePolicy::GameReadyKey) {
  // Loaded now, shown when the game starts.
  PVP1V1StartPanel::ShowPanel([](PVP1V1StartPanel*) { PVP1V1StartPanel::HidePanel(); });
}

void PVP1V1BattlePolicy::DisplayScore() {
  // The panel may be delivered after this policy is gone; the weak reference is tested before the
  // captured this is used.
  const std::weak_ptr<int> alive = life_;
  KingBattlePanel::ShowKingBattlePanel([this, alive](KingBattlePanel* inPanel) {
    if (inPanel && !alive.expired()) inPanel->ShowHPData(KingFightScoreData);
  });
}

void PVP1V1BattlePolicy::OnCommand(const json::object& inCommand) {
  if (const json::value* master = inCommand.if_contains(PVPBattlePolicy::GameStartKey)) {
    const std::string own = ::RoomControl::NetID();
    // A client without a net id yet is never master, even if the message's value is empty too.
    RoomControl->IsRoomMaster = !own.empty() && TextOf(*master) == own;
    if (BattleStageControl* battle = BattleStageControl::Instance())
      battle->StartCoroutine(ProcessGameStart(life_, this));
  } else if (const json::value* scores = inCommand.if_contains(PVPBattlePolicy::ScoreSyncDataKey)) {
    RpcSyncScores(*scores);
  }
  // The clock, the start and the result may come in one message: each is
  // handled.
  RoomBattlePolicyHelper::ApplyStageTime(inCommand);
  if (inCommand.contains(PVPStartKey)) {
    if (RoomNetworkManager* manager = RoomNetworkManager::Instance())
      manager->StartCoroutine(ProcessPVPStart(life_, RoomControl));
  } else if (inCommand.contains(PVP1V1Result::IsWinKey)) {
    // The flag is set before the closing task starts, so a repeated result cannot open a second
    // result screen during the delay.
    if (_IsGameOver) {
      engine::Log::Warning("[PVP1V1BattlePolicy] a second result is dropped");
      return;
    }
    JsonResult<PVP1V1Result> result = JsonSerializer::s_JsonSerializer.Deserialize<PVP1V1Result>(inCommand);
    // An unreadable result leaves _IsGameOver unset, so a later readable one is still accepted.
    if (!result) {
      engine::Log::Errorf("[PVP1V1BattlePolicy] the room's result cannot be read: {}", result.error().ToString());
      return;
    }
    // Hits from now on no longer change the scores.
    _IsGameOver = true;
    if (BattleStageControl* battle = BattleStageControl::Instance())
      battle->StartCoroutine(ProcessLevelOver(life_, this, std::move(*result)));
  }
}

engine::Task PVP1V1BattlePolicy::ProcessGameStart(std::weak_ptr<int> inAlive, PVP1V1BattlePolicy* inPolicy) {
  if (inAlive.expired()) co_return;
  RoomBattlePolicyHelper::TakeTicket(AIPVPManager::EnterItemID);
  inPolicy->RoomControl->PrcoessAIPlayers([] { NewLoadingPanel::Hide(nullptr); });
  // Waits frame by frame until the helpers are initialised. Without a battle or a helpers control
  // there is nothing to wait for, and the loop ends at once.
  while (true) {
    const BattleStageControl* battle = BattleStageControl::Instance();
    const HelpersControl* helpers = battle ? battle->HelpersControl.get() : nullptr;
    if (!helpers || helpers->IsInit()) break;
    co_yield engine::NextFrame{};
  }
  // The wait may have outlived the policy, and inPolicy is a plain pointer, so life is tested
  // again before it is used.
  if (inAlive.expired()) co_return;
  inPolicy->RoomControl->StartProcessNetMainPlayer();
  PVP1V1StartPanel::ShowPanel(nullptr);
  inPolicy->DisplayScore();
}

// The intro is told to close at 0 s, the fight starts at 2 s and the panel is hidden at 3 s. Only
// the first wait is followed by a life test, because after the second one neither the room nor the
// policy is touched.
engine::Task PVP1V1BattlePolicy::ProcessPVPStart(std::weak_ptr<int> inAlive, ::RoomControl* inRoom) {
  PVP1V1StartPanel::ShowPanel([](PVP1V1StartPanel* inPanel) {
    if (inPanel) inPanel->Close();
  });
  co_yield engine::WaitForSeconds{kIntroCloseSeconds};
  if (inAlive.expired()) co_return;
  FloatingUpMessage::ShowMessage(TextSource::Get("UI_Activity_AIPVPStart"), true, 0);
  if (LevelDesignControl* level = RoomBattlePolicyHelper::Level()) level->StartFirstWave();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (const HelpersControl* helpers = battle ? battle->HelpersControl.get() : nullptr) {
    // Works on a copy, so the loop stays valid if starting an AI changes the helper list.
    const std::vector<engine::Ref<::CharacterControl>> allies = helpers->Helpers;
    for (const engine::Ref<::CharacterControl>& ally : allies) {
      FSMAIControl* ai = ally ? ally->GetComponent<FSMAIControl>() : nullptr;
      if (!ai) continue;
      ai->set_enabled(true);
      ai->StartAI();
    }
  }
  // Copied for the same reason: the room's own list may change while the AIs are restarted.
  const std::vector<engine::Ref<GNetCharacter>> players = inRoom->AIPlayers;
  for (const engine::Ref<GNetCharacter>& player : players) {
    if (!player || !player->CharacterControl) continue;
    NetAISetting::Instance().SetNewAI(*player->CharacterControl);
    player->RestartAI();
  }
  if (GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr)
    camera->CameraTargetControl.OnTargetViewClick();
  co_yield engine::WaitForSeconds{kIntroHideSeconds};
  PVP1V1StartPanel::HidePanel();
}

// Sorts the character by account: those with the own account's ScoreID, main hero and helpers
// alike, go to the own side, all others to the enemy side.
void PVP1V1BattlePolicy::OnNewNetCharacter(GNetCharacter& inCharacter) {
  helper_.OnNewNetCharacter(inCharacter, [this, &inCharacter] {
    CharacterControl* character = inCharacter.CharacterControl.get();
    if (inCharacter.Info.ScoreID == RoomBattlePolicyHelper::OwnAccountID()) {
      if (character) {
        // Taken by value now, because the effect may be delivered later, when the character
        // reference must not be relied on.
        const bool shown = inCharacter.Info.ChangeCharacterVisible;
        EffectControl::ProcessEffect(std::string(PVPBattlePolicy::PlayerEffectFile), character->gameObject(), true,
                                     [shown](engine::GameObject* inEffect) {
                                       if (!inEffect) return;
                                       SetLocalPositionUnder(inEffect->transform(), {0, 0.01f, 0});
                                       if (!shown) inEffect->SetActive(false);
                                     });
      }
      SetPosition(inCharacter);
      // Listed before scoring, so that its HP already counts in the score computed next.
      AllMyCharacters.emplace_back(&inCharacter);
      ComputeScore(inCharacter);
    } else {
      // The camp must be set before ComputeScore, which picks the side by camp; an opponent still
      // in the main hero's camp would be measured with the own side.
      if (character) character->SetCamp(CampEnum::ENEMY_CAMP);
      AllEnemyCharacters.emplace_back(&inCharacter);
      ComputeScore(inCharacter);
      // Only AI opponents are placed here; a real opponent's characters are not moved by this
      // client at this point.
      if (inCharacter.Info.IsAI) SetPosition(inCharacter);
    }
  });
}

void PVP1V1BattlePolicy::OnDamaged(GNetCharacter& inCharacter, DamageInfo& /*inDamage*/) {
  if (!_IsGameOver) ComputeScore(inCharacter);
}

// Adds up the HP of the character's whole side, not just its own, and writes it to the row of its
// ScoreID. The side comes from comparing camps with the main hero; while either of the two is
// missing, membership of AllMyCharacters decides.
void PVP1V1BattlePolicy::ComputeScore(GNetCharacter& inCharacter) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  const CharacterControl* character = inCharacter.CharacterControl.get();
  const bool mine = character && main ? character->Camp == main->Camp
                                      : std::any_of(AllMyCharacters.begin(), AllMyCharacters.end(),
                                                    [&inCharacter](const auto& ref) { return ref.get() == &inCharacter; });
  int64_t nowHP = 0;
  int64_t maxHP = 0;
  for (const engine::Ref<GNetCharacter>& member : mine ? AllMyCharacters : AllEnemyCharacters) {
    const CharacterControl* fighter = member ? member->CharacterControl.get() : nullptr;
    if (!fighter || !fighter->CharacterData) continue;
    // Negative HP counts as 0, so an overkilled fighter does not eat into its team-mates' share.
    nowHP += std::max<int64_t>(fighter->CharacterData->NowHP(), 0);
    maxHP += std::max<int64_t>(fighter->CharacterData->Attr.MAX_HP(), 0);
  }
  // A side with nothing to measure (none of it registered yet) scores 0.
  const int64_t score = maxHP > 0 ? std::min(nowHP, maxHP) * KingBattlePanel::HPRateBase / maxHP : 0;
  KingFightScoreData.SetScore(inCharacter.Info.ScoreID, static_cast<int32_t>(score));
  DisplayScore();
}

void PVP1V1BattlePolicy::SetPosition(GNetCharacter& inCharacter) {
  CharacterControl* character = inCharacter.CharacterControl.get();
  if (!RoomNetworkManager::Instance() || !character || !RoomControl->NetPlayerInfoMap) return;
  const engine::GameObject* spawn =
      RoomBattlePolicyHelper::SpawnPointOf(*RoomControl->NetPlayerInfoMap, inCharacter.Info.ScoreID);
  if (!spawn) {
    engine::Log::Warning("[PVP1V1BattlePolicy] the level has no player spawn points");
    return;
  }
  const engine::Quaternion rotation = spawn->transform()->rotation();
  const engine::Vector3 point = spawn->transform()->position();
  // The offsets follow the spawn point's own rotation. For an unrotated spawn at x = 10, right is
  // x = 12 and left is x = 8.
  const engine::Vector3 right = point + rotation * engine::Vector3::right() * kSideOffset;
  const engine::Vector3 left = point + rotation * engine::Vector3::left() * kSideOffset;
  character->Rotation(rotation, true);

  BattleStageControl* battle = BattleStageControl::Instance();
  const HelpersControl* helpers = battle ? battle->HelpersControl.get() : nullptr;
  if (battle && character == battle->MainPlayerControl.get()) {
    if (GameCameraControl* camera = battle->GameCameraControl.get()) camera->SetForward();
    character->DirectChangePosition(point);
  } else if (!helpers || helpers->Helpers.empty() || inCharacter.Info.IsAI) {
    // AI players stand by their place in the room's list: 0 on the point, 1 to the right, later
    // ones to the left. A character that is no AI player gets -1 here and also goes left.
    const int place = AIPlace(*RoomControl, inCharacter);
    character->DirectChangePosition(place == 0 ? point : place == 1 ? right : left);
  } else {
    // The first helper stands to the right, any other to the left.
    const bool first = helpers->Helpers.front().get() == character;
    character->DirectChangePosition(first ? right : left);
  }
}

void PVP1V1BattlePolicy::RpcSyncScores(const json::value& inScores) {
  // When the helper reports failure, neither the board nor the result panel is refreshed.
  if (!RoomBattlePolicyHelper::ApplyScoreSync(inScores, KingFightScoreData, "PVP1V1BattlePolicy")) return;
  DisplayScore();
  KingResultPanel::OnScoreUpdate();
}

// Only a revived AI player gets its AI set up again.
void PVP1V1BattlePolicy::OnRevive(GNetCharacter& inCharacter, const json::object& /*inCommand*/) {
  if (inCharacter.Info.IsAI && inCharacter.CharacterControl)
    NetAISetting::Instance().SetNewAIToAICharacter(*inCharacter.CharacterControl);
}

engine::Task PVP1V1BattlePolicy::ProcessLevelOver(std::weak_ptr<int> inAlive, PVP1V1BattlePolicy* inPolicy,
                                                  PVP1V1Result inResult) {
  if (inAlive.expired()) co_return;
  // The result may arrive while the intro is still up, so it is hidden first.
  PVP1V1StartPanel::HidePanel();
  inPolicy->RoomControl->StopAllAI();
  // The pointer leads into inResult, which this task owns by value; a result without stage data
  // passes null.
  RoomBattlePolicyHelper::ApplyStageResult(inResult.ResultData ? &*inResult.ResultData : nullptr);
  if (LevelDesignControl* level = RoomBattlePolicyHelper::Level()) level->SetEndGame();
  co_yield engine::WaitForSeconds{kResultDelaySeconds};
  if (inAlive.expired()) co_return;
  engine::Log::Info("IsWin : " + std::string(inResult.IsWin ? "True" : "False") +
                    (inResult.IsDraw ? "   a draw" : "") + "   NowScore:" + std::to_string(inResult.NowScore));
  // The callback captures nothing of the policy, so it still works if the player leaves the screen
  // after the policy is gone.
  PVP1V1ResultPanel::ShowPanel(inResult, [] {
    RoomNetworkManager::OnGameOver();
    RoomBattlePolicyHelper::BackLobby();
  });
}
