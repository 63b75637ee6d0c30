#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class AttrItem;
class AttributeData;

// The attack and defence rows that the hero views share: four of each, the
// rates in per cent with one decimal, the speeds with two. Rows missing from
// a template are skipped.
namespace RoleAttributeRows {
void Fill(const std::vector<engine::Ref<AttrItem>>& inAttack, const std::vector<engine::Ref<AttrItem>>& inDefence,
          const AttributeData& inAttrs);
// A rate as "#0.0" per cent: 0.125 reads "12.5%".
std::string Percent(float inRate);
}  // namespace RoleAttributeRows

// The hero attribute view of the hero hub: the owned hero's fight value,
// defensive value, attack and defence rows and its five element masteries
// and resistances, from the numbers last computed for the hero. It sends
// nothing and keeps what it drew until the next SetData.
class RoleInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleInfoUI";

  std::vector<engine::Ref<AttrItem>> AttackList;
  std::vector<engine::Ref<AttrItem>> DefenceList;
  std::vector<engine::Ref<AttrItem>> AttackMagicList;
  std::vector<engine::Ref<AttrItem>> DefenceAttackList;
  engine::Ref<engine::Text> RoleName;
  engine::Ref<engine::Image> RoleImage;
  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> AttackValueText;
  engine::Ref<engine::Text> AliveValueText;

  // The hero drawn last.
  std::string ShownRoleID;

  void SetData(const RoleData& inRole);
};
BOOST_DESCRIBE_STRUCT(RoleInfoUI, (engine::Behaviour),
                      (AttackList, DefenceList, AttackMagicList, DefenceAttackList, RoleName, RoleImage, Element,
                       AttackValueText, AliveValueText))
