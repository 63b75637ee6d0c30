#include "hero/model/HeroTables.h"

#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterEvent.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "tables/StaticDataControl.h"

void HeroTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Attribute", &AttributeStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Character", &CharacterStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterClassRefrence", &CharacterClassRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterFate", &CharacterFateStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterEvent", &CharacterEvent::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/AttributeGroup", &AttributeGroupStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CharacterLevelRefrence", &CharacterLevelRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData_Global/CharacterLevelRefrence",
                                    &CharacterLevelRefrenceStaticData::InitStaticData);
}
