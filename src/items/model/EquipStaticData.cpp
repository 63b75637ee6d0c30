/*
 * Turns equipment rows into hole lists and preview pieces. HoleList parses a row's GemHole text
 * once and caches it, and both the class-group search and the piece builder read the holes through
 * it.
 */
#include "items/model/EquipStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "items/model/EquipData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"

void EquipStaticData::OnStaticDataCleared() { EquipData::ForgetMissingRowReports(); }

const std::vector<int32_t>& EquipStaticData::HoleList() const {
  if (!_GemHoleList) {
    std::vector<int32_t> holes;
    for (std::string_view piece : DataTable::SplitCell(GemHole)) {
      if (piece.empty()) continue;
      int32_t colour = 0;
      if (DataTable::TryParseInt32(piece, colour))
        holes.push_back(colour);
      else
        engine::Log::Errorf("[EquipStaticData] {}: gem hole \"{}\" is not a colour number", ID, piece);
    }
    _GemHoleList = std::move(holes);
  }
  return *_GemHoleList;
}

std::vector<int32_t> EquipStaticData::GetMaxClassHoleList(std::string_view inClassGroup) {
  const std::vector<int32_t>* most = nullptr;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.ClassGroup != inClassGroup || row.GemHole.empty()) continue;
    const std::vector<int32_t>& holes = row.HoleList();
    // Strictly greater, so of two rows with three holes the first one visited stays. The pointer
    // aims at that row's own cache, and only the final result is copied.
    if (!most || holes.size() > most->size()) most = &holes;
  }
  return most ? *most : std::vector<int32_t>{};
}

std::shared_ptr<EquipData> EquipStaticData::CreateEquipData(std::string_view inEquipID, std::string_view inItemID) {
  const EquipStaticData* row = GetStaticData(inEquipID);
  if (!row) return nullptr;
  auto piece = std::make_shared<EquipData>();
  piece->EquipID = std::string(inEquipID);
  piece->ItemID = std::string(inItemID);
  piece->SubAttrMap =
      EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup(row->SubAttrGroup, row->SubAttrCount, {});
  // Slots follow the parsed list, not the raw text: "1-2--3" gives three, as the empty piece is
  // dropped.
  if (!row->GemHole.empty()) piece->GemItemIDList.assign(row->HoleList().size(), std::string());
  return piece;
}
