#pragma once

#include "tables/catalogue/SceneStaticData.h"

#include <string>

// The description of the stage being entered or played. So far it names the
// stage; the level, its design, the heroes, pets, helpers and buffs come
// with the stage entry.
class LoadLevelInfo {
 public:
  explicit LoadLevelInfo(std::string inSceneStaticID) : SceneStaticID(std::move(inSceneStaticID)) {}

  std::string SceneStaticID;

  // The stage row, looked up on each read; none for an unknown stage.
  const SceneStaticData* StaticData() const { return SceneStaticData::GetStaticData(SceneStaticID); }
  // The stage is the first (teaching) stage.
  bool IsTeachingStage() const {
    const SceneStaticData* row = StaticData();
    return row && row->IsFristScene();
  }
};
