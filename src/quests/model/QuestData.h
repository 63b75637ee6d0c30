#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct QuestStaticData;

// One held quest: the row it names and the progress counted so far. Comes
// from the quest replies (and inside carnival and guild activity quests) or
// is made by the client for the quests it evaluates itself (_id empty).
struct QuestData {
  std::string _id;
  DateTime CreateTime = Now();
  bool Rewarded = false;
  int32_t StaticID = 0;
  int32_t Value = 0;

  // The row of StaticID, or null.
  const ::QuestStaticData* QuestStaticData() const;
  // False for a quest whose row is unknown (a newer server's quest): it can
  // be neither shown as done nor claimed.
  bool IsComplated() const;
  bool IsCanReceieve() const { return IsComplated() && !Rewarded; }

 private:
  static DateTime Now();
};
BOOST_DESCRIBE_STRUCT(QuestData, (), (_id, CreateTime, Rewarded, StaticID, Value))
