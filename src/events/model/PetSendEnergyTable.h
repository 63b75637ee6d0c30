#pragma once

#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One hour band of the lobby pet's energy gift, from StartHour up to (not
// including) EndHour of the device's local clock, with the pet's two lines.
struct PetSendEnergySetting {
  std::string ID;
  int32_t StartHour = 0;
  int32_t EndHour = 0;
  LanguageStringList PetDialog_1_Lang;
  LanguageStringList PetDialog_2_Lang;
};
BOOST_DESCRIBE_STRUCT(PetSendEnergySetting, (), (ID, StartHour, EndHour, PetDialog_1_Lang, PetDialog_2_Lang))

// The energy gift's table as the server sends it.
struct PetSendEnergyTable {
  std::vector<PetSendEnergySetting> RewardDatas;

  // The setting whose hours hold the local hour, or null.
  const PetSendEnergySetting* NowSettingData(int inLocalHour) const {
    for (const PetSendEnergySetting& setting : RewardDatas)
      if (setting.StartHour <= inLocalHour && inLocalHour < setting.EndHour) return &setting;
    return nullptr;
  }
};
BOOST_DESCRIBE_STRUCT(PetSendEnergyTable, (), (RewardDatas))

// The player's claims: the ids of the settings already taken.
struct PetSendEnergyRecord {
  std::vector<std::string> RewardIds;
};
BOOST_DESCRIBE_STRUCT(PetSendEnergyRecord, (), (RewardIds))
