/*
 * Fetches another player's card, opens the panel on it and sends the friend and guild requests
 * made from there. The busy overlay goes up before the fetch and comes down on every way out of
 * its answer, including a failed fetch, a missing canvas and a panel that did not load. The card
 * is stored in the panel before the caller's callback runs, and the two requests later take the
 * player's name from that stored card. Text that comes from a refusal goes through
 * MarkupText::Plain before it is shown.
 */
#include "hero/screens/PlayerCardPanel.h"

#include "app/GameControl.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildManager.h"
#include "guild/model/GuildData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/RoleSettingItem.h"
#include "net/ConnectionUI.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/screens/AccountSubInfoUI.h"
#include "tables/LocalizationText.h"

#include <memory>
#include <optional>

void PlayerCardPanel::ShowPanel(const std::string& inPlayerCardID, std::function<void(PlayerCardPanel*)> inCallback,
                                const std::string* inDBID) {
  // Null for the hero ids leaves them out of the request.
  ShowPanel(inPlayerCardID, nullptr, std::move(inCallback), inDBID);
}

void PlayerCardPanel::ShowPanel(const std::string& inPlayerCardID, const std::vector<std::string>* inRoles,
                                std::function<void(PlayerCardPanel*)> inCallback, const std::string* inDBID) {
  AccountManager* root = HeroScreens::Root();
  if (!root) return;
  ConnectionUI::Show();
  root->GetPlayerCard(
      inPlayerCardID, inRoles,
      [inCallback](const WWWError* inError, const ::PlayerCard* inCard) {
        if (inError || !inCard) {
          ConnectionUI::Hide();
          return;
        }
        CanvasControl* canvas = Canvas();
        if (!canvas) {
          ConnectionUI::Hide();
          return;
        }
        // The panel arrives through a later callback, when the answer behind inCard may be gone,
        // so the lambda shares ownership of a copy.
        auto card = std::make_shared<::PlayerCard>(*inCard);
        canvas->ShowPanelAsync<PlayerCardPanel>(std::string(Name), [card, inCallback](PlayerCardPanel* panel) {
          ConnectionUI::Hide();
          if (!panel) return;
          // The card goes in before the caller's callback, which can then rely on a filled panel.
          panel->SetPlayerCard(*card);
          if (inCallback) inCallback(panel);
        });
      },
      inDBID);
}

void PlayerCardPanel::SetPlayerCard(const ::PlayerCard& inCard) {
  _PlayerCard = inCard;
  // The profile widget shows the names other players wrote as plain text.
  if (::AccountSubInfoUI* profile = AccountSubInfoUI.get()) profile->SetAccountInfo(_PlayerCard.Info);
  // Walks the rows, not the heroes: with 4 rows and 2 heroes, rows 0 and 1 are filled while 2 and
  // 3 are emptied of whatever an earlier card left there. With 6 heroes the last two are dropped.
  for (std::size_t i = 0; i < RoleUIs.size(); ++i) {
    RoleSettingItem* row = RoleUIs[i].get();
    if (!row) continue;
    if (i < _PlayerCard.Roles.size()) {
      RoleSelectItemInfo entry;
      entry.FriendFightData.SetRole(_PlayerCard.Roles[i]);
      row->SetData(entry, RoleSettingUIControl::SettingMode::AllRole);
    } else {
      row->SetNull();
    }
  }
}

void PlayerCardPanel::SendFriendRequest() {
  if (GameControl::IsNotInit_ForBot()) return;
  FriendManager* friends = GameControl::Instance()->FriendManager();
  if (!friends) return;
  // The raw name is sent as it stands in the card; the lambda captures nothing of the panel, so
  // the answer may come after it is closed.
  friends->AskGameFriendByName(_PlayerCard.Info.Name, [](bool inOk, const std::string& inErrorID) {
    const std::string text = inOk ? LocalizationText::Get("UI_Friend_AskFriendSuccess")
                                  : MarkupText::Plain(LocalizationText::Get("UI_Friend_" + inErrorID));
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), text);
  });
}

void PlayerCardPanel::OnJoinGuild() {
  const AccountData* account = HeroScreens::Account();
  if (!account) return;
  if (account->Guild) {
    const std::string ownID = account->Info ? account->Info->ID() : std::string();
    // A leader and an ordinary member get different texts. Without account info the id is empty
    // and is compared as such.
    const char* key = account->Guild->IsLeader(ownID) ? "UI_Guild_LeaderNotChangeGuild" : "UI_Guild_GuildLeaveRemind";
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get(key), {}, true);
    return;
  }
  Guild::GuildManager* guilds = GameControl::Instance()->GuildManager();
  if (!guilds) return;
  guilds->JoinFriendGuild(_PlayerCard.Info.Name, [](bool inOk, const std::string& inText) {
    FloatingUpMessage::ShowMessage(
        inOk ? LocalizationText::Get("UI_GuildJonRequest") : MarkupText::Plain(LocalizationText::Get(inText)), false, 0);
  });
}
