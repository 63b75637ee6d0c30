/*
 * Registers the component types of the older path and fills the wave-off action's two hooks, each
 * only if it is still empty. The hooks lead to the local player's NetCharacter: one looks it up,
 * the other turns a wave request into a command on it.
 */
#include "online/rooms/legacy/LegacyNetworking.h"

#include "battle/ai/WaveOffFSMAction.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/net/NetworkManager.h"
#include "online/rooms/legacy/GameNetworkManager.h"
#include "online/rooms/legacy/NetCharacter.h"
#include "online/rooms/legacy/NetMoveCharacter.h"
#include "online/screens/rooms/legacy/NetRoomUIControl.h"

#include <charconv>
#include <string>

void LegacyNetworking::RegisterTypes() {
  engine::RegisterNetworkComponents();
  engine::ComponentRegistry::Register<NetCharacter>();
  engine::ComponentRegistry::Register<NetMoveCharacter>();
  engine::ComponentRegistry::Register<GameNetworkManager>();
  NetRoomUIControl::RegisterTypes();
}

void LegacyNetworking::Install() {
  RegisterTypes();
  NetRoomUIControl::Install();
  auto& waveOff = WaveOffFSMAction::Services;
  // The reference is read at each call, so the hook gives null until a local companion has
  // started.
  if (!waveOff.MainCharacter) waveOff.MainCharacter = [] { return NetCharacter::MainCharacter.get(); };
  if (!waveOff.CallCmdEnableWave) {
    waveOff.CallCmdEnableWave = [](NetCharacter& inCharacter, bool isEnable, const std::string& inWaveName,
                                   const std::string& inReference) {
      // The reference is a companion's network id as text; anything else
      // is no reference.
      engine::NetworkInstanceId reference = 0;
      const auto [end, error] = std::from_chars(inReference.data(), inReference.data() + inReference.size(), reference);
      // The whole text must be a number: "12" gives 12, while "12a" stops early and an empty text
      // is an error, so both give 0.
      if (error != std::errc() || end != inReference.data() + inReference.size()) reference = 0;
      inCharacter.CmdEnableWave(isEnable, inWaveName, reference);
    };
  }
}
