/*
 * Keeps the chosen stage by id, looks its row up on each request and records every fill, an empty
 * id included.
 */
#include "battle/stage/EnterSceneUIControl.h"

const SceneStaticData* EnterSceneUIControl::EnterSceneStaticData() const {
  return SceneStaticData::GetStaticData(EnterSceneID);
}

void EnterSceneUIControl::SetEnterSceneStaticData(const SceneStaticData* inStaticData) {
  EnterSceneID = inStaticData ? inStaticData->ID : std::string();
}

void EnterSceneUIControl::Reset() { ResetSceneIDs.push_back(EnterSceneID); }
