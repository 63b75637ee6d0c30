/*
 * Maps a refusal reason to the message the player sees, and reports whether it knew the reason.
 * The tests run in order and the first match decides; energy opens an offer where the other rules
 * open a plain box.
 */
#include "online/rooms/RoomEntryRefusal.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "online/MatchRoomManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

namespace RoomEntryRefusal {

namespace {

// The room server's refusal says the rule by the id the game server gave it.
constexpr std::string_view kEnergyNotEnough = "EnergyNotEnough";

void Say(const std::string& inText) { MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), inText); }

// Without a game, an account or its info the level counts as 0, which is below the minimum of any
// scene that asks for 1 or more.
int AccountLevel() {
  const GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? account->Info->Level : 0;
}

}  // namespace

bool Show(std::string_view inReason, const SceneStaticData* inScene) {
  // The same rule can arrive under either of two ids, depending on which server refused.
  if (inReason == kEnergyNotEnough || inReason == StageManager::ErrorEnergyNotEnough) {
    StageControl::OfferEnergy([](bool) {});
  } else if (inReason == StageManager::ErrorStageNoOpen) {
    // The level is the rule a player can meet; a stage shut for another
    // reason is said as shut.
    if (inScene && AccountLevel() < inScene->MinLevel)
      Say(TextSource::GetFormat("UI_MsgBox_LevelNotEnoughArg", inScene->MinLevel));
    else
      Say(TextSource::Get("UI_MsgBox_StageNoOpen"));
  } else if (inReason == MatchRoomManager::FightValueNotEnoughError ||
             inReason == StageManager::ErrorFightValueNotEnough) {
    Say(TextSource::Get("UI_Adventure_FightValueNotEnough"));
  } else if (inReason == StageManager::ErrorTimesNotEnough) {
    Say(TextSource::Get("UI_Activity_NoCount"));
  } else if (inReason == StageManager::ErrorItemNotEnough) {
    Say(TextSource::Get("UI_MsgBox_ItemNotEnough"));
  } else if (inReason == MatchRoomManager::RoomNotFoundError) {
    Say(TextSource::Get("UI_Room_NoRoom"));
  } else {
    // Returns before the log line, so only reasons that were shown to the player are logged as
    // refusals.
    return false;
  }
  engine::Log::Infof("[RoomEntryRefusal] the room was refused: {}", inReason);
  return true;
}

}  // namespace RoomEntryRefusal
