#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EquipData;

// A row of the equipment table "StaticData/Equipment": one kind of
// equipment piece, keyed by ID (the Value of the piece's item row). It names
// the set the piece belongs to, its level group, its class chain, where its
// main and sub attributes come from and its gem holes.
//
// Every load rebuilds the table, whatever IsFouce says. Rows are read-only
// once loaded; the hole list is split on first use, on the main thread.
struct EquipStaticData : StaticDataTable<EquipStaticData, std::string> {
  std::string ID;
  // Empty for a piece of no set.
  std::string SetID;
  // The GroupID of its level rows (EquipLevelGroupStaticData).
  std::string LevelGroup;
  // Shared by every class step of one piece.
  std::string ClassGroup;
  // The GroupID of its main-attribute rows (EquipMajorAttrGroupStaticData).
  std::string MajorAttrGroup;
  // The pool its sub attributes are rolled from, and how many picks a new
  // piece makes.
  std::string SubAttrGroup;
  int32_t SubAttrCount = 0;
  // The colours of the gem holes, in hole order, joined by '-'.
  std::string GemHole;

  static constexpr auto KeyField = &EquipStaticData::ID;
  static constexpr bool AlwaysReload = true;
  static void OnStaticDataCleared();

  // GemHole's colours: empty pieces skipped; a piece that is not a whole
  // number is a table error, logged and skipped. Split once per row.
  const std::vector<int32_t>& HoleList() const;
  int32_t GemHoleCount() const { return static_cast<int32_t>(HoleList().size()); }

  // The hole colours of the piece of the class group with the most holes
  // (the earlier row on a tie); empty when none has holes.
  static std::vector<int32_t> GetMaxClassHoleList(std::string_view inClassGroup);

  // A new piece of the equipment row as a client preview: level 1, no
  // experience, a fresh roll of sub attributes from the row's pool and one
  // empty slot per gem hole. Null when the equipment ID has no row.
  static std::shared_ptr<::EquipData> CreateEquipData(std::string_view inEquipID, std::string_view inItemID);

 private:
  mutable std::optional<std::vector<int32_t>> _GemHoleList;
};
BOOST_DESCRIBE_STRUCT(EquipStaticData, (),
                      (ID, SetID, LevelGroup, ClassGroup, MajorAttrGroup, SubAttrGroup, SubAttrCount, GemHole))
