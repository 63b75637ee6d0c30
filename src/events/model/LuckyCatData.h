#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"

#include <boost/describe.hpp>

#include <array>
#include <string>
#include <vector>

// One win range of a step; Rate is the server's weight.
struct LuckyCatGoldRate {
  float Rate = 0;
  int GoldMin = 0;
  int GoldMax = 0;
};
BOOST_DESCRIBE_STRUCT(LuckyCatGoldRate, (), (Rate, GoldMin, GoldMax))

// One step of the draw: its cost and its win ranges, lowest top first.
struct LuckyCatStepData {
  std::string ID;
  int GoldCost = 0;
  std::vector<LuckyCatGoldRate> LuckyCatGoldRates;

  // 0 without a range.
  int GetGoldMin() const { return LuckyCatGoldRates.empty() ? 0 : LuckyCatGoldRates.front().GoldMin; }
  int GetGoldMax() const { return LuckyCatGoldRates.empty() ? 0 : LuckyCatGoldRates.back().GoldMax; }
  void RatesSort();
};
BOOST_DESCRIBE_STRUCT(LuckyCatStepData, (), (ID, GoldCost, LuckyCatGoldRates))

// One player's recent win, listed by the lucky-cat and the slot-machine
// draws.
struct RewardRecordMsg {
  std::string Name;
  int GetGold = 0;
};
BOOST_DESCRIBE_STRUCT(RewardRecordMsg, (), (Name, GetGold))

// The draw's steps in playing order (as the server sends them) and the
// recent wins.
struct LuckyCatTable : BaseBusinessActivityTable {
  std::vector<LuckyCatStepData> Datas;
  std::vector<RewardRecordMsg> PlayMsg;

  // Orders the steps by cost, then lowest and top win, and numbers them
  // "1", "2", ... in that order. The client keeps the server's order.
  void DatasSort();
};
BOOST_DESCRIBE_STRUCT(LuckyCatTable, (BaseBusinessActivityTable), (Datas, PlayMsg))

// The new-account run's table as the server names it; the manager maps its
// replies onto LuckyCatTable.
struct LuckyCatTable_NewAccount : BaseBusinessActivityTable {
  std::vector<LuckyCatStepData> Datas;
  std::vector<RewardRecordMsg> PlayMsg;

  void DatasSort();
};
BOOST_DESCRIBE_STRUCT(LuckyCatTable_NewAccount, (BaseBusinessActivityTable), (Datas, PlayMsg))

// The last step played; empty before the first play.
struct LuckyCatRecord : BaseBusinessActivityRecord {
  std::string StepID;
};
BOOST_DESCRIBE_STRUCT(LuckyCatRecord, (BaseBusinessActivityRecord), (StepID))

// The reply of a play. CostGold is the server's; the client does not read it.
struct LuckyCatResult {
  std::string NowStepID;
  int CostGold = 0;
  int GetGold = 0;
  int NowGold = 0;
};
BOOST_DESCRIBE_STRUCT(LuckyCatResult, (), (NowStepID, CostGold, GetGold, NowGold))

// What the window and the lobby's dot read off a table and a record.
struct LuckyCatRules {
  static constexpr int kWheelCount = 5;

  // The index in Datas of the step the next play uses, or -1 when every
  // step is played (or the table has none). No record, an empty StepID or
  // one the table does not hold: nothing played in this run, so the first
  // step.
  static int NextStepIndex(const LuckyCatTable& inTable, const LuckyCatRecord* inRecord);
  // The five wheel digits of a win, most significant first; a win past
  // what five wheels show stops at 99999, a negative one shows 0.
  static std::array<std::string, kWheelCount> WheelDigits(int inGetGold);
  // Passes a wheel of that duration turns before it rests: 0.2 s each,
  // summed in single precision.
  static int ScrollPasses(float inDuration);
};
