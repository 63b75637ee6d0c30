#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One tab of a strip: its key, caption and what a click on it does.
struct SelectButtonData {
  std::string Key;
  std::string Name;
  std::function<void(const SelectButtonData&)> ClickAction;
};
BOOST_DESCRIBE_STRUCT(SelectButtonData, (), (Key, Name))

// A tab button of a SelectButtonGroup, named after its entry's key.
class SelectButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SelectButton";

  SelectButtonData _Data;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> BgImage;
  // Shown while the tab is selected.
  engine::Ref<engine::Image> SelectImage;
  std::function<void(const SelectButtonData&)> onChangeAction;

  const std::string& Key() const { return _Data.Key; }
  bool IsSelect() const;
  void SetIsSelect(bool value);

  // Takes the entry, its caption and the two sprites, starts unselected and
  // is named after the key ("0" for an empty key).
  void SetData(const SelectButtonData& inData, std::shared_ptr<engine::Sprite> inBgSprite,
               std::shared_ptr<engine::Sprite> inSelectSprite, std::function<void(const SelectButtonData&)> inCallback);
  // The button's click handler: the group's callback, then the entry's own.
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(SelectButton, (engine::Behaviour), (NameText, BgImage, SelectImage))

// A strip of tab buttons built from data, one selected at a time: the first
// button, the middle ones and the last one each have their own background
// and selection sprites (a single button takes the first pair). Buttons are
// copies of one template, hidden in a cache and reused oldest first when the
// strip is built again. Sprites come from code.
class SelectButtonGroup : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SelectButtonGroup";

  std::shared_ptr<engine::Sprite> StartSprite;
  std::shared_ptr<engine::Sprite> StartSelectSprite;
  std::shared_ptr<engine::Sprite> CenterSprite;
  std::shared_ptr<engine::Sprite> CenterSelectSprite;
  std::shared_ptr<engine::Sprite> EndSprite;
  std::shared_ptr<engine::Sprite> EndSelectSprite;
  engine::Ref<SelectButton> SelectButtonPrefab;
  std::vector<engine::Ref<SelectButton>> ButtonList;
  std::vector<engine::Ref<SelectButton>> CacheList;

  // One button per entry, the first selected; an empty list hides them all.
  void SetList(const std::vector<SelectButtonData>& inList);
  // Selects every button whose key is the entry's, and only those.
  void ChangeSelect(const SelectButtonData& inData);
  // A hidden button from the cache, else a new copy of the template; null
  // without a template.
  SelectButton* GetSelectButtonCache();
};
BOOST_DESCRIBE_STRUCT(SelectButtonGroup, (engine::Behaviour), (SelectButtonPrefab))
