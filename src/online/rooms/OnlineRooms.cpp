/*
 * Connects the online rooms to the rest of the game, first by registering their component types
 * and then by filling hooks that other modules call without knowing the rooms. Registration runs
 * during static initialisation and again from Install, so repeating it has to do no harm. The
 * hooks look up the current room when they are called and keep none of their own, because the room
 * connection object is replaced from one attempt to the next.
 */
#include "foundation/core/HookFill.h"
#include "online/rooms/OnlineRooms.h"

#include "app/AppServices.h"
#include "battle/ai/EnterAction.h"
#include "battle/ai/WaveOnFSMAction.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/EntryManager.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/NetAISetting.h"
#include "online/rooms/RoomIPTester.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/legacy/LegacyNetworking.h"
#include "online/rooms/policies/PVEBattlePolicy.h"
#include "online/rooms/policies/PVP1V1BattlePolicy.h"
#include "online/rooms/policies/PVPBattlePolicy.h"
#include "online/rooms/policies/RoomNetLevelDesignPolicy.h"
#include "online/rooms/sync/NetworkControl.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/CreateNetScenePanel.h"
#include "online/screens/rooms/NetBattleMessagePanel.h"
#include "online/screens/rooms/NetLobbyPanel.h"
#include "online/screens/rooms/NetRoomListPanel.h"
#include "online/screens/rooms/PVENetMessageBox.h"

#include <memory>
#include <utility>

namespace {

using hooks::Fill;

}  // namespace

void OnlineRooms::RegisterTypes() {
  // MatchRoomControl::Connect depends on this one: it takes a RoomNetworkManager from the loaded
  // template and ends the attempt if it gets none.
  engine::ComponentRegistry::Register<RoomNetworkManager>();
  engine::ComponentRegistry::Register<GNET::NetworkControl>();
  engine::ComponentRegistry::Register<GNetCharacter>();
  engine::ComponentRegistry::Register<GNetMoveCharacter>();
  engine::ComponentRegistry::Register<GNetSkillCharacter>();
  engine::ComponentRegistry::Register<GNetStatusCharacter>();
  engine::ComponentRegistry::Register<KingBattlePanel>();
  engine::ComponentRegistry::Register<KingPlayerScoreBar>();
  // A screen that has its own RegisterTypes is called through it, so a new part of such a screen
  // is added there and not in this list.
  NetBattleMessagePanel::RegisterTypes();
  engine::ComponentRegistry::Register<ActivityUIControl>();
  engine::ComponentRegistry::Register<DayActivitySceneUI>();
  CreateNetScenePanel::RegisterTypes();
  NetRoomListPanel::RegisterTypes();
  NetLobbyPanel::RegisterTypes();
  engine::ComponentRegistry::Register<GNET::MatchRoom::EntryManager>();
  engine::ComponentRegistry::Register<AutoMatchControl>();
  engine::ComponentRegistry::Register<RoomIPTester>();
  PVENetMessageBox::RegisterTypes();
  LegacyNetworking::RegisterTypes();
}

namespace {
// The comma expression runs the registration for its effect and yields true to initialise the
// constant. This happens before main, in no fixed order against other source files, so the
// registry has to be usable by then.
[[maybe_unused]] const bool kTypesRegistered = (OnlineRooms::RegisterTypes(), true);
}  // namespace

void OnlineRooms::Install() {
  RegisterTypes();
  // Fill keeps a hook that is already set, so whatever another module or a test put there before
  // Install stays in force.
  Fill(StageControl::Neighbours.RoomOnOverBattleScene, [] { RoomNetworkManager::OnOverBattleScene(); });
  Fill(StageControl::Neighbours.TakeRoomLevelDesign, [] { return RoomNetworkManager::TakeNowLevelDesign(); });
  // Filled on the services that are current at this moment; Install has to run after they are in
  // place.
  Fill(AppServices::Current().GameControl.InitJsonKey, [] { GNET::LobbyControl::InitJsonKey(); });
  LevelDesignControl::Hooks& level = LevelDesignControl::Services;
  // Tells whether there is a room control now, so the answer can change between two calls.
  Fill(level.HasOpenRoom, [] { return RoomNetworkManager::GetRoomControl() != nullptr; });
  // Each call makes a new policy for the level passed in, so no state is carried from one level to
  // the next.
  Fill(level.CreateRoomPolicy, [](LevelDesignControl& inLevel) -> std::shared_ptr<ILevelDesignPolicy> {
    return std::make_shared<RoomNetLevelDesignPolicy>(&inLevel);
  });
  Fill(level.RoomOnLevelInit, [] {
    // The level can be set up with no room running, in which case there is nobody to notify.
    if (RoomControl* room = RoomNetworkManager::GetRoomControl()) room->OnLevelInit();
  });
  RoomControl::PolicyHooks& policies = RoomControl::Policies;
  // The three battle policies are made through hooks, which lets RoomControl create them without
  // including their headers. Each is built on the room that asks for it.
  Fill(policies.PVPBattlePolicy,
       [](RoomControl& inRoom) -> std::shared_ptr<RoomBattlePolicy> { return std::make_shared<PVPBattlePolicy>(inRoom); });
  Fill(policies.PVEBattlePolicy,
       [](RoomControl& inRoom) -> std::shared_ptr<RoomBattlePolicy> { return std::make_shared<PVEBattlePolicy>(inRoom); });
  Fill(policies.PVP1V1BattlePolicy, [](RoomControl& inRoom) -> std::shared_ptr<RoomBattlePolicy> {
    return std::make_shared<PVP1V1BattlePolicy>(inRoom);
  });
  Fill(WaveOnFSMAction::Services.CmdEnableWave,
       [](GNetSkillCharacter& inMainHero, bool inEnable, const std::string& inWave, const std::string& inReborn) {
         inMainHero.CmdEnableWave(inEnable, inWave, inReborn);
       });
  Fill(EnterAction::Services.CmdEnterMotion, [](GNetSkillCharacter& inCharacter) { inCharacter.CmdEnterMotion(); });
  // Helpers go straight to SetNewAI: the check for an AI-run room player in SetNewAIToAICharacter
  // does not apply to them.
  Fill(HelpersControl::Services.SetNewAI,
       [](CharacterControl& inCharacter) { return NetAISetting::Instance().SetNewAI(inCharacter); });
  // The end-of-stage screens offer a co-op stage's next fight.
  Fill(EndGameFailUIControl::Services.ProcessNetContinueAutoMatch, [] { AutoMatchControl::ProcessNetContinueAutoMatch(); });
  Fill(EndGameRewardUIControl::Services.ProcessNetContinueAutoMatch,
       [] { AutoMatchControl::ProcessNetContinueAutoMatch(); });
  LegacyNetworking::Install();
}
