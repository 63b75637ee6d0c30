/*
 * Runs the mail box: it lists the account's mails, asks the server for them at a limited rate and
 * takes all attachments at once. The mails stay in the mail manager; Refresh sets the row count
 * from them and DisplayItem copies one into a row when the list asks for it. Show draws what is
 * already held and again when a query answers. With no login there is no manager, and the box then
 * reads as empty.
 */
#include "social/screens/MailPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "social/MailManager.h"
#include "social/screens/MailInfoPanel.h"
#include "social/screens/MailItem.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Game {

namespace {

// False for an empty box, so nothing counts as waiting there.
bool AnyNotReceived(const std::vector<MailData>& inMails) {
  return std::any_of(inMails.begin(), inMails.end(), [](const MailData& mail) { return !mail.Received; });
}

}  // namespace

::MailManager* MailPanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->MailManager.get() : nullptr;
}

void MailPanel::GetPanel(std::function<void(MailPanel*)> inCallback) {
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<MailPanel>(std::string(Name), std::move(inCallback));
}

void MailPanel::RefreshRemind() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->RefreshMailRemind();
}

void MailPanel::Awake() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), LocalizationText::Get("UI_Mail_Title"));
  if (MailList) {
    MailList->fillCell = [self = engine::Ref<MailPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
}

// Leaving the box updates the toolbar's mail reminder, as mails may have been taken or deleted
// meanwhile.
void MailPanel::OnDisable() { RefreshRemind(); }

void MailPanel::Show() {
  Refresh();
  // Within the interval only the held mails are redrawn. After a query at second 100 the next one
  // goes out no earlier than 100 + kQueryInterval.
  if (RefreshTime > engine::Time::time()) return;
  // Set before the request, so a query that gets no answer uses up the interval too.
  RefreshTime = engine::Time::time() + kQueryInterval;
  if (::MailManager* mails = Manager())
    mails->QueryAllMail([self = engine::Ref<MailPanel>(this)] {
      if (self) self->Refresh();
    });
  AssetBundleControl::ResetFont(gameObject());
}

void MailPanel::Refresh() {
  if (MailList) {
    // The filler is set here as well as in Awake, so a refresh never refills a list that lacks
    // one.
    MailList->fillCell = [self = engine::Ref<MailPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  ::MailManager* manager = Manager();
  const std::size_t count = manager ? manager->Mails.size() : 0;
  if (Count) Count->text = std::to_string(count) + std::string(kCountLimitText);
  EngineHelper::SetActivity(MailInfoObject.get(), count == 0);
  // With no rows to draw, no MailItem would switch these buttons off, so it is done here, and a
  // detail left open is hidden.
  if (count == 0) {
    EngineHelper::SetActivity(GetAllMail.get(), false);
    EngineHelper::SetActivity(GetOneMail.get(), false);
    MailInfoPanel::HideIfLoaded();
  }
  if (!MailList) return;
  // The total has to be set before the refill, which starts again from the first row.
  MailList->totalCount = static_cast<int>(count);
  MailList->RefillCells(0);
}

void MailPanel::DisplayItem(engine::Transform* inTransform, int inIndex) {
  ::MailManager* manager = Manager();
  // The index is checked against the manager's current list: with five mails, index 5 draws
  // nothing.
  if (!inTransform || !manager || inIndex < 0 || inIndex >= static_cast<int>(manager->Mails.size())) return;
  MailItem* row = inTransform->gameObject()->GetComponent<MailItem>();
  if (!row) return;
  // Must precede the row's Refresh, which reads the flag to switch the take buttons and then
  // clears it. The whole box is tested, not just this row's mail.
  if (AnyNotReceived(manager->Mails)) MailItem::HasNotRecivedMail = true;
  row->_MailData = manager->Mails[static_cast<std::size_t>(inIndex)];
  row->_HasMail = true;
  row->Refresh();
  AssetBundleControl::ResetFont(inTransform->gameObject());
}

void MailPanel::OnGetAll() {
  ::MailManager* manager = Manager();
  if (!manager || !AnyNotReceived(manager->Mails)) return;
  manager->ReceiveAllMail([self = engine::Ref<MailPanel>(this)](const std::vector<ItemData>* inItems) {
    // The reward window and the reminder don't depend on the panel, so they follow even if it has
    // been destroyed.
    if (self) self->Refresh();
    if (inItems && !inItems->empty())
      ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), *inItems, nullptr, true);
    RefreshRemind();
  });
  RefreshRemind();
  // Both buttons go off without waiting for the answer, which prevents a second request meanwhile.
  // If some mail still waits after a redraw, a row with attachments turns them on again.
  EngineHelper::SetActivity(GetAllMail.get(), false);
  EngineHelper::SetActivity(GetOneMail.get(), false);
}

void MailPanel::OnMailInfo() {
  ::MailManager* manager = Manager();
  if (!manager || manager->Mails.empty()) return;
  // Opens the first mail in the manager's list, whichever row is on screen.
  MailInfoPanel::Open(manager->Mails.front());
}

}  // namespace Game
