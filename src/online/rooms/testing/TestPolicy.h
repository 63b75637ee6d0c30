/*
 * Stands in for a room battle policy in tests. Event handlers append what they were given to
 * public lists, or count it, and the questions a policy is asked are answered from public fields
 * that the test sets beforehand. Characters are kept as id strings, not references, so the lists
 * can still be read after a character is gone. Each list keeps its own order, but nothing records
 * which of two events in different lists came first.
 */
#pragma once

#include "battle/characters/CampEnum.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/GNetCharacter.h"
#include "hero/model/CharacterData.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace room_testing {

// A room battle policy that keeps what it is told, in the tests' terms: the
// object ids of the characters, the messages, the flags. Its camp, its hit
// rule and whether it takes revivals over are set by the test.
class RecordingPolicy : public RoomBattlePolicy {
 public:
  CampEnum RemotePlayerCamp() const override { return camp; }
  bool IsRemotePlayerCanBeHit() const override { return canBeHit; }
  void OnSetRoomMaster(bool isMaster) override { masters.push_back(isMaster); }
  // The check is noted whichever answer is set, so a test can tell a declined revival from one
  // that was never asked about.
  bool CheckReviveProcess(GNetCharacter& inCharacter) override {
    reviveChecks.push_back(inCharacter.NetObjectID());
    return takesRevive;
  }
  void OnRevive(GNetCharacter& inCharacter, const boost::json::object&) override {
    revived.push_back(inCharacter.NetObjectID());
  }
  // Both damage lists grow by one entry per call, so one index names the same hit in each. Without
  // a character or its data the HP entry is -1, which keeps them level.
  void OnDamaged(GNetCharacter& inCharacter, DamageInfo&) override {
    damaged.push_back(inCharacter.NetObjectID());
    const CharacterControl* character = inCharacter.CharacterControl.get();
    damagedHP.push_back(character && character->CharacterData ? character->CharacterData->NowHP() : -1);
  }
  // The id and the copied message share an index across the two lists.
  void OnCommand(GNetCharacter& inCharacter, const boost::json::object& inCommand) override {
    characterCommands.push_back(inCharacter.NetObjectID());
    characterCommandData.push_back(inCommand);
  }
  void OnCommand(const boost::json::object& inCommand) override { commands.push_back(inCommand); }
  void OnNewNetCharacter(GNetCharacter& inCharacter) override { joined.push_back(inCharacter.NetObjectID()); }
  void OnDestroyNetCharacter(GNetCharacter& inCharacter) override { left.push_back(inCharacter.NetObjectID()); }
  void OnLevelOver(bool isCompleted) override { levelOvers.push_back(isCompleted); }
  void OnConnectionClosed() override { ++closes; }
  void OnCharacterDead(GNetCharacter& inCharacter) override { dead.push_back(inCharacter.NetObjectID()); }
  void OnChangeVisible(GNetCharacter& inCharacter) override { visibleChanges.push_back(inCharacter.NetObjectID()); }

  CampEnum camp = CampEnum::PLAYER_CAMP;
  bool canBeHit = false;
  bool takesRevive = false;

  std::vector<bool> masters;
  std::vector<std::string> reviveChecks;
  std::vector<std::string> revived;
  std::vector<std::string> damaged;
  // The character's HP as the policy hears of the damage.
  std::vector<int64_t> damagedHP;
  std::vector<std::string> characterCommands;
  std::vector<boost::json::object> characterCommandData;
  std::vector<boost::json::object> commands;
  std::vector<std::string> joined;
  std::vector<std::string> left;
  std::vector<bool> levelOvers;
  int closes = 0;
  std::vector<std::string> dead;
  std::vector<std::string> visibleChanges;
};

}  // namespace room_testing
