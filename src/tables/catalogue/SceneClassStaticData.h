#pragma once

#include "foundation/core/StaticDataTable.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The chapters of the adventure map, table "StaticData/SceneClass": the cards
// of an area, each grouping the stages whose ClassID names it. A chapter of
// the main story has an empty AreaID. Rows keep table order; a row with an
// empty id is stored under the empty id, which "0" also finds.
//
// Filled on the table-parse thread; read on the main thread once the load has
// finished.
struct SceneClassStaticData {
  std::string ClassID;
  std::string AreaID;
  std::string TitleKey;
  std::string SubTitleKey;
  std::string Bg;
  std::string StoryBg;
  // Switch ids joined by '-' that must all be on for the chapter to be shown.
  std::string VersionControls;

  static inline StaticDataMap<std::string, SceneClassStaticData> s_StaticDataMap;

  // Without IsFouce a filled table is kept. Fails (false, logged, table left
  // empty) only on an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static const SceneClassStaticData* GetStaticData(std::string_view inClassID);
  // The area's chapters whose switches pass the table test, in table order
  // (an empty switch text shows none, as for areas).
  static std::vector<const SceneClassStaticData*> GetStaticDataList(std::string_view inAreaID,
                                                                    std::string_view inVersionInfo);

  // The stage types of the chapter's stage list and star ladder: 1 and 2 for
  // the main story, 101 and 102 for a side story.
  SceneStaticData::eType SceneNormalType() const;
  SceneStaticData::eType SceneEliteType() const;
  std::string Title() const;
  std::string SubTitle() const;
  const std::vector<std::string>& VersionControlList() const;

 private:
  mutable std::optional<std::vector<std::string>> m_VersionControlList;
};
BOOST_DESCRIBE_STRUCT(SceneClassStaticData, (), (ClassID, AreaID, TitleKey, SubTitleKey, Bg, StoryBg, VersionControls))

// The three reward steps of a chapter and stage type, table
// "StaticData/SceneClassStarReward": the stars needed for each step, the drops
// the server pays and the drops the reward window shows.
struct SceneClassStarRewardStaticData {
  std::string ClassID;
  // The rewarded stage type (1, 2, 101, 102); 1 when the cell is empty or "0".
  int32_t Type = 1;
  int32_t Step1_Star = 0;
  std::string Step1_DropIDs;
  std::string Step1_ShowDropIDs;
  int32_t Step2_Star = 0;
  std::string Step2_DropIDs;
  std::string Step2_ShowDropIDs;
  int32_t Step3_Star = 0;
  std::string Step3_DropIDs;
  std::string Step3_ShowDropIDs;

  // Chapter id, then stage type, to the ladder; a later row of the same pair
  // replaces the earlier one.
  static inline std::map<std::string, std::map<int32_t, SceneClassStarRewardStaticData>, std::less<>> s_StaticDataMap;

  // Without IsFouce a filled table is kept. Fails (false, logged, table left
  // empty) only on an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The ladder of the chapter and type, Story looked up as Normal; null when
  // there is none.
  static const SceneClassStarRewardStaticData* GetStaticData(std::string_view inClassID, SceneStaticData::eType inType);

  SceneStaticData::eType EType() const { return static_cast<SceneStaticData::eType>(Type); }
};
BOOST_DESCRIBE_STRUCT(SceneClassStarRewardStaticData, (),
                      (ClassID, Type, Step1_Star, Step1_DropIDs, Step1_ShowDropIDs, Step2_Star, Step2_DropIDs,
                       Step2_ShowDropIDs, Step3_Star, Step3_DropIDs, Step3_ShowDropIDs))
