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

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames a window or an answer may take; the matching (for the King battle
// a random wait of up to 18 s before the AI is asked for, then the battle's
// load); the fight to its result (the King battle's five minutes, the
// other rooms' time limits at most); the way back to the lobby.
constexpr int kAnswerFrames = 900;
constexpr int kMatchFrames = 3000;
constexpr int kFightFrames = 12000;

// The activity type of the online list's tile that leads into the mode.
std::string_view TileType(HeadlessPlayer::OnlineMode inMode) {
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
  const KingPlayerInfoUI* own = inPanel.PlayerInfoUI.get();
  if (!own) return "no own row";
  return fmt::format("own row: rank {}, score {}, {}", Text(own->Rank.get()), Text(own->Score.get()),
                     Text(own->Guild.get()));
}

std::string WorldBossState(const WorldBossPanel& inPanel) {
  return fmt::format("rank {}, damage {}, best {}, joins {}", Text(inPanel.RankText.get()),
                     Text(inPanel.DamageTotalText.get()), Text(inPanel.DamageMaxText.get()),
                     Text(inPanel.JoinCountText.get()));
}

std::string AbyssState(const AbyssPanel& inPanel) {
  const ::SceneStaticData* stage = inPanel.DayActivitySceneUI ? inPanel.DayActivitySceneUI->SceneStaticData() : nullptr;
  return fmt::format("stage {}, boss {}", stage ? stage->ID : std::string("-"), Text(inPanel.Damage.get()));
}

// A window has its answer once its connecting overlay is gone.
bool Answered() { return !ConnectionUI::IsShow(); }

}  // namespace

const char* HeadlessPlayer::ModeName(OnlineMode inMode) {
  switch (inMode) {
    case OnlineMode::King: return "King";
    case OnlineMode::WorldBoss: return "world boss";
    case OnlineMode::Abyss: return "abyss";
    case OnlineMode::GuildBoss: return "guild boss";
  }
  return "?";
}

void HeadlessPlayer::Mode(int frame) {
  if (!mode_ || ModeDone() || ModeFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !AIBattleDone() || GameControl::IsNotInit_ForBot())
    return;
  const OnlineMode mode = *mode_;
  const std::string name = ModeName(mode);
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    modeStep_ = ModeStep::Failed;
  };
  auto next = [&](ModeStep inStep) {
    modeStep_ = inStep;
    modeSince_ = frame;
  };
  auto late = [&](int inFrames) { return frame - modeSince_ > inFrames; };
  switch (modeStep_) {
    case ModeStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (mode == OnlineMode::GuildBoss) {
          if (!Tap(lobby, "OnGuild", "presses the lobby's guild button")) return fail("the lobby has no guild button");
          next(ModeStep::Window);
          return;
        }
        // The King battle's tile is on the solo list, the bosses' on the online one.
        if (mode == OnlineMode::King) {
          if (!Tap(lobby, "OnActivity", "presses the lobby's solo activity button"))
            return fail("the lobby has no solo activity button");
        } else if (!Tap(lobby, "OnNetRoomPanel", "presses the lobby's online activity button")) {
          return fail("the lobby has no online activity button");
        }
        next(ModeStep::List);
      });
      return;
    }
    case ModeStep::List: {
      ActivityPanel* list = headless_player::ShownActivityList(mode != OnlineMode::King);
      ActivityUIControl* tile = nullptr;
      if (list)
        for (ActivityUIControl* each : list->gameObject()->GetComponentsInChildren<ActivityUIControl>())
          if (IsShown(each) && each->ActivityStaticData() && each->ActivityStaticData()->Type == TileType(mode))
            tile = each;
      if (!tile) {
        if (late(kAnswerFrames))
          fail(fmt::format("the {} activity list did not show the {} tile", mode == OnlineMode::King ? "solo" : "online", name));
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity",
                 fmt::format("presses the {} list's {} tile", mode == OnlineMode::King ? "solo" : "online", name)))
          return fail("cannot press the " + name + " tile");
        next(ModeStep::Window);
      });
      return;
    }
    case ModeStep::Window: {
      if (late(kAnswerFrames)) return fail("the " + name + " window offered no start");
      if (mode == OnlineMode::King) {
        PVPKingPanel* panel = FirstShown<PVPKingPanel>();
        if (!panel || !Answered() || !IsShown(panel->StartButton.get()) || !panel->StartButton->interactable) return;
        Visit(panel, frame, [&] {
          engine::Log::Infof("[Game] King window shown: tickets{}, {}", Text(panel->ItemCount.get()), OwnKingRow(*panel));
          if (Tap(panel, "OnStartMatch", "presses the King window's start")) next(ModeStep::Team);
        });
      } else if (mode == OnlineMode::WorldBoss) {
        WorldBossPanel* panel = FirstShown<WorldBossPanel>();
        if (!panel || !Answered() || !panel->StartButton || !panel->StartButton->interactable) return;
        Visit(panel, frame, [&] {
          engine::Log::Infof("[Game] world boss window shown: {}", WorldBossState(*panel));
          if (Tap(panel, "OnEnterScene", "presses the world boss window's start")) next(ModeStep::Team);
        });
      } else if (mode == OnlineMode::Abyss) {
        AbyssPanel* panel = FirstShown<AbyssPanel>();
        if (!panel || !Answered() || !(panel->EnterButton && panel->EnterButton->activeInHierarchy()) || !panel->DayActivitySceneUI ||
            !panel->DayActivitySceneUI->SceneStaticData())
          return;
        Visit(panel, frame, [&] {
          engine::Log::Infof("[Game] abyss window shown: {}", AbyssState(*panel));
          if (Tap(panel, "OnEnterScene", "presses the abyss window's enter")) next(ModeStep::Team);
        });
      } else {
        GuildPanel* panel = FirstShown<GuildPanel>();
        if (!panel) return;
        GuildBossPanel* boss = panel->GetComponentInChildren<GuildBossPanel>();
        if (!IsShown(boss)) {
          // The member view first: the boss tab belongs to a member.
          GuildInfoPanel* members = panel->GetComponentInChildren<GuildInfoPanel>();
          if (IsShown(members) && frame - modeSince_ > kDelayFrames)
            Visit(members, frame, [&] { SelectGuildTab(*panel, "Tabs/BossTab", "turns to the guild's boss tab"); });
          return;
        }
        if (!boss->SelectGuildBossData() || !Answered()) return;
        Visit(boss, frame, [&] {
          engine::Log::Infof("[Game] guild boss view shown: boss '{}', guild '{}', score {}",
                             Text(boss->MyBossName.get()), Text(boss->MyGuildName.get()), Text(boss->MyScore.get()));
          if (Tap(boss, "OnCreateRoom", "presses the guild boss view's room button")) next(ModeStep::Room);
        });
      }
      return;
    }
    case ModeStep::Team: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team) {
        if (late(kAnswerFrames)) fail("the team picker did not open for the " + name);
        return;
      }
      // A team without a leader gets one from the hero picker first.
      const EnterSceneSelectRolePetControl* leader = team->RoleUIs.empty() ? nullptr : team->RoleUIs.front().get();
      const engine::GameObject* picker = team->RoleSettingUIControl.get();
      if ((picker && picker->activeInHierarchy()) || (leader && leader->RoleGenre().empty()))
        return ChooseTeam(*team, frame);
      Visit(team, frame, [&] {
        modeStage_ = team->EnterSceneID;
        if (!Tap(team, "OnEnterScene", "confirms the team for the " + name))
          return fail("cannot confirm the " + name + "'s team");
        // The room's battle is the player's own, not one the game led into.
        started_ = true;
        next(ModeStep::Loading);
      });
      return;
    }
    case ModeStep::Room: {
      // The guild boss's room: its waiting box, the player alone its master.
      PVENetMessageBox* box = FirstShown<PVENetMessageBox>();
      RoomNetworkManager* room = RoomNetworkManager::Instance();
      GNET::LobbyControl* lobby = room ? room->LobbyControl.get() : nullptr;
      if (RoomNetworkManager::GetRoomControl()) {
        next(ModeStep::Loading);
        return;
      }
      if (!box || !lobby || !lobby->RoomInfo) {
        if (late(kAnswerFrames)) fail("the guild boss's room did not open");
        return;
      }
      if (box->ReadyButton && box->ReadyButton->activeInHierarchy()) {
        Visit(box->ReadyButton->transform(), frame, [&] {
          modeStage_ = lobby->RoomInfo->SceneID;
          engine::Log::Infof("[Game] guild boss room {} of stage {} shown, the player {} its master", lobby->RoomInfo->ID,
                             modeStage_, lobby->IsRoomMaster ? "is" : "is not");
          Tap(box, "OnReady", "presses Ready");
        });
        return;
      }
      if (lobby->IsRoomMaster && box->StartGameButton && box->StartGameButton->activeInHierarchy())
        Visit(box->StartGameButton->transform(), frame, [&] {
          if (Tap(box, "OnStartGame", fmt::format("starts the room with {} player(s)", box->NetPlayerItems.size()))) {
            started_ = true;
            next(ModeStep::Loading);
          }
        });
      return;
    }
    case ModeStep::Loading: {
      BattleStageControl* battle = BattleStageControl::Instance();
      ::RoomControl* synchroniser = RoomNetworkManager::GetRoomControl();
      const StageControl* stages = StageControl::Current();
      if (battle && battle->LevelDesignControl && synchroniser && synchroniser->BattlePolicy && stages &&
          stages->CurrentLevelInfo) {
        engine::Log::Infof("[Game] {} room battle loaded: stage {}, room {}, {} players", name,
                           stages->CurrentLevelInfo->SceneStaticID, synchroniser->RoomInfo.ID,
                           synchroniser->NetPlayerInfoMap ? synchroniser->NetPlayerInfoMap->size() : 0);
        next(ModeStep::Fighting);
        return;
      }
      if (late(kMatchFrames)) fail("the " + name + "'s room battle did not load");
      return;
    }
    case ModeStep::Fighting: {
      if (mode == OnlineMode::King) fighter_.Frame(frame);
      if (late(kFightFrames)) return fail("the " + name + " did not come to its result");
      if (mode == OnlineMode::King) {
        KingResultPanel* result = FirstShown<KingResultPanel>();
        if (!result || !result->IsGotResult || !(result->ExitButton && result->ExitButton->activeInHierarchy())) return;
        Visit(result, frame, [&] {
          std::string rows;
          for (const engine::Ref<KingPlayerInfoUI>& row : result->KingPlayerInfoUIList)
            if (row && IsShown(row.get())) rows += (rows.empty() ? "" : "; ") + Row(*row);
          engine::Log::Infof("[Game] King result window: {}, {}; items {}", rows, Text(result->AddScoreText.get()),
                             Listed(result->ItemListUIControl.get()));
          if (!Tap(result, "OnExit", "leaves the King result for the lobby"))
            return fail("cannot press the King result's exit button");
          next(ModeStep::Lobby);
        });
      } else if (mode == OnlineMode::Abyss) {
        AbyssResultPanel* result = FirstShown<AbyssResultPanel>();
        if (!result) return;
        Visit(result, frame, [&] {
          engine::Log::Infof("[Game] abyss result window: {}, boss HP left {}, items {}",
                             result->WinObject && result->WinObject->activeInHierarchy() ? "won" : "lost", Text(result->Damage.get()),
                             Listed(result->RewardItemListUIControl.get()));
          if (!Tap(result, "OnOK", "leaves the abyss result for the lobby"))
            return fail("cannot press the abyss result's OK button");
          next(ModeStep::Lobby);
        });
      } else {
        GuildBossResultPanel* result = FirstShown<GuildBossResultPanel>();
        if (!result) return;
        Visit(result, frame, [&] {
          engine::Log::Infof("[Game] {} result panel: boss '{}', damage {}, best {}, HP left {}, items {}", name,
                             Text(result->BossName.get()), Text(result->DamageText.get()),
                             Text(result->MaxDamageText.get()), Text(result->LastHP.get()),
                             Listed(result->Reward.get()));
          if (!Tap(result, "OnConfirm", "leaves the " + name + " result for the lobby"))
            return fail("cannot press the " + name + " result's confirm button");
          next(ModeStep::Lobby);
        });
      }
      return;
    }
    case ModeStep::Lobby: {
      const LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
      const bool inLobby =
          engine::SceneManager::GetActiveScene().name() == "lobby" && lobby && lobby->IsStartLobbyDone() && Answered();
      if (!inLobby) {
        if (late(kMatchFrames)) fail("the " + name + " did not lead back to the lobby");
        return;
      }
      // The windows the battle came from open again after it.
      std::string again;
      if (mode == OnlineMode::King) {
        const PVPKingPanel* panel = FirstShown<PVPKingPanel>();
        if (!panel) return late(kMatchFrames) ? fail("the King window did not open again") : void();
        again = fmt::format(", the King window open again: tickets{}, {}", Text(panel->ItemCount.get()), OwnKingRow(*panel));
      } else if (mode == OnlineMode::WorldBoss) {
        const WorldBossPanel* panel = FirstShown<WorldBossPanel>();
        if (!panel) return late(kMatchFrames) ? fail("the world boss window did not open again") : void();
        again = ", the world boss window open again: " + WorldBossState(*panel);
      } else if (mode == OnlineMode::Abyss) {
        const AbyssPanel* panel = FirstShown<AbyssPanel>();
        if (!panel || !panel->DayActivitySceneUI || !panel->DayActivitySceneUI->SceneStaticData())
          return late(kMatchFrames) ? fail("the abyss window did not open again") : void();
        again = ", the abyss window open again: " + AbyssState(*panel);
      }
      engine::Log::Infof("[Game] back in the lobby after the {} battle of stage {}{}", name, modeStage_, again);
      next(mode == OnlineMode::King ? ModeStep::Shop : ModeStep::Done);
      return;
    }
    case ModeStep::Shop:
      return KingShop(frame);
    case ModeStep::Done:
    case ModeStep::Failed:
      return;
  }
}
