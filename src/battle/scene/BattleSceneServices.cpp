/*
 * Holds the battle scene's one set of hooks and remembers which absent ones have been reported.
 */
#include "battle/scene/BattleSceneServices.h"

#include "engine/core/Log.h"

#include <set>

namespace {

std::set<std::string, std::less<>>& Logged() {
  static std::set<std::string, std::less<>> logged;
  return logged;
}

}  // namespace

BattleSceneServices& BattleSceneServices::Current() {
  static BattleSceneServices services;
  return services;
}

void BattleSceneServices::Reset() {
  Current() = BattleSceneServices{};
  Logged().clear();
}

void BattleSceneServices::Absent(std::string_view inName) {
  // A repeated name is already in the set, so second is false and nothing is logged.
  if (!Logged().emplace(inName).second) return;
  engine::Log::Infof("[Battle] {} is not in the game yet; the battle goes on without it", inName);
}
