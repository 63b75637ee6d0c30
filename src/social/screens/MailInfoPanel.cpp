/*
 * Shows one mail in detail and carries out its take and delete actions. Open fetches the mail box
 * and then this panel, hangs the panel under the box's anchor and hands it a copy of the mail
 * through SetData. GetMail and OnDel act on that copy through the mail manager, and their answers
 * arrive in callbacks that redraw the box list. Those callbacks hold references and test them,
 * since either panel can be gone by then.
 */
#include "social/screens/MailInfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/resources/AssetBundleControl.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "social/MailManager.h"
#include "social/model/MailStaticData.h"
#include "social/screens/MailPanel.h"
#include "tables/LocalizationText.h"

#include <string>
#include <utility>

namespace Game {

// Without a canvas the callback runs at once with null, so callers must test the pointer they get.
void MailInfoPanel::GetPanel(std::function<void(MailInfoPanel*)> inCallback) {
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<MailInfoPanel>(std::string(Name), std::move(inCallback));
}

void MailInfoPanel::Open(const MailData& inMailData) {
  MailPanel::GetPanel([inMailData](MailPanel* list) {
    if (!list) return;
    // The box is held by reference because the second fetch may finish after it has been
    // destroyed.
    const engine::Ref<MailPanel> box(list);
    GetPanel([box, inMailData](MailInfoPanel* info) {
      if (!info || !box) return;
      if (box->InfoAnchor) info->transform()->SetParent(box->InfoAnchor->transform(), false);
      info->SetData(inMailData);
    });
  });
}

void MailInfoPanel::HideIfLoaded() {
  const CanvasControl* canvas = Canvas();
  if (canvas && canvas->ContainPanel(Name)) HidePanel();
}

void MailInfoPanel::SetData(const MailData& inMailData) {
  gameObject()->SetActive(true);
  // From here on the panel works on its own copy, so a change in the manager's list doesn't alter
  // what is on show.
  _MailData = inMailData;
  _HasMail = true;
  if (Title) Title->text = _MailData.Title();
  if (Info) Info->text = _MailData.Info();
  if (ItemListUIControl) {
    InsertionOrderedMap<int32_t> items;
    for (const auto& [id, count] : _MailData.Items) items.Set(id, count);
    ItemListUIControl->SetItems(items);
  }
  // The flag is copied for the callback, which may run after another mail has been put into
  // _MailData.
  const bool received = _MailData.Received;
  MailPanel::GetPanel([received](MailPanel* panel) {
    if (panel) EngineHelper::SetActivity(panel->GetOneGeted.get(), received);
  });
  if (Get) Get->interactable = !received;
  // The row hides delete until the attachments are taken; the detail
  // follows it so that a delete never throws attachments away.
  if (Del) Del->interactable = received || _MailData.Items.empty();
  if (ButtonText) ButtonText->text = LocalizationText::Get(received ? "UI_Mail_ReceiveOver" : "UI_Mail_Del");
  AssetBundleControl::ResetFont(gameObject());
}

void MailInfoPanel::GetMail() {
  ::MailManager* manager = MailPanel::Manager();
  if (!_HasMail || !manager) return;
  // A mail without a static row counts as not deleting itself. The flag is read before the
  // request, so the answer needs no second lookup.
  const MailStaticData* type = _MailData.StaticData();
  const bool autoDelete = type && type->AutoDelete;
  const engine::Ref<MailInfoPanel> self(this);
  manager->ReceveMail(_MailData, [self, autoDelete](const std::vector<ItemData>* inItems) {
    // A null list leaves the mail untaken. An empty list still marks it received, but opens no
    // reward window below.
    if (inItems && self && self->_HasMail) {
      self->_MailData.Received = true;
      if (self->Get) self->Get->interactable = false;
      if (self->Del) self->Del->interactable = true;
      if (self->ButtonText) self->ButtonText->text = LocalizationText::Get("UI_Mail_ReceiveOver");
      MailPanel::GetPanel([](MailPanel* panel) {
        if (!panel) return;
        panel->Refresh();
        EngineHelper::SetActivity(panel->GetOneGeted.get(), true);
      });
    }
    if (inItems && !inItems->empty())
      ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), *inItems, nullptr, true);
    if (autoDelete && self) self->ClosePanel();
    MailPanel::RefreshRemind();
  });
}

void MailInfoPanel::OnDel() {
  ::MailManager* manager = MailPanel::Manager();
  if (!_HasMail || !manager) return;
  // Repeats the button's state for calls that don't come from a click: a mail with untaken
  // attachments stops here.
  if (Del && !Del->interactable) return;
  const engine::Ref<MailInfoPanel> self(this);
  manager->DelMail(_MailData, MailDelete::Player, [self](bool ok) {
    if (!ok) return;
    if (self) self->_MailData.theDeleter = MailDelete::Player;
    // The box redraws from the manager's list before the detail closes; a failed delete leaves
    // both as they were.
    MailPanel::GetPanel([](MailPanel* panel) {
      if (panel) panel->Refresh();
    });
    if (self) self->ClosePanel();
  });
}

void MailInfoPanel::RemoveAllChild(engine::GameObject* inParent) {
  if (!inParent) return;
  engine::Transform* parent = inParent->transform();
  // Runs from the last child to the first, 2, 1, 0 for three children, so a removal never shifts
  // an index still to be visited.
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace Game
