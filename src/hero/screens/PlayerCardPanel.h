#pragma once

#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/PlayerCard.h"
#include "hero/screens/RoleSettingItem.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Another player's card: the short profile and a row of the player's
// heroes, with a friend request and a guild join. ShowPanel is the one way
// player lists open it: it fetches the card behind the busy overlay and
// shows the panel only once the card is in.
//
// Main thread only; cached by the panel registry, each fetch replacing the
// card shown.
class PlayerCardPanel : public UIPanel<PlayerCardPanel> {
 public:
  static constexpr std::string_view kTypeName = "PlayerCardPanel";
  static constexpr std::string_view Name = "UI/Chat/PlayerCardPanel";
  static constexpr bool IsPopup = true;

  engine::Ref<::AccountSubInfoUI> AccountSubInfoUI;
  // The hero rows the template holds; heroes beyond them are not shown.
  std::vector<engine::Ref<RoleSettingItem>> RoleUIs;

  // The player as the calling list knows it (normally the account id); the
  // hero ids to show and the player's home-server database id only when
  // given. The callback gets the shown panel; it does not run when the card
  // cannot be had.
  static void ShowPanel(const std::string& inPlayerCardID, std::function<void(PlayerCardPanel*)> inCallback,
                        const std::string* inDBID = nullptr);
  static void ShowPanel(const std::string& inPlayerCardID, const std::vector<std::string>* inRoles,
                        std::function<void(PlayerCardPanel*)> inCallback, const std::string* inDBID = nullptr);

  const ::PlayerCard& PlayerCard() const { return _PlayerCard; }
  void SetPlayerCard(const ::PlayerCard& inCard);

  void SendFriendRequest();
  void OnJoinGuild();
  void OnClose() { ClosePanel(); }

 private:
  ::PlayerCard _PlayerCard;
};
BOOST_DESCRIBE_STRUCT(PlayerCardPanel, (UIPanel<PlayerCardPanel>), (AccountSubInfoUI, RoleUIs))
