#pragma once

#include "foundation/core/DataTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "-"-joined lists of the battle tables' cells. Rows split a cell once, on
// first read, and keep the pieces for their life.
namespace CellLists {

// Every piece, empty ones kept: an empty cell gives one empty piece.
inline std::vector<std::string> Split(std::string_view cell) {
  std::vector<std::string> pieces;
  for (std::string_view piece : DataTable::SplitCell(cell, '-')) pieces.emplace_back(piece);
  return pieces;
}

// The pieces that are not empty.
inline std::vector<std::string> SplitNonEmpty(std::string_view cell) {
  std::vector<std::string> pieces;
  for (std::string_view piece : DataTable::SplitCell(cell, '-'))
    if (!piece.empty()) pieces.emplace_back(piece);
  return pieces;
}

inline const std::vector<std::string>& Cached(std::optional<std::vector<std::string>>& cache, std::string_view cell) {
  if (!cache) cache = Split(cell);
  return *cache;
}

}  // namespace CellLists
