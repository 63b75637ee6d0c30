/*
 * Plays one online mode chosen by mode_, be it the King battle, the world boss, the abyss or the
 * guild boss, from the lobby button to the result and back. The method collects the open windows
 * on each call, defines how the modes differ in the lambdas window, start, result, leave and
 * again, and feeds them to one shared step list run against modeRound_. Jumps by step name leave
 * out what a mode lacks: the guild boss has a room but no tile, the others a tile but no room.
 * modeStage_ carries the stage's ID from room or loading to the closing log.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/screens/stage/EnterSceneSelectRolePetControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/AbyssPanel.h"
#include "events/screens/activities/AbyssResultPanel.h"
#include "events/screens/activities/WorldBossPanel.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildBossResultPanel.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPResultScreens.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames a window or an answer may take; the matching (for the King battle
// a random wait of up to 18 s before the AI is asked for, then the battle's
// load); the fight to its result (the King battle's five minutes, the
// other rooms' time limits at most); the way back to the lobby.
constexpr int kAnswerFrames = 900;
// Bounds the loading step and also the return to the lobby.
constexpr int kMatchFrames = 3000;
// Five minutes fit into this many frames at up to 40 frames per second of battle time: 300 x 40 =
// 12000.
constexpr int kFightFrames = 12000;

// The activity type of the online list's tile that leads into the mode.
std::string_view TileType(HeadlessPlayer::OnlineMode inMode) {
  // The guild boss answers with an empty view because it has no tile; its round goes from the
  // lobby button straight to the guild window.
  switch (inMode) {
    case HeadlessPlayer::OnlineMode::King: return ActivityStaticData::NetPVPType;
    case HeadlessPlayer::OnlineMode::WorldBoss: return ActivityStaticData::WorldBossType;
    case HeadlessPlayer::OnlineMode::Abyss: return ActivityStaticData::AbyssType;
    case HeadlessPlayer::OnlineMode::GuildBoss: break;
  }
  return {};
}

// "id xN, ..." of an item list as it shows, or "nothing".
std::string Listed(const ItemListUIControl* inList) {
  // Two entries a and b with counts 2 and 1 read "a x2, b x1". A null list and an empty one both
  // end as "nothing".
  std::string listed;
  if (inList)
    for (const ItemData& item : inList->Items())
      listed += fmt::format("{}{} x{}", listed.empty() ? "" : ", ", item._StaticID, item.Count);
  return listed.empty() ? std::string("nothing") : listed;
}

// A King row as it reads: place, name, score.
std::string Row(const KingPlayerInfoUI& inRow) {
  return fmt::format("{}. '{}' {}", Text(inRow.Rank.get()), Text(inRow.Name.get()), Text(inRow.Score.get()));
}

// The own row of the King window: its place, points and score level.
std::string OwnKingRow(const PVPKingPanel& inPanel) {
  // The own row may be absent, which is reported in words instead of being dereferenced. The score
  // level is read from the row's Guild text.
  const KingPlayerInfoUI* own = inPanel.PlayerInfoUI.get();
  if (!own) return "no own row";
  return fmt::format("own row: rank {}, score {}, {}", Text(own->Rank.get()), Text(own->Score.get()),
                     Text(own->Guild.get()));
}

std::string WorldBossState(const WorldBossPanel& inPanel) {
  // Used before the battle and again after it, so the two log lines can be compared field by
  // field.
  return fmt::format("rank {}, damage {}, best {}, joins {}", Text(inPanel.RankText.get()),
                     Text(inPanel.DamageTotalText.get()), Text(inPanel.DamageMaxText.get()),
                     Text(inPanel.JoinCountText.get()));
}

std::string AbyssState(const AbyssPanel& inPanel) {
  // Both the scene control and its static data may be missing; the stage then reads "-".
  const ::SceneStaticData* stage = inPanel.DayActivitySceneUI ? inPanel.DayActivitySceneUI->SceneStaticData() : nullptr;
  return fmt::format("stage {}, boss {}", stage ? stage->ID : std::string("-"), Text(inPanel.Damage.get()));
}

// A window has its answer once its connecting overlay is gone.
bool Answered() { return !ConnectionUI::IsShow(); }

}  // namespace

// The names go into log lines and failure messages. The "?" after the switch is reached only by a
// value outside the enum, and leaving out a default lets compilers warn when a new mode is not
// handled.
const char* HeadlessPlayer::ModeName(OnlineMode inMode) {
  switch (inMode) {
    case OnlineMode::King: return "King";
    case OnlineMode::WorldBoss: return "world boss";
    case OnlineMode::Abyss: return "abyss";
    case OnlineMode::GuildBoss: return "guild boss";
  }
  return "?";
}

// The locals and lambdas below live for this call only and the steps refer to them, so the list is
// built and played in the same call. What must survive to the next frame is kept in members:
// modeRound_, modeStage_ and started_.
void HeadlessPlayer::Mode(int frame) {
  // An unset mode_ means no mode was asked for, and it must be ruled out before *mode_ is read.
  if (!mode_ || modeRound_.Over()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !AIBattleDone() || GameControl::IsNotInit_ForBot())
    return;
  const OnlineMode mode = *mode_;
  const std::string name = ModeName(mode);
  const char* listName = mode == OnlineMode::King ? "solo" : "online";
  // The flag picks the list: true for the online one, false for the solo one that holds the King
  // tile.
  ActivityPanel* list = headless_player::ShownActivityList(mode != OnlineMode::King);
  ActivityUIControl* tile = nullptr;
  // The loop does not stop at a match, so among several shown tiles of the type the last one is
  // taken.
  if (list)
    for (ActivityUIControl* each : list->gameObject()->GetComponentsInChildren<ActivityUIControl>())
      if (IsShown(each) && each->ActivityStaticData() && each->ActivityStaticData()->Type == TileType(mode)) tile = each;
  PVPKingPanel* king = FirstShown<PVPKingPanel>();
  WorldBossPanel* worldBoss = FirstShown<WorldBossPanel>();
  AbyssPanel* abyss = FirstShown<AbyssPanel>();
  GuildPanel* guild = FirstShown<GuildPanel>();
  // Looked up inside the guild panel because it is one of that panel's views, not a window of its
  // own; it stays null while no guild panel is shown.
  GuildBossPanel* boss = guild ? guild->GetComponentInChildren<GuildBossPanel>() : nullptr;
  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
  PVENetMessageBox* box = FirstShown<PVENetMessageBox>();
  RoomNetworkManager* network = RoomNetworkManager::Instance();
  GNET::LobbyControl* roomLobby = network ? network->LobbyControl.get() : nullptr;
  const LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  // The scene's name alone is not enough: the lobby must have finished starting and the connecting
  // overlay must be gone, or the round would end while the lobby is still loading.
  const bool inLobby =
      engine::SceneManager::GetActiveScene().name() == "lobby" && lobby && lobby->IsStartLobbyDone() && Answered();
  // A popup over a window (the abyss's rewards of the week that has turned)
  // takes the taps meant for the window's buttons: it is read and closed
  // first, as a player must.
  ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
  // A popup still revealing its items is treated as absent for this frame, so that it is not read
  // half filled.
  if (popup && popup->IsRevealing()) popup = nullptr;
  // The window the mode's start is on, once it offers the start; the guild
  // boss's is the boss view of the guild panel.
  const auto window = [&]() -> engine::Component* {
    // Checked ahead of all modes, since a start button may already be visible while the window's
    // query is still open.
    if (!Answered()) return nullptr;
    switch (mode) {
      case OnlineMode::King:
        // A visible button that is not interactable does not count, as pressing it would start
        // nothing.
        return king && IsShown(king->StartButton.get()) && king->StartButton->interactable ? king : nullptr;
      case OnlineMode::WorldBoss:
        return worldBoss && worldBoss->StartButton && worldBoss->StartButton->interactable ? worldBoss : nullptr;
      case OnlineMode::Abyss:
        // The stage data is demanded too, so the log in start names a real stage and not "-".
        return abyss && abyss->EnterButton && abyss->EnterButton->activeInHierarchy() && abyss->DayActivitySceneUI &&
                       abyss->DayActivitySceneUI->SceneStaticData()
                   ? abyss
                   : nullptr;
      case OnlineMode::GuildBoss:
        // The view must have a boss selected; being shown is not enough to open a room.
        return IsShown(boss) && boss->SelectGuildBossData() ? boss : nullptr;
    }
    return nullptr;
  };
  // Relies on window having found the mode's panel in the same frame and uses the pointers
  // unchecked. A failed tap answers Stay, so the press is tried again until the window step's
  // bound runs out.
  const auto start = [&]() -> Went {
    switch (mode) {
      case OnlineMode::King:
        engine::Log::Infof("[Game] King window shown: tickets{}, {}", Text(king->ItemCount.get()), OwnKingRow(*king));
        return Tap(king, "OnStartMatch", "presses the King window's start") ? Went::To("team") : Went::Stay();
      case OnlineMode::WorldBoss:
        engine::Log::Infof("[Game] world boss window shown: {}", WorldBossState(*worldBoss));
        return Tap(worldBoss, "OnEnterScene", "presses the world boss window's start") ? Went::To("team") : Went::Stay();
      case OnlineMode::Abyss:
        engine::Log::Infof("[Game] abyss window shown: {}", AbyssState(*abyss));
        return Tap(abyss, "OnEnterScene", "presses the abyss window's enter") ? Went::To("team") : Went::Stay();
      case OnlineMode::GuildBoss:
        engine::Log::Infof("[Game] guild boss view shown: boss '{}', guild '{}', score {}",
                           Text(boss->MyBossName.get()), Text(boss->MyGuildName.get()), Text(boss->MyScore.get()));
        // The one mode that goes to "room"; the others jump over that step to the team picker.
        return Tap(boss, "OnCreateRoom", "presses the guild boss view's room button") ? Went::To("room") : Went::Stay();
    }
    return Went::Stay();
  };
  // Which panel type comes back depends on the mode alone, and leave casts by the same rule.
  // Changing a case here means changing the matching cast there.
  const auto result = [&]() -> engine::Component* {
    switch (mode) {
      case OnlineMode::King: {
        KingResultPanel* shown = FirstShown<KingResultPanel>();
        // The King panel can be up before its result is in, so the result flag and the exit button
        // are both awaited; otherwise the log would show unfinished rows.
        return shown && shown->IsGotResult && shown->ExitButton && shown->ExitButton->activeInHierarchy() ? shown
                                                                                                         : nullptr;
      }
      case OnlineMode::Abyss:
        return FirstShown<AbyssResultPanel>();
      default:
        // Serves the world boss as well as the guild boss, which share this result panel.
        return FirstShown<GuildBossResultPanel>();
    }
  };
  const auto leave = [&]() -> Went {
    if (mode == OnlineMode::King) {
      // The cast holds because result() returns a KingResultPanel for this mode, and the pointer
      // is not null because the step's wait has just found it.
      auto* shown = static_cast<KingResultPanel*>(result());
      std::string rows;
      // Null and hidden rows are left out, so only players who are visibly listed reach the log.
      for (const engine::Ref<KingPlayerInfoUI>& row : shown->KingPlayerInfoUIList)
        if (row && IsShown(row.get())) rows += (rows.empty() ? "" : "; ") + Row(*row);
      engine::Log::Infof("[Game] King result window: {}, {}; items {}", rows, Text(shown->AddScoreText.get()),
                         Listed(shown->ItemListUIControl.get()));
      if (!Tap(shown, "OnExit", "leaves the King result for the lobby"))
        return Went::Fail("cannot press the King result's exit button");
      return Went::Next();
    }
    if (mode == OnlineMode::Abyss) {
      auto* shown = static_cast<AbyssResultPanel*>(result());
      // The verdict is taken from the win object being active; anything else is logged as lost.
      engine::Log::Infof("[Game] abyss result window: {}, boss HP left {}, items {}",
                         shown->WinObject && shown->WinObject->activeInHierarchy() ? "won" : "lost",
                         Text(shown->Damage.get()), Listed(shown->RewardItemListUIControl.get()));
      if (!Tap(shown, "OnOK", "leaves the abyss result for the lobby"))
        return Went::Fail("cannot press the abyss result's OK button");
      return Went::Next();
    }
    // The remaining two modes end here, told apart in the log by the mode's name.
    auto* shown = static_cast<GuildBossResultPanel*>(result());
    engine::Log::Infof("[Game] {} result panel: boss '{}', damage {}, best {}, HP left {}, items {}", name,
                       Text(shown->BossName.get()), Text(shown->DamageText.get()), Text(shown->MaxDamageText.get()),
                       Text(shown->LastHP.get()), Listed(shown->Reward.get()));
    if (!Tap(shown, "OnConfirm", "leaves the " + name + " result for the lobby"))
      return Went::Fail("cannot press the " + name + " result's confirm button");
    return Went::Next();
  };
  // The windows the battle came from open again after it.
  const auto again = [&]() -> std::optional<std::string> {
    // No value means the window is not open yet and the lobby step goes on waiting. A value, even
    // an empty string, means done: the guild boss returns one at once, as none of its windows is
    // awaited.
    switch (mode) {
      case OnlineMode::King:
        if (!king) return std::nullopt;
        return fmt::format(", the King window open again: tickets{}, {}", Text(king->ItemCount.get()), OwnKingRow(*king));
      case OnlineMode::WorldBoss:
        if (!worldBoss) return std::nullopt;
        return ", the world boss window open again: " + WorldBossState(*worldBoss);
      case OnlineMode::Abyss:
        if (!abyss || !abyss->DayActivitySceneUI || !abyss->DayActivitySceneUI->SceneStaticData()) return std::nullopt;
        return ", the abyss window open again: " + AbyssState(*abyss);
      case OnlineMode::GuildBoss:
        return std::string();
    }
    return std::string();
  };
  // The names double as jump targets of Went::To, so renaming a step means renaming it in start
  // and in the jumps below as well.
  Play(modeRound_, Join({
      {{.name = "button",
        .wait = [] { return ShownLobby(); },
        .act =
            [&] {
              LobbyMainUIControl* shown = ShownLobby();
              if (mode == OnlineMode::GuildBoss) {
                if (!Tap(shown, "OnGuild", "presses the lobby's guild button"))
                  return Went::Fail("the lobby has no guild button");
                // Skips "tile", which this mode could never satisfy.
                return Went::To("window");
              }
              // The King battle's tile is on the solo list, the bosses' on the
              // online one.
              if (mode == OnlineMode::King)
                return Tap(shown, "OnActivity", "presses the lobby's solo activity button")
                           ? Went::Next()
                           : Went::Fail("the lobby has no solo activity button");
              return Tap(shown, "OnNetRoomPanel", "presses the lobby's online activity button")
                         ? Went::Next()
                         : Went::Fail("the lobby has no online activity button");
            }},
       {.name = "tile",
        .wait = [&] { return tile; },
        .act = [&] {
          return Tap(tile, "OnEnterActivity", fmt::format("presses the {} list's {} tile", listName, name))
                     ? Went::Next()
                     : Went::Fail("cannot press the " + name + " tile");
        },
        .bound = kAnswerFrames,
        .late = Fails([&] { return fmt::format("the {} activity list did not show the {} tile", listName, name); })},
       {.name = "window",
        .wait = [&]() -> engine::Component* {
          // The popup is offered before anything else because it lies over the window and would
          // catch its taps.
          if (popup) return popup;
          if (mode == OnlineMode::GuildBoss && guild && !IsShown(boss)) {
            // The member view first: the boss tab belongs to a member.
            GuildInfoPanel* members = guild->GetComponentInChildren<GuildInfoPanel>();
            // The tab is pressed only after the member view is shown and the step has waited more
            // than kDelayFrames.
            return IsShown(members) && modeRound_.Waited(frame) > kDelayFrames ? members : nullptr;
          }
          return window();
        },
        .act =
            [&] {
              // The branches follow the order of the wait above: popup, then boss tab, then start.
              // They must stay in step, as each one uses the object that the wait found for it.
              if (popup) {
                engine::Log::Infof("[Game] the {} window's rewards: {}", name, headless_player::PopupItems(*popup));
                Tap(popup, "OnClose", "closes the rewards over the " + name + " window");
                return Went::Stay();
              }
              if (mode == OnlineMode::GuildBoss && !IsShown(boss)) {
                SelectGuildTab(*guild, "Tabs/BossTab", "turns to the guild's boss tab");
                // Stay keeps the same step running, so a later frame finds the boss view shown and
                // falls through to start().
                return Went::Stay();
              }
              return start();
            },
        .bound = kAnswerFrames,
        .late = Fails([&] { return "the " + name + " window offered no start"; })},
       // The guild boss's room: its waiting box, the player alone its master.
       {.name = "room",
        .busy = [&] { return box && roomLobby && roomLobby->RoomInfo; },
        .when = [&] { return RoomNetworkManager::GetRoomControl() || (box && roomLobby && roomLobby->RoomInfo); },
        .act =
            [&] {
              // With a room control in place the battle is already under way, so the waiting box
              // is no longer needed.
              if (RoomNetworkManager::GetRoomControl()) return Went::To("loading");
              // Ready comes first and Start only once the Ready button is gone. Each passes its
              // own button's transform to Visit, which keeps the two presses apart as separate
              // visits.
              if (box->ReadyButton && box->ReadyButton->activeInHierarchy()) {
                Visit(box->ReadyButton->transform(), frame, [&] {
                  // Taken from the room itself, so the stage is known before the battle loads.
                  modeStage_ = roomLobby->RoomInfo->SceneID;
                  engine::Log::Infof("[Game] guild boss room {} of stage {} shown, the player {} its master",
                                     roomLobby->RoomInfo->ID, modeStage_, roomLobby->IsRoomMaster ? "is" : "is not");
                  Tap(box, "OnReady", "presses Ready");
                });
                return Went::Stay();
              }
              Went went = Went::Stay();
              if (roomLobby->IsRoomMaster && box->StartGameButton && box->StartGameButton->activeInHierarchy())
                Visit(box->StartGameButton->transform(), frame, [&] {
                  // started_ and the jump depend on the tap having worked; a failed one leaves
                  // went at Stay and the step goes on.
                  if (!Tap(box, "OnStartGame", fmt::format("starts the room with {} player(s)", box->NetPlayerItems.size())))
                    return;
                  started_ = true;
                  went = Went::To("loading");
                });
              return went;
            },
        .bound = kAnswerFrames,
        .late = Fails("the guild boss's room did not open")},
       // A team without a leader gets one from the hero picker first; the
       // room's battle is the player's own.
       StartTeam("team", [team] { return team; }, [&] { return "confirms the team for the " + name; },
                 "cannot confirm the " + name + "'s team", frame)
           .Within(kAnswerFrames, Fails([&] { return "the team picker did not open for the " + name; })),
       {.name = "loading",
        .when =
            [] {
              // Everything the act dereferences is tested here, from the room control to the
              // current level's info. Dropping one of these checks would let the act run on a null
              // pointer while the battle is still being built.
              BattleStageControl* battle = BattleStageControl::Instance();
              ::RoomControl* synchroniser = RoomNetworkManager::GetRoomControl();
              const StageControl* stages = StageControl::Current();
              return battle && battle->LevelDesignControl && synchroniser && synchroniser->BattlePolicy && stages &&
                     stages->CurrentLevelInfo;
            },
        .act =
            [&] {
              ::RoomControl* synchroniser = RoomNetworkManager::GetRoomControl();
              const std::string& stage = StageControl::Current()->CurrentLevelInfo->SceneStaticID;
              engine::Log::Infof("[Game] {} room battle loaded: stage {}, room {}, {} players", name, stage,
                                 synchroniser->RoomInfo.ID,
                                 synchroniser->NetPlayerInfoMap ? synchroniser->NetPlayerInfoMap->size() : 0);
              // Fills the stage in for the modes without a room step; a guild boss's stage, set
              // when Ready was pressed, is kept.
              if (modeStage_.empty()) modeStage_ = stage;
              return Went::Next();
            },
        .bound = kMatchFrames,
        .late = Fails([&] { return "the " + name + "'s room battle did not load"; })},
       {.name = "fighting",
        .wait = result,
        .act = leave,
        .meanwhile =
            [&](int) {
              // Only the King battle gets its frames from fighter_ here. Stay leaves the end of
              // the step to the result window or the bound.
              if (mode == OnlineMode::King) fighter_.Frame(frame);
              return Went::Stay();
            },
        .bound = kFightFrames,
        .late = Fails([&] { return "the " + name + " did not come to its result"; })},
       {.name = "lobby",
        .when = [&] { return inLobby && again(); },
        .act =
            [&] {
              // again() is asked a second time for its text; the value is there because the step's
              // condition tested it in the same frame.
              engine::Log::Infof("[Game] back in the lobby after the {} battle of stage {}{}", name, modeStage_, *again());
              // The King round goes on into the shop steps joined below, while the other modes end
              // here with an empty list behind them.
              return mode == OnlineMode::King ? Went::Next() : Went::Done();
            },
        .bound = kMatchFrames,
        .late = Fails([&] {
          // Tells a lost way back from a window that failed to reopen. For the guild boss only the
          // first can happen, since again() has a value from the start.
          if (!inLobby) return "the " + name + " did not lead back to the lobby";
          return "the " + name + " window did not open again";
        })}},
      mode == OnlineMode::King ? KingShop(frame) : Steps{},
  }), frame);
}
