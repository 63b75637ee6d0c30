#pragma once

#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <string>

// A stage's protected-drop counters. No request or reply of this client
// carries it yet.
struct StageProtectDropData {
  std::string SceneID;
  int GetCount = 0;
  int DropCount = 0;

  void Reset() {
    GetCount = 0;
    DropCount = 0;
  }
  const ::SceneStaticData* SceneStaticData() const { return ::SceneStaticData::GetStaticData(SceneID); }
};
BOOST_DESCRIBE_STRUCT(StageProtectDropData, (), (SceneID, GetCount, DropCount))
