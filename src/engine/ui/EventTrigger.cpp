#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"

namespace engine {

void EventTrigger::Run(EventTriggerType type, PointerEventData& eventData) {
  // A callback may add entries; those answer from the next event on.
  const std::size_t count = triggers.size();
  for (std::size_t i = 0; i < count && i < triggers.size(); ++i)
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(gameObject(), eventData);
}

}  // namespace engine
