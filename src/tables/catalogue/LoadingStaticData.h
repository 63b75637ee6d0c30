#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The loading-screen templates, table "StaticData/Loading"; the loading panel
// shows one picked at random among those whose switches are on. Ids are
// unique: a table that repeats one fails to load.
//
// Filled on the table-parse thread; read on the main thread once the load has
// finished.
struct LoadingStaticData : StaticDataTable<LoadingStaticData, std::string> {
  std::string ID;
  std::string PrefabPath;
  // Switch ids joined by '-' that must all be on for the screen to be chosen.
  std::string VersionControl;

  static constexpr auto KeyField = &LoadingStaticData::ID;
  // A row whose id is empty (or "0", which reads as empty) is stored under
  // the empty id; only a repeated id fails the table.
  static constexpr bool AllowsEmptyKey = true;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::Fail;

  // VersionControl split at '-' (an empty cell gives one empty id).
  const std::vector<std::string>& VersionControlList() const;

  // PrefabPath of the row; "" when there is none.
  static std::string GetPrefabPath(std::string_view inID);
  // A uniformly random PrefabPath among the rows whose switches pass the
  // table test with the account's switch text; "" when none does.
  static std::string GetRandomPrefabPath(std::string_view inVersionInfo);

 private:
  mutable std::optional<std::vector<std::string>> m_VersionControlList;
};
BOOST_DESCRIBE_STRUCT(LoadingStaticData, (), (ID, PrefabPath, VersionControl))
