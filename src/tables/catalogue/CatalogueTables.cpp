/*
 * Ties the registry path of each catalogue table to the static parser of its row class, so a
 * loader that finds the entry by path also gets the function that reads its text. Nothing is
 * parsed here.
 */
#include "tables/catalogue/CatalogueTables.h"

#include "tables/StaticDataControl.h"
#include "tables/catalogue/DefaultSetStaticData.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/LoadingStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneAreaStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

void CatalogueTables::Register() {
  // The paths must match the registry's spelling, including its mixed case: "StaticData/SCENE" but
  // "StaticData/SceneArea".
  StaticDataControl::RegisterParser("StaticData/Loading", &LoadingStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SCENE", &SceneStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SceneArea", &SceneAreaStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SceneClass", &SceneClassStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SceneClassStarReward", &SceneClassStarRewardStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/EnergyCost", &EnergyCostStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/PUBLIC_VARIABLE", &PublicVariableStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/DefaultSet", &DefaultSetStaticData::InitStaticData);
}
