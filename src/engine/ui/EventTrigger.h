#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace engine {

// The pointer events an event trigger can answer.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };
BOOST_DESCRIBE_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag,
                    EndDrag)

// Hands the pointer events of its object to the callbacks of its entries,
// each entry answering one kind of event. Entries run in list order; several
// entries may answer the same kind. Templates wire the calls of an entry;
// code adds listeners (EngineHelper::AddEventTrigger).
//
// Like the usual engine's trigger, it takes every kind of pointer event for
// its object, so a drag that starts on it stays with it.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "EventTrigger";

  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<PointerEventData&> callback;
  };

  std::vector<Entry> triggers;

  void OnPointerEnter(PointerEventData& eventData) override { Run(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(PointerEventData& eventData) override { Run(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(PointerEventData& eventData) override { Run(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Run(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override { Run(EventTriggerType::PointerClick, eventData); }
  void OnBeginDrag(PointerEventData& eventData) override { Run(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Run(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Run(EventTriggerType::EndDrag, eventData); }

 private:
  void Run(EventTriggerType type, PointerEventData& eventData);
};
BOOST_DESCRIBE_STRUCT(EventTrigger::Entry, (), (eventID, callback))
BOOST_DESCRIBE_STRUCT(EventTrigger, (Behaviour), (triggers))

}  // namespace engine
