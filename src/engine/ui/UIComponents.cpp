/*
 * Hands each UI component type to the component registry, one independent call per type, so a new
 * type needs its own line here before a template can name it.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// No name is passed along: the type argument is all the registry gets to identify a component by.
// The handlers that templates wire to events live in a separate table, UIHandlers, and are not
// named here.
void RegisterComponents() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<RawImage>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<ToggleGroup>();
  ComponentRegistry::Register<Slider>();
  ComponentRegistry::Register<ScrollRect>();
  ComponentRegistry::Register<InputField>();
  ComponentRegistry::Register<EventSystem>();
  ComponentRegistry::Register<EventTrigger>();
  ComponentRegistry::Register<GridLayoutGroup>();
  ComponentRegistry::Register<RecyclingScrollList>();
}

}  // namespace engine::ui
