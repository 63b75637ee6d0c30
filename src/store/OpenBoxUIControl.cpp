/*
 * Hands a purchase's result to the reveal panel and closes it in steps. ShowPanel stores the
 * result once the panel is up; ClosePanel and OnClose then work on the shared IsPlaying flag.
 */
#include "store/OpenBoxUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <utility>

void OpenBoxUIControl::ShowPanel(std::string inTitle, bool inIsFree, bool inIsFreeExchange, std::string inStoreID,
                                 std::vector<ItemData> inItems, std::vector<ItemData> inRoleItems,
                                 bool inIsCallByStore, std::function<void()> inOnClose) {
  engine::Log::Infof("[OpenBoxUIControl] reveal of '{}': {} items, {} of owned heroes and pets", inStoreID,
                     inItems.size(), inRoleItems.size());
  // The lambda is mutable so that it can move its captures into the panel, which makes it good for
  // one run.
  UIPanel::ShowPanel([title = std::move(inTitle), inIsFree, inIsFreeExchange, id = std::move(inStoreID),
                      items = std::move(inItems), roles = std::move(inRoleItems), inIsCallByStore,
                      close = std::move(inOnClose)](OpenBoxUIControl* panel) mutable {
    if (!panel) return;
    panel->Title = std::move(title);
    panel->IsFree = inIsFree;
    panel->IsFreeExchange = inIsFreeExchange;
    panel->StoreID = std::move(id);
    panel->Items = std::move(items);
    panel->RoleItems = std::move(roles);
    panel->IsCallByStore = inIsCallByStore;
    // Set on each opening, because an earlier skip or close left it false.
    panel->IsPlaying = true;
    panel->onClose = std::move(close);
  });
}

void OpenBoxUIControl::ClosePanel() {
  if (!gameObject()->activeInHierarchy()) return;
  if (IsPlaying) {
    IsPlaying = false;
    engine::Log::Info("[OpenBoxUIControl] reveal skipped");
    return;
  }
  gameObject()->SetActive(false);
}

void OpenBoxUIControl::OnClose() {
  IsPlaying = false;
  gameObject()->SetActive(false);
  // Taken out before the call, so a callback that opens the reveal again can store a new one
  // without it being cleared here.
  std::function<void()> callback = std::move(onClose);
  onClose = nullptr;
  if (callback) callback();
}
