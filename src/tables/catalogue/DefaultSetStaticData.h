#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Per hero, a default list of equipment item ids and of drop ids, table
// "StaticData/DefaultSet". Loaded with the other tables; no screen reads it
// yet. Hero ids are unique: a table that repeats one fails to load.
struct DefaultSetStaticData : StaticDataTable<DefaultSetStaticData, std::string> {
  std::string CharacterID;
  std::string EquipItemID;
  std::string DropID;

  static constexpr auto KeyField = &DefaultSetStaticData::CharacterID;
  // A row whose id is empty (or "0", which reads as empty) is stored under
  // the empty id; only a repeated id fails the table.
  static constexpr bool AllowsEmptyKey = true;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::Fail;

  // The columns split at '-', made on first use.
  const std::vector<std::string>& EquipItemIDs() const;
  const std::vector<std::string>& DropIDs() const;

 private:
  mutable std::optional<std::vector<std::string>> m_EquipItemIDs;
  mutable std::optional<std::vector<std::string>> m_DropIDs;
};
BOOST_DESCRIBE_STRUCT(DefaultSetStaticData, (), (CharacterID, EquipItemID, DropID))
