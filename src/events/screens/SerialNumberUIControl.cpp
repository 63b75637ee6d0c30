/*
 * Lets the player enter a gift code and shows the server's verdict. Show leaves only the Info form
 * visible and connects its callbacks to the window. A click passes the form's own waiting time
 * first, then reaches Exchange, which answers from the remembered refusals or asks the manager.
 * Refusals and the waiting countdown share the form's one error text, while a success opens a
 * message box.
 */
#include "events/screens/SerialNumberUIControl.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "events/SerialNumberManager.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <cmath>

namespace {

SerialNumberManager* Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->SerialNumberManager.get() : nullptr;
}

// The refusal's own text for the nine codes; anything else is the
// network's fault, never a text key the server picks.
std::string RefusalText(std::string_view inCode) {
  if (!SerialNumberErrors::IsRefusal(inCode)) return LocalizationText::Get("UI_MsgBox_NetError");
  return LocalizationText::Get("UI_SerialNumber_" + std::string(inCode));
}

}  // namespace

// Keeps a copy of the event for OnClick and fills the row. An event without icon data leaves the
// texture as it was.
void SerialNumberEventObject::SetData(const SerialNumberEvent& inEvent) {
  SerialNumberEventData = inEvent;
  EngineHelper::SetTextValue(Name.get(), inEvent.Name);
  EngineHelper::SetTextValue(Desc.get(), inEvent.Desc);
  if (Icon && !inEvent.IconBase64.empty()) Icon->texture = EngineHelper::Base64ToTexture(inEvent.IconBase64);
  // The parent is switched rather than the text, so whatever else sits under it is shown or hidden
  // along with the limit.
  if (TimeLimit && TimeLimit->transform()->parent())
    EngineHelper::SetActivity(TimeLimit->transform()->parent()->gameObject(), inEvent.IsTimeLimit);
  EngineHelper::SetTextValue(TimeLimit.get(),
                             LocalizationText::GetFormat("UI_SerialNumber_ExchangeTimeLimit", inEvent.EndTime.Year(),
                                                         inEvent.EndTime.Month(), inEvent.EndTime.Day()));
  EngineHelper::SetTextColor(TimeLimit.get(),
                             TimeHelper::NowTime() > inEvent.EndTime ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
}

// Does nothing before SetData has run. An end time in the past blocks the click only for events
// marked as time limited.
void SerialNumberEventObject::OnClick() {
  if (!SerialNumberEventData) return;
  if (SerialNumberEventData->IsTimeLimit && TimeHelper::NowTime() > SerialNumberEventData->EndTime) return;
  if (onClick) onClick(*SerialNumberEventData);
}

// Everything is reset before the null check, so a null event leaves an empty form with the default
// banner and no event ID. The time of the last click is kept, so switching events does not shorten
// the wait.
void SerialNumberEventInfo::SetData(const SerialNumberEvent* inEvent) {
  if (SerialNumberInput) SerialNumberInput->SetText("");
  EngineHelper::SetTextValue(ErrorText.get(), "");
  EventID.clear();
  if (Banner) Banner->texture = DefaultBannerTexture;
  if (!inEvent) return;
  EventID = inEvent->ID();
  if (Banner && !inEvent->BannerBase64.empty()) Banner->texture = EngineHelper::Base64ToTexture(inEvent->BannerBase64);
}

void SerialNumberEventInfo::OnEnable() { EngineHelper::SetTextValue(ErrorText.get(), ""); }

// Accepts one click per kSpacing seconds. A click that comes too early only turns on the countdown
// in Update; it does not move LastClickTime, so repeated pressing never lengthens the wait. An
// accepted click starts the wait even when the input is empty.
void SerialNumberEventInfo::OnClick() {
  const float now = engine::Time::realtimeSinceStartup();
  if (now < LastClickTime + kSpacing) {
    ShowTimeLimit = true;
    return;
  }
  LastClickTime = now;
  EngineHelper::SetTextValue(ErrorText.get(), "");
  if (onClick) onClick(EventID, SerialNumberInput ? SerialNumberInput->text() : std::string());
}

void SerialNumberEventInfo::OnClose() {
  if (onClose) onClose();
}

// While the flag is up, the countdown is written into the error text every frame, rounded to the
// nearest second: 2.6 left shows 3, and 0.4 shows 0.
void SerialNumberEventInfo::Update() {
  if (!ShowTimeLimit) return;
  const float left = LastClickTime + kSpacing - engine::Time::realtimeSinceStartup();
  if (left > 0) {
    EngineHelper::SetTextValue(ErrorText.get(), LocalizationText::GetFormat("UI_SerialNumber_TimeLimit",
                                                                            static_cast<int>(std::lround(left))));
    return;
  }
  // The flag drops together with the text, so the clearing happens once and a refusal shown later
  // stays readable.
  ShowTimeLimit = false;
  EngineHelper::SetTextValue(ErrorText.get(), "");
}

void SerialNumberUIControl::ShowPanel() {
  UIPanel::ShowPanel([](SerialNumberUIControl* inPanel) {
    if (inPanel) inPanel->Show();
  });
}

// Can run on every opening, as the handlers are simply replaced. They hold a Ref to the window and
// test it, because the form calls them at some later time.
void SerialNumberUIControl::Show() {
  if (OstraObj) EngineHelper::SetActivity(OstraObj->gameObject(), false);
  if (ObjPrefab) EngineHelper::SetActivity(ObjPrefab->gameObject(), false);
  EngineHelper::SetActivity(List.get(), false);
  if (!Info) return;
  EngineHelper::SetActivity(Info->gameObject(), true);
  const engine::Ref<SerialNumberUIControl> self(this);
  Info->onClick = [self](const std::string& inEventID, const std::string& inCode) {
    if (self) self->Exchange(inEventID, inCode);
  };
  Info->onClose = [self] {
    if (self) self->ClosePanel();
  };
}

// An empty code is ignored without a message. A code refused before gets the same text again with
// no request; the lookup uses the code alone, whatever the event.
void SerialNumberUIControl::Exchange(const std::string& inEventID, const std::string& inSerialNumber) {
  if (inSerialNumber.empty()) return;
  if (auto cached = CacheErrorMap.find(inSerialNumber); cached != CacheErrorMap.end()) {
    if (Info) EngineHelper::SetTextValue(Info->ErrorText.get(), RefusalText(cached->second));
    return;
  }
  SerialNumberManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<SerialNumberUIControl> self(this);
  // The code is captured by value, since the answer may come after the caller's string is gone and
  // the refusal is stored under it.
  manager->ExchangeSerialNumber(inEventID, inSerialNumber,
                                [self, inSerialNumber](bool inOk, const std::string& inMessage) {
                                  if (!self) return;
                                  if (!inOk) {
                                    // Only the server's verdict on the code is remembered: a
                                    // lost connection may be tried again.
                                    if (SerialNumberErrors::IsRefusal(inMessage))
                                      self->CacheErrorMap[inSerialNumber] = inMessage;
                                    if (self->Info)
                                      EngineHelper::SetTextValue(self->Info->ErrorText.get(), RefusalText(inMessage));
                                    return;
                                  }
                                  if (self->Info && self->Info->SerialNumberInput)
                                    self->Info->SerialNumberInput->SetText("");
                                  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"),
                                                                 LocalizationText::Get("UI_MsgBox_SerialNumberSuccess"));
                                });
}

// Clears both row lists in the same way: each remaining row is switched off and destroyed, empty
// entries are skipped, and then the list drops its references.
void SerialNumberUIControl::OnDestroy() {
  for (auto* list : {&ObjectList, &CacheMap}) {
    for (auto& row : *list)
      if (row) {
        EngineHelper::SetActivity(row->gameObject(), false);
        engine::Destroy(row->gameObject());
      }
    list->clear();
  }
}

// The window registers no handler of its own; its form takes the clicks and passes them on through
// the callbacks set in Show.
void SerialNumberUIControl::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<SerialNumberUIControl>();
  ComponentRegistry::Register<SerialNumberEventInfo>();
  ComponentRegistry::Register<SerialNumberEventObject>();
  UIHandlers::Register<SerialNumberEventInfo>("OnClick", &SerialNumberEventInfo::OnClick);
  UIHandlers::Register<SerialNumberEventInfo>("OnClose", &SerialNumberEventInfo::OnClose);
  UIHandlers::Register<SerialNumberEventObject>("OnClick", &SerialNumberEventObject::OnClick);
}
