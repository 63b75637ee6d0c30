/*
 * Keeps a set ID, shows it as the label and passes it to onClick.
 */
#include "items/runes/RuneSetItem.h"

void RuneSetItem::SetData(std::string_view inSetID) {
  SetID = std::string(inSetID);
  if (engine::Text* label = SetName.get()) label->text = SetID;
}

void RuneSetItem::OnClick() {
  if (onClick) onClick(SetID);
}
