/*
 * Shows one item through a picture and a text reference, and holds its own copy of that item for
 * later readers.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

// The large hero or pet picture of the summon reveal: the item's name and
// its picture.
class ChangePetPic : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChangePetPic";

  engine::Ref<engine::Image> Picture;
  engine::Ref<engine::Text> NameText;

  ChangePetPic() = default;
  // A copy takes over the references but not the held item, so its ItemData() is null until
  // SetItemData runs on it.
  ChangePetPic(const ChangePetPic& other) : Behaviour(other), Picture(other.Picture), NameText(other.NameText) {}

  void SetItemData(const ::ItemData& inItemData);
  const ::ItemData* ItemData() const { return _ItemData ? &*_ItemData : nullptr; }

 private:
  std::optional<::ItemData> _ItemData;
};
BOOST_DESCRIBE_STRUCT(ChangePetPic, (engine::Behaviour), (Picture, NameText))
