#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct CharacterFateStaticData;

// One fate of the fate list: its partner's picture, name, text and the
// class the partner must reach in stars, locked while the fate is not
// fulfilled; a partner switched off in this version shows only
// InvisibleObject. Main thread only.
class RoleFateItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleFateItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Info;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<engine::GameObject> LockObject;
  engine::Ref<engine::GameObject> InvisibleObject;

  void SetData(const CharacterFateStaticData& inFate);
};
BOOST_DESCRIBE_STRUCT(RoleFateItem, (engine::Behaviour), (Icon, Title, Info, IconStarControl, LockObject, InvisibleObject))

// The training panel's fate view: the hero's fates, those whose partner is
// available first, each in table order. Main thread only.
class RoleTrainingUI_Fate : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleTrainingUI_Fate";

  engine::Ref<engine::RecyclingScrollList> FateList;
  std::vector<const CharacterFateStaticData*> _CharacterFateStaticDataList;

  RoleTrainingUI_Fate() = default;
  RoleTrainingUI_Fate(const RoleTrainingUI_Fate& other) : Behaviour(other), FateList(other.FateList) {}

  void SetData(const std::string& inRoleID);
  void DisplayItem(engine::Transform* inCell, int inIndex);

 private:
  bool _DrawerSet = false;
};
BOOST_DESCRIBE_STRUCT(RoleTrainingUI_Fate, (engine::Behaviour), (FateList))
