#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

class UISelectable;

// One button of a UISelectable group, with its own sprite for each state.
// A disabled button keeps its state: it can neither be selected nor be
// deselected by its group. Sprites come from code, as every sprite does.
class UISelectableButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UISelectableButton";

  std::shared_ptr<engine::Sprite> NormalImage;
  std::shared_ptr<engine::Sprite> SelectedImage;
  // Kept for the screens; the button itself never shows it.
  std::shared_ptr<engine::Sprite> DisableImage;
  bool _IsSelected = false;
  bool _IsEnable = true;
  engine::Ref<UISelectable> SourceUIControl;
  // Unset: the button on this object, taken when it first runs.
  engine::Ref<engine::Button> Button;

  bool IsSelected() const { return _IsSelected; }
  bool IsEnable() const { return _IsEnable; }

  // Only an enabled button changes, and only to the other state: the
  // button's image shows the state's sprite.
  void Select(bool selected);
  // The button's click handler: selects it and deselects the rest of its
  // group.
  void UISelect();
  // Also the button's interactable flag; the sprite stays.
  void SetEnable(bool enabled);

 protected:
  void Start() override;

 private:
  engine::Button* TheButton();
};
BOOST_DESCRIBE_STRUCT(UISelectableButton, (engine::Behaviour), (_IsSelected, _IsEnable, SourceUIControl, Button))

// A group of buttons of which at most one is selected. When it first runs
// it takes the UISelectableButtons of its active objects and becomes their
// group.
class UISelectable : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UISelectable";

  std::vector<engine::Ref<UISelectableButton>> UISelectableButtons;

  // Deselects every button of the group but the one selected.
  void UISelectedNotify(UISelectableButton* selected);

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UISelectable, (engine::Behaviour), (UISelectableButtons))
