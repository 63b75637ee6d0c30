#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

// One group tab of the custom store window: the group's name and icon (a
// Base64 picture before a resource path). Main thread only.
class CustomStoreGroupItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreGroupItem";

  engine::Ref<engine::Text> GroupName;
  // The template's selection look and reminder; not driven by code.
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::RawImage> Image;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Remind;
  std::function<void(CustomStoreGroupItem*)> onClick;

  const ::CustomStoreGroup* CustomStoreGroup() const { return _CustomStoreGroup ? &*_CustomStoreGroup : nullptr; }
  void SetData(const ::CustomStoreGroup& inGroup);
  // Bound to the tab's toggle: tells onClick when it turns on.
  void OnClick(bool inOn);

 private:
  std::optional<::CustomStoreGroup> _CustomStoreGroup;
};
BOOST_DESCRIBE_STRUCT(CustomStoreGroupItem, (engine::Behaviour), (GroupName, Select, Image, Icon, Remind))
