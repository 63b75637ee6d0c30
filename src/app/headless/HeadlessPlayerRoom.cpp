#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "items/model/ItemData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/rooms/NetLobbyPanel.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Step;
using headless_player::Went;

namespace {

// Frames a step of the room round may take before the player gives up on
// it: the room lobby's paging, the room's box after the quick match, the
// others to join and ready up, the battle's load after the start, the
// other players' heroes after the load.
constexpr int kRoomStepFrames = 5400;
// The room's battle runs to the room server's result, which a stage's time
// limit (five minutes for the sample stage) brings at the latest; the
// result screens and the way back to the lobby come on top.
constexpr int kRoomFightFrames = 12000;

const char* WayName(HeadlessPlayer::RoomWay inWay) {
  switch (inWay) {
    case HeadlessPlayer::RoomWay::Create: return "create";
    case HeadlessPlayer::RoomWay::Match: return "match";
    case HeadlessPlayer::RoomWay::List: return "list";
    case HeadlessPlayer::RoomWay::Join: return "join";
  }
  return "?";
}

// The box's rows as the player reads them: name, then master, ready and AI
// marks.
std::string Rows(const PVENetMessageBox& inBox) {
  std::string rows;
  for (const engine::Ref<NetPlayerItem>& row : inBox.NetPlayerItems) {
    if (!row) continue;
    const GNET::NetPlayerInfo& player = row->NetPlayerInfo();
    std::string marks;
    if (player.IsMaster) marks += "master";
    if (player.IsReady) marks += marks.empty() ? "ready" : ", ready";
    if (player.IsAI) marks += marks.empty() ? "AI" : ", AI";
    rows += fmt::format("{}'{}'{}", rows.empty() ? "" : ", ", player.Name, marks.empty() ? "" : " (" + marks + ")");
  }
  return rows.empty() ? std::string("nobody") : rows;
}

GNET::LobbyControl* RoomLobby() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  return room ? room->LobbyControl.get() : nullptr;
}

}  // namespace

void HeadlessPlayer::Room(int frame) {
  if (roomStage_.empty() || room_.Over()) return;
  // The room's battle: its level set up and taken by the room's
  // synchroniser (which hooks the level's monster births).
  BattleStageControl* battle = BattleStageControl::Instance();
  ::RoomControl* synchroniser = RoomNetworkManager::GetRoomControl();
  const StageControl* stages = StageControl::Current();
  const bool loaded = battle && battle->LevelDesignControl && battle->MonsterBornCallback && synchroniser && stages &&
                      stages->CurrentLevelInfo && stages->CurrentLevelInfo->SceneStaticID == roomStage_;
  PVENetMessageBox* box = FirstShown<PVENetMessageBox>();
  NetLobbyPanel* roomLobby = FirstShown<NetLobbyPanel>();
  NetSceneInfoPanel* info = roomLobby ? roomLobby->SceneInfoPanel.get() : nullptr;
  GNET::LobbyControl* lobby = RoomLobby();
  const auto stuck = [&](int inFrames) {
    return Step{.bound = inFrames,
                .late = Fails(fmt::format("the co-op room of stage {} got no further in {} frames", roomStage_,
                                          kRoomStepFrames))};
  };
  // Each step before the battle is passed over once the battle has loaded.
  const auto beforeBattle = [&](Step inStep) {
    inStep.done = [&] { return loaded; };
    return inStep;
  };
  Step opening = beforeBattle(stuck(kRoomStepFrames));
  opening.name = "opening";
  // The room lobby's stage block pages to the stage; its quick match opens
  // an auto-match room or joins one the matchmaking names.
  opening.wait = [&]() -> engine::Component* {
    return info && IsShown(roomLobby->BasePanel ? roomLobby->BasePanel->transform() : nullptr) ? info : nullptr;
  };
  opening.act = [&] {
    const auto& list = info->SceneStaticDataList;
    auto at = [&](const SceneStaticData* inStage) { return std::find(list.begin(), list.end(), inStage) - list.begin(); };
    const auto wanted =
        std::find_if(list.begin(), list.end(), [&](const SceneStaticData* stage) { return stage && stage->ID == roomStage_; });
    if (wanted == list.end()) return Went::Fail("the room lobby offers no stage " + roomStage_);
    const SceneStaticData* shown = info->NowSceneStaticData;
    if (shown != *wanted) {
      const bool forward = !shown || at(shown) < wanted - list.begin();
      if (!Tap(info, forward ? "OnNextScene" : "OnPreScene",
               fmt::format("pages the room lobby {} from stage {}", forward ? "on" : "back", shown ? shown->ID : "-")))
        return Went::Fail("the room lobby cannot page to stage " + roomStage_);
      return Went::Stay();
    }
    if (!Tap(roomLobby, "OnMatchRoom", "presses quick match for stage " + roomStage_))
      return Went::Fail("the room lobby has no quick match button");
    return Went::Next();
  };
  Step entering = beforeBattle(stuck(kRoomStepFrames));
  entering.name = "entering";
  entering.act = [&] {
    if (box && lobby && lobby->RoomInfo) {
      // The matchmaking named a room to join, or none: then this player
      // opened one. From the room list the player made it, or joined it.
      const bool listed = roomWay_ == RoomWay::List || roomWay_ == RoomWay::Join;
      const bool joined = listed ? !lobby->IsRoomMaster : roomLobby && !roomLobby->LastRoomID.empty();
      const RoomWay way = listed ? (joined ? RoomWay::Join : RoomWay::List) : joined ? RoomWay::Match : RoomWay::Create;
      engine::Log::Infof("[Game] room {} of stage {} shown ({}), the player {} its master", lobby->RoomInfo->ID,
                         roomStage_, WayName(way), lobby->IsRoomMaster ? "is" : "is not");
      if (listed && way != roomWay_)
        return Went::Fail(joined ? "the room list's room " + lobby->RoomInfo->ID + " was joined where the player made one"
                                 : "the room list's join made a room of its own");
      if (way != roomWay_)
        return Went::Fail(joined ? "quick match joined room " + roomLobby->LastRoomID + " where the player meant to open one"
                                 : "quick match found no room of stage " + roomStage_ + " to join and opened one");
      roomTraced_.clear();
      return Went::Next();
    }
    // Give the way in its moment; then it has ended without a room when
    // nothing is left at work on it.
    if (room_.Waited(frame) < 4 * kDelayFrames) return Went::Stay();
    const bool working =
        (roomLobby && roomLobby->RunningTaskCount() > 0) || ConnectionUI::IsShow() || RoomNetworkManager::Instance();
    if (!working) return Went::Fail("no co-op room of stage " + roomStage_ + " could be had (" + WayName(roomWay_) + ")");
    return Went::Stay();
  };
  Step gathering = beforeBattle(stuck(kRoomStepFrames));
  gathering.name = "gathering";
  gathering.act = [&] {
    if (!box || !lobby) {
      // The start hides the box and hands the room to its synchroniser.
      if (!synchroniser) return Went::Fail("the co-op room of stage " + roomStage_ + " was lost");
      engine::Log::Info("[Game] the room starts; its battle loads");
      return Went::Next();
    }
    const std::string rows = Rows(*box);
    if (rows != roomTraced_) engine::Log::Infof("[Game] room box lists {}", rows);
    roomTraced_ = rows;
    if (box->ReadyButton && box->ReadyButton->activeInHierarchy()) {
      Visit(box->ReadyButton->transform(), frame, [&] { Tap(box, "OnReady", "presses Ready"); });
      return Went::Stay();
    }
    if (!lobby->IsRoomMaster || !box->StartGameButton || !box->StartGameButton->activeInHierarchy()) return Went::Stay();
    // The master starts once somebody else is in and everyone is ready; a
    // master left alone starts once half the box's wait is over, as the
    // quick match's own control does for the rooms it opened.
    const bool alone = box->NetPlayerItems.size() < 2;
    if (alone && (box->BindAutoMatchControl || box->GetWaitCountDown() > PVENetMessageBox::WaitingTime / 2))
      return Went::Stay();
    Went went = Went::Stay();
    Visit(box->StartGameButton->transform(), frame, [&] {
      if (Tap(box, "OnStartGame", fmt::format("starts the room with {} players", box->NetPlayerItems.size())))
        went = Went::Next();
    });
    return went;
  };
  // A start that never comes back leaves the box up, or the room gone.
  Step starting = beforeBattle(stuck(kRoomStepFrames));
  starting.name = "starting";
  starting.act = [&] {
    if (!synchroniser && !RoomLobby()) return Went::Fail("the co-op room of stage " + roomStage_ + " went before its battle");
    return Went::Stay();
  };
  Step arriving = stuck(kRoomStepFrames);
  arriving.name = "arriving";
  // The other players' heroes come as their clients announce them; the
  // room's start status comes with each.
  arriving.act = [&] {
    TraceRoomBattle();
    QuickMessages(frame);
    if (!synchroniser) return Went::Fail("the co-op room's battle of stage " + roomStage_ + " ended before the others came");
    const std::size_t arrived = static_cast<std::size_t>(
        std::count_if(roomHeroes_.begin(), roomHeroes_.end(), [](const auto& hero) { return hero.second.startBuff; }));
    if (roomPlayers_ == 0 || arrived + 1 < roomPlayers_) return Went::Stay();
    engine::Log::Infof("[Game] room battle: {} other player's hero{} arrived", arrived, arrived == 1 ? "" : "es");
    return roomToResult_ ? Went::Next() : Went::Done();
  };
  // The auto fight plays (Battle); the room server's result ends the
  // battle, and the kind's result screen shows over it.
  Step fighting = stuck(kRoomFightFrames);
  fighting.name = "fighting";
  fighting.act = [&] {
    TraceRoomBattle();
    QuickMessages(frame);
    if (FirstShown<EndGameFailUIControl>()) return Went::Fail("the co-op room's battle of stage " + roomStage_ + " was lost");
    if (FirstShown<EndGameRewardUIControl>()) {
      engine::Log::Infof("[Game] room battle result: the reward screen of stage {} shows", roomStage_);
      return Went::Next();
    }
    if (!synchroniser) return Went::Fail("the co-op room's battle of stage " + roomStage_ + " ended without its result");
    return Went::Stay();
  };
  // What the screen lists, once its result is up (its way out waits a
  // moment more).
  Step rewarded = stuck(kRoomStepFrames);
  rewarded.name = "rewarded";
  rewarded.act = [&] {
    const EndGameRewardUIControl* reward = FirstShown<EndGameRewardUIControl>();
    if (reward && !(reward->ButtonObj && reward->ButtonObj->activeInHierarchy())) return Went::Stay();
    std::string listed;
    if (reward && reward->SceneDropData)
      for (const ItemData& item : reward->SceneDropData->ItemList)
        listed += fmt::format("{}{} x{}", listed.empty() ? "" : ", ", item._StaticID, item.Count);
    engine::Log::Infof("[Game] room battle result: the reward screen lists {}", listed.empty() ? "nothing" : listed);
    return Went::Next();
  };
  // The reward screen's way out (Battle) leads back to the lobby, which the
  // room does not outlive.
  Step leaving = stuck(kRoomStepFrames);
  leaving.name = "leaving";
  leaving.when = [] {
    const LobbyMainUIControl* main = LobbyMainUIControl::Instance();
    return engine::SceneManager::GetActiveScene().name() == "lobby" && !GameControl::IsNotInit_ForBot() && main &&
           main->IsStartLobbyDone();
  };
  leaving.act = [&] {
    engine::Log::Infof("[Game] back in the lobby after the co-op room's battle of stage {}{}", roomStage_,
                       RoomNetworkManager::Instance() ? ", the room still open" : "");
    return Went::Next();
  };
  // Once the rest of the road is done, from the lobby's main screen: the
  // room lobby's quick match, or the room list of the stage's card.
  Steps ways = {
      {.name = "online entry",
       .when =
           [&] {
             const LobbyMainUIControl* main = LobbyMainUIControl::Instance();
             return LobbyStepsDone() && engine::SceneManager::GetActiveScene().name() == "lobby" &&
                    !GameControl::IsNotInit_ForBot() && main && main->IsStartLobbyDone() && IsShown(main);
           },
       .act =
           [&] {
             LobbyMainUIControl* main = LobbyMainUIControl::Instance();
             Went went = Went::Stay();
             Visit(main, frame, [&] {
               const SceneStaticData* stage = SceneStaticData::GetStaticData(roomStage_);
               if (!stage || !stage->IsPVE()) {
                 went = Went::Fail("there is no co-op stage '" + roomStage_ + "' to find a room for");
                 return;
               }
               went = Tap(main, "OpenNetScene", "opens the room lobby from the lobby's online entry")
                          ? Went::Next()
                          : Went::Fail("the lobby has no online entry to open the room lobby with");
             });
             return went;
           }},
      std::move(opening),
  };
  Play(room_, headless_player::Join({roomWay_ == RoomWay::List || roomWay_ == RoomWay::Join ? RoomListWay(frame) : ways, {
      std::move(entering),
      std::move(gathering),
      std::move(starting),
      {.name = "loaded",
       .when = [&] { return loaded; },
       .act =
           [&] {
             engine::Log::Infof("[Game] room battle loaded: stage {}, level {}, room {}, {} players, {} policy",
                                roomStage_, battle->LevelDesignControl->gameObject()->name(), synchroniser->RoomInfo.ID,
                                synchroniser->NetPlayerInfoMap ? synchroniser->NetPlayerInfoMap->size() : 0,
                                synchroniser->BattlePolicy ? "with its" : "without a");
             roomPlayers_ = synchroniser->NetPlayerInfoMap ? synchroniser->NetPlayerInfoMap->size() : 0;
             return Went::Next();
           }},
      std::move(arriving),
      std::move(fighting),
      std::move(rewarded),
      std::move(leaving),
  }}), frame);
}

void HeadlessPlayer::TraceRoomBattle() {
  ::RoomControl* synchroniser = RoomNetworkManager::GetRoomControl();
  if (!synchroniser) return;
  for (GNetCharacter* character : synchroniser->GetAllCharacters()) {
    if (character->Info.IsMonster || character->NetCharacterType() != ENetCharacterType::RemotePlayer) continue;
    CharacterControl* hero = character->CharacterControl.get();
    if (!hero) continue;
    const std::string id = character->NetObjectID();
    auto [seen, isNew] = roomHeroes_.try_emplace(id);
    if (isNew)
      engine::Log::Infof("[Game] room battle: the other player's hero {} ('{}') spawned", id, character->Name());
    RoomHero& traced = seen->second;
    const CharacterSkillControl* skills = hero->CharacterSkillControl.get();
    const SkillStaticData* skill = skills ? skills->NowSkillStaticData : nullptr;
    if (skill && !traced.current && traced.skills.insert(skill->ID).second)
      engine::Log::Infof("[Game] room battle: '{}' uses skill {}", character->Name(), skill->ID);
    traced.current = skill != nullptr;
    const CharacterStatusControl* statuses = hero->CharacterStatusControl.get();
    if (!traced.startBuff && statuses && statuses->ContainStatusID(RoomBattlePolicy::StartBuff)) {
      traced.startBuff = true;
      engine::Log::Infof("[Game] room battle: '{}' carries status {}", character->Name(), RoomBattlePolicy::StartBuff);
    }
  }
}
