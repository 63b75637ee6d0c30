/*
 * Carries out the steps that room battle policies have in common, from binding a policy to its
 * room to reporting that the level is loaded. The instance methods work on the room, the policy
 * and the optional score board given at construction, and redraw the board after a row has
 * changed. The static ones reach the running battle or the account through the global instances,
 * testing each link on the way, so a missing link ends in an early return or an empty answer.
 * Messages of the room come in as JSON and are checked before they touch the score table or the
 * clock; the policy's own go out stamped with the main character.
 */
#include "online/rooms/policies/RoomBattlePolicyHelper.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/StageTimeControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "app/GameControl.h"
#include "battle/model/SceneResultData.h"
#include "battle/stage/StageManager.h"
#include "engine/core/GameObject.h"
#include "items/ItemManager.h"
#include "online/model/KingFightScoresData.h"
#include "online/model/KingScoreSyncData.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <map>
#include <vector>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace json = boost::json;

namespace {

// The text must be a number from its first to its last character: "12.5" gives 12.5, while "12s"
// stops at the "s" and is refused, as are empty text and leading spaces.
std::optional<float> SecondsOf(const json::value& inValue) {
  double seconds = 0;
  if (inValue.is_number()) {
    seconds = inValue.to_number<double>();
  } else if (const json::string* text = inValue.if_string()) {
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [stop, error] = std::from_chars(begin, end, seconds);
    if (error != std::errc() || stop != end) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars also accepts "nan" and "inf", and a NaN would pass both comparisons, so the finite
  // test is needed. The upper limit keeps the narrowing to float within its range.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(seconds);
}

}  // namespace

// The shared pointer is built on an empty one, so it yields the policy's address with a use count
// of 0 and destroys nothing when dropped. The policy is bound first, ahead of the board and the
// message, so the room already has it when those steps run.
RoomBattlePolicyHelper::RoomBattlePolicyHelper(RoomControl& inRoom, RoomBattlePolicy& inPolicy,
                                               IRoomScoreBoard* inScores, std::string_view inLoadedKey)
    : room_(inRoom), policy_(inPolicy), scores_(inScores) {
  // Not owning: the synchroniser takes the policy over when its construction
  // is done, and drops this pointer if it fails.
  room_.BattlePolicy = std::shared_ptr<RoomBattlePolicy>(std::shared_ptr<void>(), &policy_);
  // Without a player map no rows are made, yet the board is still shown.
  if (scores_) {
    if (room_.NetPlayerInfoMap) scores_->Init(*room_.NetPlayerInfoMap);
    scores_->DisplayScore();
  }
  if (room_.Connection) room_.Connection->Send({{inLoadedKey, 1}});
}

// The own steps run between the row's change and the redraw, so what they change in the table
// appears in the same redraw. An empty function is skipped, since calling one throws.
void RoomBattlePolicyHelper::OnNewNetCharacter(GNetCharacter& inCharacter, const std::function<void()>& inOwnSteps) {
  if (scores_) scores_->OnPlayerConnect(inCharacter.Info.ScoreID);
  if (inOwnSteps) inOwnSteps();
  if (scores_) scores_->DisplayScore();
}

void RoomBattlePolicyHelper::OnDestroyNetCharacter(GNetCharacter& inCharacter) {
  if (inCharacter.Info.IsMonster) return;
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Characters destroyed after the end leave their rows as they stood when the battle ended.
  if (!battle || battle->IsEndGame) return;
  if (!scores_) return;
  scores_->RemovePlayer(inCharacter.Info.ScoreID);
  scores_->DisplayScore();
}

// The answer's callback captures nothing and looks the stage up when it runs, so the box may
// outlive this helper and its policy.
void RoomBattlePolicyHelper::OnConnectionClosed() {
  if (policy_._IsGameOver) return;
  MessageBoxControl::ShowMessage(
      TextSource::Get(DisconnectTitleKey), TextSource::Get(DisconnectContentKey),
      [](MessageBoxResult) {
        if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene();
      },
      false, false);
}

// The table is touched only after the whole snapshot has been read, so a refused one leaves the
// previous scores in place.
bool RoomBattlePolicyHelper::ApplyScoreSync(const boost::json::value& inScores,
                                            GNET::BattlePolicy::KingFightScoresData& ioScores, std::string_view inTag) {
  if (!inScores.is_object()) {
    engine::Log::Warningf("[{}] a score snapshot that is no object is dropped", inTag);
    return false;
  }
  JsonResult<GNET::BattlePolicy::KingScoreSyncData> scores =
      JsonSerializer::s_JsonSerializer.Deserialize<GNET::BattlePolicy::KingScoreSyncData>(inScores);
  if (!scores) {
    engine::Log::Errorf("[{}] the score snapshot cannot be read: {}", inTag, scores.error().ToString());
    return false;
  }
  ioScores.SetKingScoreSyncData(*scores);
  return true;
}

// True tells that the message held a readable time, even if no timer was there to take it. A
// message without the key is refused silently, an unreadable value with a log entry.
bool RoomBattlePolicyHelper::ApplyStageTime(const json::object& inCommand) {
  const json::value* value = inCommand.if_contains(StageTimeKey);
  if (!value) return false;
  const std::optional<float> seconds = SecondsOf(*value);
  if (!seconds) {
    engine::Log::Errorf("[RoomBattlePolicy] \"{}\" is no elapsed time: {}", StageTimeKey, json::serialize(*value));
    return false;
  }
  const BattleStageControl* battle = BattleStageControl::Instance();
  const LevelDesignControl* level = battle ? battle->LevelDesignControl.get() : nullptr;
  if (StageTimeControl* timer = level ? level->StageTimeControl.get() : nullptr) timer->SetFinishTime(*seconds);
  return true;
}

// The message is left as it was when any link from battle to networked character is missing.
bool RoomBattlePolicyHelper::SetOwnPackageInfo(json::object& ioMessage) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  GNetCharacter* net = main ? main->GNetCharacter.get() : nullptr;
  if (!net) return false;
  net->SetPackageInfo(ioMessage);
  return true;
}

// The message is taken by value, so the stamp goes into this copy and not into the caller's
// object. A missing character is logged; a missing connection drops the message silently.
void RoomBattlePolicyHelper::SendOwn(json::object inMessage) {
  if (!SetOwnPackageInfo(inMessage)) {
    engine::Log::Warningf("[RoomBattlePolicy] no networked main character to send {} for", json::serialize(inMessage));
    return;
  }
  if (room_.Connection) room_.Connection->Send(inMessage);
}

// A missing account, missing account info and an empty id all lead to the net id.
std::string RoomBattlePolicyHelper::OwnAccountID() {
  const GameControl* game = GameControl::Existing();
  const AccountData* account = game ? game->AccountData() : nullptr;
  if (account && account->Info && !account->Info->_id.empty()) return account->Info->_id;
  return RoomControl::NetID();
}

// Sorting a copy of the ids makes the place independent of the map's own order: "U9" and "12" sort
// to "12", "U9", so "12" is 0 and "U9" is 1.
int RoomBattlePolicyHelper::SortedPlayerIndex(const GNET::NetPlayerInfoMapType& inPlayers,
                                              const std::string& inScoreID) {
  std::vector<std::string> ids;
  for (const auto& [id, player] : inPlayers) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  auto it = std::find(ids.begin(), ids.end(), inScoreID);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

engine::GameObject* RoomBattlePolicyHelper::SpawnPointOf(const GNET::NetPlayerInfoMapType& inPlayers,
                                                         const std::string& inScoreID) {
  const LevelDesignControl* level = Level();
  if (!level || level->RandomPlayerBornPositions.empty()) return nullptr;
  const auto& points = level->RandomPlayerBornPositions;
  const int index = SortedPlayerIndex(inPlayers, inScoreID);
  // With three points, place 1 takes the second point, while place 3 and the -1 of an unknown id
  // take the first. The first exists because an empty list has returned above.
  const std::size_t at = index >= 0 && static_cast<std::size_t>(index) < points.size() ? static_cast<std::size_t>(index) : 0;
  return points[at].get();
}

LevelDesignControl* RoomBattlePolicyHelper::Level() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->LevelDesignControl.get() : nullptr;
}

void RoomBattlePolicyHelper::ApplyStageResult(const SceneResultData* inResult) {
  if (!inResult) return;
  GameControl* game = GameControl::Existing();
  // The stage manager is asked for only once the account manager exists.
  StageManager* stage = game && game->AccountManager ? game->StageManager() : nullptr;
  if (!stage) {
    engine::Log::Warning("[RoomBattlePolicy] no account to apply the room's result to");
    return;
  }
  stage->ProcessEndSceneResult(inResult, {}, true);
}

void RoomBattlePolicyHelper::BackLobby() {
  if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene();
}

void RoomBattlePolicyHelper::TakeTicket(std::string_view inItemID) {
  GameControl* game = GameControl::Existing();
  ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  // An id that finds no item leaves the inventory unchanged.
  if (ItemData* ticket = items ? items->GetItemByID(inItemID) : nullptr) ticket->Count -= 1;
}
