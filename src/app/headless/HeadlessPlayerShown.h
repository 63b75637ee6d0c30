#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>

class ExtraRewardUIControl;
class GameFriendUIControl;
class LobbyMainUIControl;

// What the headless player can see: a component whose object is active in
// the scene, as a player sees only what is drawn.
namespace headless_player {

inline bool IsShown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// What a text widget reads; empty when the template has none.
inline std::string Text(const engine::Text* inText) { return inText ? inText->text : std::string(); }

// The lobby's main screen while the player is on it: the lobby scene, its
// start done and the screen shown; else null.
LobbyMainUIControl* ShownLobby();

// What a reward popup shows, as its icons draw it: "item ID xN, ...", or
// "nothing".
std::string PopupItems(const ExtraRewardUIControl& inPopup);

// The names on the friends window's shown player rows, in list order
// ("Aster, Briar"), or "none".
std::string FriendRowNames(const GameFriendUIControl& inView);

// Units of the item the account holds: its stacks in the bag, and the
// diamonds and coins of the account's header for their items.
long long Held(std::string_view inItemID);

// The first shown component of the type, or null.
template <class T>
T* FirstShown() {
  for (T* found : engine::GameObject::FindObjectsOfType<T>())
    if (IsShown(found)) return found;
  return nullptr;
}

// The first shown, interactable widget under the screen whose event (a
// button's onClick, a toggle's onValueChanged) the template wires to the
// handler, with the argument when one is asked; or null.
template <class Widget, class Event>
Widget* WiredTo(engine::Component* screen, Event Widget::*event, std::string_view method,
                std::optional<bool> argument = std::nullopt) {
  for (Widget* widget : screen->gameObject()->GetComponentsInChildren<Widget>()) {
    if (!widget->IsInteractable() || !widget->gameObject()->activeInHierarchy()) continue;
    for (const auto& call : (widget->*event).calls)
      if (call.method == method && (!argument || call.boolArgument == *argument)) return widget;
  }
  return nullptr;
}

}  // namespace headless_player
