#pragma once

#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <string>

// The account's record of one stage it has played.
struct SceneData {
  std::string SceneID;
  // Stars gained; 0 when none.
  int Star = 0;
  // Entries today, which set the next entry's energy cost.
  int ToDayTimes = 0;

  // The stage row, or null.
  const ::SceneStaticData* StaticData() const { return ::SceneStaticData::GetStaticData(SceneID); }
};
BOOST_DESCRIBE_STRUCT(SceneData, (), (SceneID, Star, ToDayTimes))
