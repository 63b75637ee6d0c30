/*
 * Binds a store tab to an activity by id and passes clicks on with the row that id finds at that
 * moment. The icon load and the click listeners hold engine refs to their targets and test them
 * before use, because either can run after the tab is gone.
 */
#include "store/screens/StoreActivityButtonUI.h"

#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

#include <utility>

const ::ActivityStaticData* StoreActivityButtonUI::ActivityStaticData() const {
  return _ActivityID.empty() ? nullptr : ::ActivityStaticData::GetStaticData(_ActivityID);
}

void StoreActivityButtonUI::SetActivityStaticData(const ::ActivityStaticData* inRow) {
  _ActivityID = inRow ? inRow->ID : std::string();
  if (!inRow) return;
  if (engine::Text* label = NameText.get(); label && IsResetName) EngineHelper::SetTextValue(label, inRow->ShopNameText());
  if (engine::Image* icon = IconImage.get(); icon && !inRow->StoreIcon.empty())
    FileSystem::Instance().LoadSpriteAsync(inRow->StoreIconFullName(),
                                           [image = engine::Ref<engine::Image>(icon)](auto inSprite) {
                                             // The image may be destroyed, or the load may yield
                                             // no sprite, before this runs; the old picture then
                                             // stays.
                                             if (engine::Image* target = image.get(); target && inSprite)
                                               target->sprite = inSprite;
                                           });
}

void StoreActivityButtonUI::SetOnClick(std::function<void(const ::ActivityStaticData*)> inAction) {
  engine::Ref<StoreActivityButtonUI> self(this);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, action = std::move(inAction)] {
      // The row is looked up at the click, so binding another activity later needs no new
      // listener. The action gets null when the tab has no activity.
      if (self && action) action(self->ActivityStaticData());
    });
  } else if (auto* toggle = gameObject()->GetComponent<engine::Toggle>()) {
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([self, action = std::move(inAction)](bool) {
      if (self && action) action(self->ActivityStaticData());
    });
  }
}
