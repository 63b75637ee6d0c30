#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

struct ItemStaticData;

// A button showing a treasure-box item; a tap opens the box's contents.
class BoxUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BoxUIControl";

  engine::Ref<engine::Image> BattleItemIcon;
  engine::Ref<engine::Text> BattleItemName;

  BoxUIControl() = default;
  BoxUIControl(const BoxUIControl& other)
      : Behaviour(other), BattleItemIcon(other.BattleItemIcon), BattleItemName(other.BattleItemName) {}

  const ItemStaticData* BoxItem() const { return _BoxItem; }
  // Keeps the row, loads its picture and writes its name.
  void SetBoxItem(const ItemStaticData* inBoxItem);
  void OnClickBox();

 private:
  const ItemStaticData* _BoxItem = nullptr;
};
BOOST_DESCRIBE_STRUCT(BoxUIControl, (engine::Behaviour), (BattleItemIcon, BattleItemName))

// The three pictures of a box: whole, open and closed.
class BoxAnimator : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BoxAnimator";

  engine::Ref<engine::Image> Box;
  engine::Ref<engine::Image> Box_open;
  engine::Ref<engine::Image> Box_close;

  void SetBoxImage(std::shared_ptr<engine::Sprite> inBox, std::shared_ptr<engine::Sprite> inBoxOpen,
                   std::shared_ptr<engine::Sprite> inBoxClose);
};
BOOST_DESCRIBE_STRUCT(BoxAnimator, (engine::Behaviour), (Box, Box_open, Box_close))
