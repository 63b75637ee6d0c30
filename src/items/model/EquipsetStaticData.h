#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// A row of the equipment set table "StaticData/Equipset", keyed by SetID. So
// far it holds the attribute rows a hero gets for wearing at least 2, 4 and
// 6 pieces of the set, and the effects of a hero's four exclusive pieces of
// one set in purple and in gold: statuses in battle, effect names in the
// lobby showroom.
//
// The split lists are caches filled on first read, on the main thread.
struct EquipsetStaticData : StaticDataTable<EquipsetStaticData, std::string> {
  std::string SetID;
  std::string SetAttrID_2;
  std::string SetAttrID_4;
  std::string SetAttrID_6;
  // '-' lists of status ids and of showroom effect names.
  std::string WholePurpleEffect;
  std::string WholeGoldEffect;
  std::string LobbyPurpleEffect;
  std::string LobbyGoldEffect;

  static constexpr auto KeyField = &EquipsetStaticData::SetID;

  // The row's own lists, split once: an empty purple column gives one empty
  // id, an empty gold column none.
  const std::vector<std::string>& WholePurpleEffectList() const;
  const std::vector<std::string>& WholeGoldEffectList() const;
  // New lists, copied from the row's split.
  std::vector<std::string> LobbyPurpleEffectList() const;
  std::vector<std::string> LobbyGoldEffectList() const;

 private:
  mutable std::optional<std::vector<std::string>> _WholePurpleEffects;
  mutable std::optional<std::vector<std::string>> _WholeGoldEffects;
  mutable std::optional<std::vector<std::string>> _LobbyPurpleEffectList;
  mutable std::optional<std::vector<std::string>> _LobbyGoldEffectList;
};
BOOST_DESCRIBE_STRUCT(EquipsetStaticData, (),
                      (SetID, SetAttrID_2, SetAttrID_4, SetAttrID_6, WholePurpleEffect, WholeGoldEffect,
                       LobbyPurpleEffect, LobbyGoldEffect))
