/*
 * Keeps a group of buttons to one selection. UISelect selects its own button, then hands itself to
 * the group in SourceUIControl, which calls Select(false) on the others. UISelectable::Start sets
 * that link; while it is unset, a click deselects nothing else.
 */
#include "foundation/ui/UISelectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void UISelectableButton::Start() { TheButton(); }

engine::Button* UISelectableButton::TheButton() {
  // A screen may switch a button before it has first run.
  if (!Button) Button = GetComponent<engine::Button>();
  return Button.get();
}

void UISelectableButton::Select(bool selected) {
  // The early return on an unchanged state also spares the image lookup when the group deselects
  // buttons that are already off.
  if (!_IsEnable || selected == _IsSelected) return;
  _IsSelected = selected;
  engine::Image* image = nullptr;
  if (engine::Button* button = TheButton()) image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
  // Fallback for a button that is missing or whose target graphic is not an Image.
  if (!image) image = GetComponent<engine::Image>();
  if (image) image->sprite = selected ? SelectedImage : NormalImage;
}

void UISelectableButton::UISelect() {
  Select(true);
  if (UISelectable* group = SourceUIControl.get()) group->UISelectedNotify(this);
}

void UISelectableButton::SetEnable(bool enabled) {
  _IsEnable = enabled;
  if (engine::Button* button = TheButton()) button->interactable = enabled;
}

void UISelectable::Start() {
  // Cleared first so that a repeated run cannot list a button twice.
  UISelectableButtons.clear();
  for (UISelectableButton* button : gameObject()->GetComponentsInChildren<UISelectableButton>(false)) {
    button->SourceUIControl = this;
    UISelectableButtons.emplace_back(button);
  }
}

void UISelectable::UISelectedNotify(UISelectableButton* selected) {
  for (const auto& button : UISelectableButtons)
    if (button && button.get() != selected) button->Select(false);
}
