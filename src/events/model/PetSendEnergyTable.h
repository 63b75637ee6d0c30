#pragma once

#include "foundation/core/DateTime.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One hour band of the lobby pet's energy gift, from StartHour up to (not
// including) EndHour of the device's local clock, with the pet's offering
// and thank-you lines. The drop is the server's business.
struct PetSendEnergySetting {
  int32_t ID = 0;
  int32_t StartHour = 0;
  // A band that names no end stops before 23:00.
  int32_t EndHour = 23;
  std::string DropID;
  LanguageStringList PetDialog_1_Lang;
  LanguageStringList PetDialog_2_Lang;

  bool HoldsHour(int inLocalHour) const { return StartHour <= inLocalHour && inLocalHour < EndHour; }
};
BOOST_DESCRIBE_STRUCT(PetSendEnergySetting, (), (ID, StartHour, EndHour, DropID, PetDialog_1_Lang, PetDialog_2_Lang))

// The bands as a bare list; the server's tables never come in this form to
// the game, only to its tools.
struct PetSendEnergySettingList {
  std::vector<PetSendEnergySetting> theList;
};
BOOST_DESCRIBE_STRUCT(PetSendEnergySettingList, (), (theList))

// The energy gift's table as the server sends it, bands in the server's order.
struct PetSendEnergyTable {
  std::vector<PetSendEnergySetting> RewardDatas;

  // The first band, in list order, that holds the local hour; null when none
  // does. Overlapping bands are the server's choice: the earlier one wins.
  const PetSendEnergySetting* NowSettingData(int inLocalHour) const {
    for (const PetSendEnergySetting& setting : RewardDatas)
      if (setting.HoldsHour(inLocalHour)) return &setting;
    return nullptr;
  }
};
BOOST_DESCRIBE_STRUCT(PetSendEnergyTable, (), (RewardDatas))

// The player's claims of one day: the day number (whole days since
// 0001-01-01 on the game clock) and the ids of the bands taken that day.
struct PetSendEnergyRecord {
  int32_t Day = 0;
  std::vector<int32_t> RewardIds;

  bool IsRewarded(int32_t inID) const {
    for (int32_t id : RewardIds)
      if (id == inID) return true;
    return false;
  }
};
BOOST_DESCRIBE_STRUCT(PetSendEnergyRecord, (), (Day, RewardIds))

// The device's local date and time, written "yyyy/M/d H:m:s". It only says
// which band the player saw; the server decides the band by its own clock.
struct PetEnergyRequest {
  DateTime LocalTime;
};
BOOST_DESCRIBE_STRUCT(PetEnergyRequest, (), (LocalTime))
