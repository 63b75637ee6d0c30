#pragma once

#include "battle/model/BattleBuffStaticData.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The advantages a team takes into a stage: the battle items used on entry
// and four rolled buff values. Every stage description owns one; in battle
// the player's characters share the description's, and their battle numbers
// turn it into an attribute bonus at every recomputation. Also the body and
// the reply of the buff-roll request, and part of a room character's
// information.
struct BattleBuff {
  enum class BuffType { None = 0, DEF = 1, CRT = 2, StageTime = 3, ChangeRoleCD = 4 };

  // Account gold and money after a paid roll (reply only).
  int NowGold = 0;
  int NowMoney = 0;
  // The stamina item: extra HP rate 0.1.
  bool UseSTAItem = false;
  // The attack item: extra attack rate 0.1.
  bool UseATKItem = false;
  bool UseHPItem = false;
  bool UseMoneyDoubleItem = false;
  bool UseExpDoubleItem = false;
  bool UseItemDoubleItem = false;
  // Extra defence and critical rates, fractions (0.05 is 5 %).
  double DEF = 0.0;
  double CRT = 0.0;
  int StageTime = 0;
  // Seconds taken off the hero-switch cooldown.
  int ChangeRoleCD = 0;
  // The local roll's working list. Rows an earlier roll did not pick stay
  // in it, so a record rolled again holds them twice.
  std::vector<BattleBuffStaticData> RandomQueue;

  // The seed of a roll's own generator: the hash of a new GUID in the game;
  // tests pin it.
  static inline std::function<uint64_t()> NewSeed;
  // A uniform draw in [0, 1) from the program's shared generator.
  static inline std::function<double()> SharedUnit;
  GAME_TEST_SEAM_MEMBER(BattleBuff, NewSeed);
  GAME_TEST_SEAM_MEMBER(BattleBuff, SharedUnit);

  bool UseBuff() const { return DEF > 0 || CRT > 0 || StageTime > 0 || ChangeRoleCD > 0; }
  // Only the four buff values; the item flags, the totals and the queue stay.
  void Clear();
  // Rolls one buff over the table's rows.
  void RandomBuff();
  // The buff lines, each followed by a line break; empty with no buff.
  std::string ToString() const;
  // Only the lines that changed since the last buff (the plain form without
  // one). The critical line also shows when no line came before it.
  std::string ToString(const BattleBuff* inLastBuff) const;
  // Each used item's id followed by "-": stamina, attack, double money,
  // double experience, double drop. The HP item is not part of it.
  std::string GetUseItemsString() const;
};
BOOST_DESCRIBE_STRUCT(BattleBuff, (),
                      (NowGold, NowMoney, UseSTAItem, UseATKItem, UseHPItem, UseMoneyDoubleItem, UseExpDoubleItem,
                       UseItemDoubleItem, DEF, CRT, StageTime, ChangeRoleCD, RandomQueue))
