#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

// One attribute row of the hero, equipment, rune, pet and guild screens: a
// name and a value, a second value behind an arrow (before and after an
// upgrade), a compare value, an added value, a lock cover with its caption,
// and a portrait with its frame. Every part is optional in a template; a row
// used in the two-value form carries AttrValue_2, one used in the compare
// form Compareobject and CompareValue.
//
// The row keeps no data: each call sets the parts it names and leaves the
// others as they were. Main thread only.
class AttrItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AttrItem";

  engine::Ref<engine::GameObject> MainObject;
  engine::Ref<engine::Text> AttrName;
  engine::Ref<engine::Text> AttrValue_1;
  engine::Ref<engine::Text> AttrValue_2;
  engine::Ref<engine::Image> Arrow;
  engine::Ref<engine::GameObject> Compareobject;
  engine::Ref<engine::Text> CompareValue;
  engine::Ref<engine::Text> NewAddValue;
  engine::Ref<engine::GameObject> LockObject;
  engine::Ref<engine::Text> LockInfo;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;

  // One value: the second value, the arrow and the compare part hide.
  void SetData(std::string_view inName, std::string_view inValue);
  // Before and after, with the arrow; the compare part stays as it was.
  void SetData(std::string_view inName, std::string_view inValue1, std::string_view inValue2);
  // The before-and-after form of the feeding previews: the same as the
  // two-value SetData.
  void SetData_2(std::string_view inName, std::string_view inBefore, std::string_view inAfter) {
    SetData(inName, inBefore, inAfter);
  }
  // One value and, behind the arrow, the value it is compared with.
  void SetData_Compare(std::string_view inName, std::string_view inValue, std::string_view inValue2);
  // "+" and the value (below 1 cut, not rounded, to two decimals); nothing
  // shows for 0 or less.
  void SetAddValue(float inValue);
  // The lock cover in place of the row's content.
  void SetLock(bool isLock);
  void SetLockInfo(std::string_view inInfo);
  // The portrait of that id (the table's first for an unknown one).
  void SetHeadPic(std::string_view inID);
  // The frame of that id ("1" for none), once its picture has loaded: the
  // frame hides when the picture cannot be had; an id without a row changes
  // nothing, and a picture that comes after the row is gone is dropped.
  void SetHeadFrame(std::string_view headFrame);

  // The added value's text: values below 1 keep two decimals, cut in single
  // precision; then the default float text.
  static std::string AddValueText(float inValue);
};
BOOST_DESCRIBE_STRUCT(AttrItem, (engine::Behaviour),
                      (MainObject, AttrName, AttrValue_1, AttrValue_2, Arrow, Compareobject, CompareValue, NewAddValue,
                       LockObject, LockInfo, HeadPic, HeadFrame))
