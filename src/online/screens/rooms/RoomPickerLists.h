#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "online/screens/rooms/ActivityUIControl.h"

namespace room_screens {

// The activity tiles and stage cards the room creation and the room list
// both pick from: each list fills its cells from the panel, and each cell's
// toggle is wired to the panel once, when the list makes the cell. The panel
// is held weakly, so a cell outliving its panel does nothing.
template <class Panel>
void BindActivityAndSceneLists(Panel& inPanel) {
  engine::Ref<Panel> self(&inPanel);
  if (engine::RecyclingScrollList* list = inPanel.ActivityLoopScrollRect.get()) {
    list->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayActivityItem(cell, index);
    };
    list->cellCreated = [self](engine::Transform* cell) {
      engine::Ref<engine::Toggle> toggle(cell->gameObject()->GetComponent<engine::Toggle>());
      if (toggle)
        toggle->onValueChanged.AddListener([self, toggle](bool) {
          if (self && toggle) self->OnActivitySelect(*toggle);
        });
    };
  }
  if (engine::RecyclingScrollList* list = inPanel.SceneLoopScrollRect.get()) {
    list->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplaySceneItem(cell, index);
    };
    list->cellCreated = [self](engine::Transform* cell) {
      engine::Ref<engine::Toggle> toggle(cell->gameObject()->GetComponent<engine::Toggle>());
      engine::Ref<DayActivitySceneUI> card(cell->gameObject()->GetComponent<DayActivitySceneUI>());
      if (toggle && card)
        toggle->onValueChanged.AddListener([self, card](bool) {
          if (self && card) self->OnSceneSelect(*card);
        });
    };
  }
}

}  // namespace room_screens
