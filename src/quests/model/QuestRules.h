#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct AccountData;
struct KingRankData;
struct NetGameFriendData;
struct QuestData;

// The quests the server keeps no progress for: their value is a property of
// the account copy (heroes, stars, equipment, runes, pets, skills, guild
// membership) and is worked out here whenever a quest list is loaded. The
// quest manager, the carnival and the guild activity quests all call these.
//
// Pure functions of their arguments but for the account's fight value, which
// rule 17 raises to the best hero's as the account copy does. Main thread.
struct QuestRules {
  // False exactly for the 37 client-evaluated types.
  static bool IsNeedSave(int32_t inQuestType);

  // Computes the quest's value from the account by its row's type, stores it
  // in Value and returns Value. A type without a rule (64 and 79 among the
  // client-evaluated ones, every server-counted one) and a quest without a
  // row keep their Value. The ranking and the switch text are accepted for
  // the callers' sake and not read.
  static int32_t ProcessNonSaveQuestData(QuestData& ioQuest, AccountData& inAccountData,
                                         const std::vector<KingRankData>* inKingRankData,
                                         std::string_view inVersionInfo);

  // Friends gifted on the game clock's today: the social-network friends of
  // the account and, when given, the in-game friends. Whole dates are
  // compared, so a gift of the same day a year ago does not count.
  static int32_t SendEnergyCount(const AccountData* inAccountData, const NetGameFriendData* inGameFriends);
};
