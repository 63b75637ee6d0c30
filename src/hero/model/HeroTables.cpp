/*
 * Binds table paths to the static InitStaticData function of the type that holds the table's rows,
 * handing StaticDataControl one function pointer per path. No parser runs inside this code; it
 * only sets up the pairs, so it has to run before the tables are loaded. The path string is the
 * link between a table and its parser, so changing a path on one side alone breaks the pair.
 */
#include "hero/model/HeroTables.h"

#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterEvent.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "hero/model/RoleSoundStaticData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillUIListStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/model/StarStaticData.h"
#include "tables/StaticDataControl.h"

void HeroTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Attribute", &AttributeStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Character", &CharacterStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterClassRefrence", &CharacterClassRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterFate", &CharacterFateStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterEvent", &CharacterEvent::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/AttributeGroup", &AttributeGroupStaticData::InitStaticData);
  // Two paths, this one and its StaticData_Global twin, share one parser, so a change to how the
  // rows are read has to suit both tables. SkillUpgrade below is bound the same way.
  StaticDataControl::RegisterParser("StaticData/CharacterLevelRefrence", &CharacterLevelRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData_Global/CharacterLevelRefrence",
                                    &CharacterLevelRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SkillUpgrade", &SkillUpgradeStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData_Global/SkillUpgrade", &SkillUpgradeStaticData::InitStaticData);
  // The path itself ends in StaticData here, unlike its neighbours, so it cannot be derived from
  // the type name by their pattern.
  StaticDataControl::RegisterParser("StaticData/SkillLevelGroupStaticData", &SkillLevelGroupStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/SkillUIList", &SkillUIListStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Star", &StarStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Fashion", &FashionStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/RoleSound", &RoleSoundStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/HeadPic", &HeadPicStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/HeadFrame", &HeadFrameStaticData::InitStaticData);
}
