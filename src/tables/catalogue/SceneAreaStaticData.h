#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tabs of the adventure map, table "StaticData/SceneArea": the main story
// (the area with the empty id) and the side stories. Rows keep table order; a
// row with an empty or "0" id is the main story's area.
//
// Filled on the table-parse thread; read on the main thread once the load has
// finished.
struct SceneAreaStaticData {
  std::string AreaID;
  std::string TitleKey;
  // Switch ids joined by '-' that must all be on for the area to be shown.
  std::string VersionControls;

  static inline StaticDataMap<std::string, SceneAreaStaticData> s_StaticDataMap;

  // Without IsFouce a filled table is kept. Fails (false, logged, table left
  // empty) only on an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static const SceneAreaStaticData* GetStaticData(std::string_view inAreaID);
  // The areas whose switches pass the table test with the switch text, in
  // table order. An area without switches has the list of one empty id, so
  // with an empty switch text no area is shown at all.
  static std::vector<const SceneAreaStaticData*> GetStaticDataList(std::string_view inVersionInfo);

  std::string Title() const;
  // VersionControls split at '-', made on first use.
  const std::vector<std::string>& VersionControlList() const;

 private:
  mutable std::optional<std::vector<std::string>> m_VersionControlList;
};
BOOST_DESCRIBE_STRUCT(SceneAreaStaticData, (), (AreaID, TitleKey, VersionControls))
