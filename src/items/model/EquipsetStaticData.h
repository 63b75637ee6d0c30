#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row of the equipment set table "StaticData/Equipset", keyed by SetID:
// the attribute rows a hero gets for wearing at least 2, 4 and 6 pieces of
// the set, the set's battle and showroom effects by quality, its texts, the
// hero it belongs to, its kind, the items that preview it and its icon.
//
// Every load rebuilds the table, whatever IsFouce says. InitStaticData runs
// on the table-parse thread; the split lists are caches filled on first
// read, on the main thread.
struct EquipsetStaticData : StaticDataTable<EquipsetStaticData, std::string> {
  std::string SetID;
  std::string SetAttrID_2;
  std::string SetAttrID_4;
  std::string SetAttrID_6;
  // '-' lists of battle effect names, and of showroom effect names, by quality.
  std::string WholeBlueEffect;
  std::string WholePurpleEffect;
  std::string WholeGoldEffect;
  std::string LobbyBlueEffect;
  std::string LobbyPurpleEffect;
  std::string LobbyGoldEffect;
  // Text keys.
  std::string SetName;
  std::string SetInfo_2;
  std::string SetInfo_4;
  std::string SetInfo_6;
  std::string description;
  // The character ID of the hero the set belongs to.
  std::string RoleType;
  int32_t SetType = 0;
  // '-' list of the item IDs that preview the set.
  std::string SetReviewItemIDs;
  // Picture name under the item icon folder.
  std::string Icon;
  std::string Version;

  static constexpr auto KeyField = &EquipsetStaticData::SetID;
  static constexpr bool AlwaysReload = true;

  // SetType to its rows, in table order.
  static inline StaticDataMap<int32_t, std::vector<const EquipsetStaticData*>> _EquipSetTypeMap;

  static void OnStaticDataCleared() { _EquipSetTypeMap.clear(); }
  static void OnStaticDataLoaded();

  // The first row the table ever loaded; later loads keep it. Null before.
  static const EquipsetStaticData* DefaultEquipsetData();
  // Forgets the default, for tests that load the table anew.
  static void ResetDefaultEquipsetData();

  // The first row of the hero, or null.
  static const EquipsetStaticData* GetStaticDataByRoleType(std::string_view inRoleType);
  // The rows of the kind (the table's own list), or a new empty list.
  static std::vector<const EquipsetStaticData*> GetSetStaticDataBySetType(int32_t inType);
  // The rows of the kind that belong to the hero, as a new list.
  static std::vector<const EquipsetStaticData*> GetSetStaticDataBySetRoleTypeAndSetType(int32_t inType,
                                                                                        std::string_view inRoleType);

  std::string GetSetName() const;
  std::string GetDescription() const;
  // "Icon/Item/" and Icon.
  std::string IconFullName() const;

  // The row's own lists, split once: an empty blue or purple column gives one
  // empty name, an empty gold column none.
  const std::vector<std::string>& WholeBlueEffectList() const;
  const std::vector<std::string>& WholePurpleEffectList() const;
  const std::vector<std::string>& WholeGoldEffectList() const;
  // New lists, copied from the row's split (an empty column gives one empty
  // entry).
  std::vector<std::string> LobbyPurpleEffectList() const;
  std::vector<std::string> LobbyGoldEffectList() const;
  std::vector<std::string> SetReviewItemIDList() const;

 private:
  mutable std::optional<std::vector<std::string>> _WholeBlueEffects;
  mutable std::optional<std::vector<std::string>> _WholePurpleEffects;
  mutable std::optional<std::vector<std::string>> _WholeGoldEffects;
  mutable std::optional<std::vector<std::string>> _LobbyPurpleEffectList;
  mutable std::optional<std::vector<std::string>> _LobbyGoldEffectList;
  mutable std::optional<std::vector<std::string>> _SetReviewItemIDs;
};
BOOST_DESCRIBE_STRUCT(EquipsetStaticData, (),
                      (SetID, SetAttrID_2, SetAttrID_4, SetAttrID_6, WholeBlueEffect, WholePurpleEffect,
                       WholeGoldEffect, LobbyBlueEffect, LobbyPurpleEffect, LobbyGoldEffect, SetName, SetInfo_2,
                       SetInfo_4, SetInfo_6, description, RoleType, SetType, SetReviewItemIDs, Icon, Version))
