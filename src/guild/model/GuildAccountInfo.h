#pragma once

#include "foundation/core/BaseBitData.h"
#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// The member's daily donation quests as the server keeps them: which are
// offered today and which are handed in, each a bit set by quest id in
// Base64 text. Replaced whole by every reply that carries it.
struct GuildAccountInfo {
  std::string _id;
  int32_t Contribute = 0;
  // Game clock: when today's offer was rolled.
  DateTime QuestTime;
  // Handed in.
  std::string Quests;
  // Offered today.
  std::string OpenQuests;

  BaseBitData QuestBitData() const;
  void SetQuestBitData(const BaseBitData& inBits) { Quests = inBits.GetBitString(); }
  BaseBitData OpenQuestBitData() const;
  void SetOpenQuestBitData(const BaseBitData& inBits) { OpenQuests = inBits.GetBitString(); }

  // Offered today and not handed in yet.
  bool CheckQuestFlagCanDonate(int32_t inQuestID) const;
  // The server's daily roll, stated here for the record: on a new game day
  // (or with nothing offered) the done set empties and a new offer for the
  // account level is drawn. False, changing nothing, when today's offer
  // stands.
  bool ProcessResetFlag(int32_t inAccountLevel);
};
BOOST_DESCRIBE_STRUCT(GuildAccountInfo, (), (_id, Contribute, QuestTime, Quests, OpenQuests))
