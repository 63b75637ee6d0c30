/*
 * Draws one row of the mail box and handles its open and delete actions. The box list stores a
 * copy of a mail in the row and calls Refresh, which fills the texts, picks the icon and shows the
 * delete button and taken mark. A row with attachments also switches the box's own take buttons,
 * guided by the shared flag HasNotRecivedMail. The list therefore has to set that flag before each
 * Refresh, which clears it at the end.
 */
#include "social/screens/MailItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "social/MailManager.h"
#include "social/screens/MailInfoPanel.h"
#include "social/screens/MailPanel.h"

#include <fmt/format.h>

#include <string>

namespace Game {

bool MailItem::HasNotRecivedMail = false;

void MailItem::SetData(const MailData& inMailData) {
  _MailData = inMailData;
  _HasMail = true;
  Refresh();
}

std::string MailItem::AnnounceIconPath() {
  return std::string(ItemStaticData::IconPath) + std::string(kAnnounceIcon);
}

void MailItem::Refresh() {
  // A mail without attachments gets the announcement icon and leaves the box's take buttons as
  // they are.
  if (_MailData.Items.empty()) {
    if (ItemIcon) {
      ItemIcon->SetItemData(nullptr);
      // The sprite may arrive after the row is destroyed, so the callback holds a reference and
      // tests it.
      const engine::Ref<ItemIconControl> icon(ItemIcon.get());
      FileSystem::Instance().LoadSpriteAsync(AnnounceIconPath(),
                                             [icon](std::shared_ptr<engine::Sprite> sprite) {
                                               if (icon && icon->Icon) icon->Icon->sprite = std::move(sprite);
                                             });
      EngineHelper::SetActivity(ItemIcon->ColorFrame.get(), false);
      EngineHelper::SetActivity(ItemIcon->Remind.get(), false);
    }
  } else {
    // Copied because the static flag is cleared at the end of this method, possibly before the
    // callback runs.
    const bool waiting = HasNotRecivedMail;
    MailPanel::GetPanel([waiting](MailPanel* panel) {
      if (!panel) return;
      EngineHelper::SetActivity(panel->GetAllMail.get(), waiting);
      EngineHelper::SetActivity(panel->GetOneMail.get(), waiting);
      if (waiting) EngineHelper::SetActivity(panel->GetAllGeted.get(), false);
    });
    // Only the first attachment is shown, with its count; the branch guarantees that there is one.
    const auto& [id, count] = *_MailData.Items.begin();
    if (ItemIcon) {
      if (const ItemStaticData* row = ItemStaticData::GetStaticData(id)) {
        ItemData item(row);
        item.Count = count;
        ItemIcon->SetItemData(item);
        ItemIcon->ShowHideItemCount(true);
      } else {
        // An attachment the item table does not know shows a blank icon.
        ItemIcon->SetItemData(nullptr);
      }
    }
  }
  if (Topic) Topic->text = _MailData.Title();
  if (From) From->text = _MailData.From();
  // Zero padding keeps the width fixed: 7 March 2024 reads 2024/03/07.
  if (Date)
    Date->text = fmt::format("{:04}/{:02}/{:02}", _MailData.CreateTime.Year(), _MailData.CreateTime.Month(),
                             _MailData.CreateTime.Day());
  EngineHelper::SetActivity(DelButton.get(), _MailData.Received);
  EngineHelper::SetActivity(IconGeted.get(), _MailData.Received);
  // Cleared so that the next row doesn't inherit the answer worked out for this one.
  HasNotRecivedMail = false;
  AssetBundleControl::ResetFont(gameObject());
}

void MailItem::OnOpenMailInfo() {
  if (_HasMail) MailInfoPanel::Open(_MailData);
}

void MailItem::OnDel() {
  ::MailManager* manager = MailPanel::Manager();
  if (!_HasMail || !manager) return;
  const engine::Ref<MailItem> self(this);
  manager->DelMail(_MailData, MailDelete::Player, [self](bool ok) {
    if (!ok) return;
    if (self) self->_MailData.theDeleter = MailDelete::Player;
    // The open detail might be showing the deleted mail, so it is hidden before the box redraws.
    MailInfoPanel::HideIfLoaded();
    MailPanel::GetPanel([](MailPanel* panel) {
      if (panel) panel->Refresh();
    });
  });
}

}  // namespace Game
