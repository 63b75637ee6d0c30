/*
 * Looks up STATUS rows and turns their text cells into lists, element numbers and a scaled
 * attribute bonus. The derived values the row keeps sit in mutable members, so const readers can
 * fill them on first use; the effect list and the shown text are made anew on each call.
 */
#include "battle/model/StatusStaticData.h"

#include "battle/model/CellLists.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/TextSource.h"

const StatusStaticData* StatusStaticData::GetStaticData(std::string_view inID) {
  if (inID.empty()) return nullptr;
  return s_StaticDataMap.get(inID);
}

const ::AttributeStaticData& StatusStaticData::AttributeStaticData() const {
  if (!_AttributeData) {
    // Created before the sum, so a bonus object exists even when ATTRIBUTE_ID names no row.
    _AttributeData.emplace();
    _AttributeData->CalculateAttr(::AttributeStaticData::GetStaticData(ATTRIBUTE_ID), AttributeRate);
  }
  return _AttributeData->AttributeStaticData();
}

const std::vector<std::string>& StatusStaticData::OnEndStatusList() const {
  if (!_OnEndStatus) _OnEndStatus = CellLists::SplitNonEmpty(OnEndStatus);
  return *_OnEndStatus;
}

const std::vector<std::string>& StatusStaticData::TYPEs() const { return CellLists::Cached(_Types, TYPE); }

const std::vector<std::string>& StatusStaticData::RESISTANCE_TYPEs() const {
  return CellLists::Cached(_RESISTANCE_Types, RESISTANCE_TYPE);
}

const std::vector<std::string>& StatusStaticData::GetAuraWorkStatus() const {
  return CellLists::Cached(_AuraWorkStatus, AuraWorkStatus);
}

std::vector<std::string> StatusStaticData::FX_STATUS_List() const { return CellLists::SplitNonEmpty(FX_STATUS); }

int32_t StatusStaticData::Element() const {
  // The member starts at -1, so 0 or more means TYPE was already parsed: "11" is kept as 11, and
  // "3-5", no integer as a whole, as 0.
  if (_Element >= 0) return _Element;
  int32_t value = 0;
  _Element = DataTable::TryParseInt32(TYPE, value) ? value : 0;
  return _Element < 0 ? 0 : _Element;
}

bool StatusStaticData::CheckCanHitShellElement(int32_t inElement) const {
  if (ShellElements.empty()) return true;
  if (!_ShellElementSet) {
    // "1-3-x" gives the set {1, 3}.
    std::set<int32_t> elements;
    for (std::string_view piece : DataTable::SplitCell(ShellElements, '-')) {
      int32_t value = 0;
      if (DataTable::TryParseInt32(piece, value)) elements.insert(value);
    }
    _ShellElementSet = std::move(elements);
  }
  return _ShellElementSet->contains(inElement);
}

std::string StatusStaticData::ShowTextString() const { return TextSource::Get(ShowText); }
