#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

// One attribute row of the equipment views: a name and a value, a rise or a
// fall beside it, a lock cover with its caption in place of the content, and
// a highlight. IncreaseObject, DecreaseObject and LockObject may be absent
// from a template. The row keeps no data. Main thread only.
class EquipInfoAttrItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipInfoAttrItem";

  engine::Ref<engine::GameObject> MainObject;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> MainAttrText;
  engine::Ref<engine::GameObject> IncreaseObject;
  engine::Ref<engine::Text> IncreaseText;
  engine::Ref<engine::GameObject> DecreaseObject;
  engine::Ref<engine::Text> DecreaseText;
  engine::Ref<engine::GameObject> LockObject;
  engine::Ref<engine::Text> LockInfo;
  engine::Ref<engine::GameObject> Select;

  // Name and value; the rise, the fall and the lock hidden.
  void SetAttrData(std::string_view inName, std::string_view inValue);
  void SetLock(bool isLock);
  void SetLockInfo(std::string_view inInfo);
  void SetSelect(bool isSelect);
  // The rise shown, the fall hidden.
  void SetIncreaseValue(std::string_view inValue);
  // The fall shown, the rise hidden.
  void SetDecreaseValue(std::string_view inValue);
};
BOOST_DESCRIBE_STRUCT(EquipInfoAttrItem, (engine::Behaviour),
                      (MainObject, NameText, MainAttrText, IncreaseObject, IncreaseText, DecreaseObject, DecreaseText,
                       LockObject, LockInfo, Select))
