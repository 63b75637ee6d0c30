/*
 * Shows one item at a time in a full-screen view on a single shared host. The equipment, item and
 * rune calls get the host from CreateItemInfoUI, let ViewInit make or select the view of their
 * kind, fill it and replace its callbacks, and end in ShowUI, which turns that view on and the
 * others off. The kind kept in _Inited links these steps, so the init must run before ShowUI.
 * Closing a view hides the host but keeps it and its views for the next show.
 */
#include "items/screens/inventory/ItemInfo_FullScreen.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"

#include <utility>

namespace {

// An item without rune data counts as level 0, so it compares as equal to a level 0 rune.
int RuneLevel(const ItemData& inItem) { return inItem.RuneData ? inItem.RuneData->Level : 0; }

// The host's own close followed by the caller's, or the other way round.
ItemInfo_FullScreen::Callback Then(ItemInfo_FullScreen::Callback first, ItemInfo_FullScreen::Callback second) {
  // Either callback may be empty, and calling an empty std::function throws, so each is tested
  // first.
  return [first = std::move(first), second = std::move(second)] {
    if (first) first();
    if (second) second();
  };
}

ItemInfo_FullScreen::Callback HideHost(ItemInfo_FullScreen* inHost) {
  // The reference tests false once the host is destroyed, so a view that closes late does nothing
  // here.
  return [host = engine::Ref<ItemInfo_FullScreen>(inHost)] {
    if (host) host->onDisable();
  };
}

}  // namespace

// Only the links to the prefabs and the anchor are copied; the views and _Inited keep their
// defaults, so the copy makes its own views instead of driving those of the source.
ItemInfo_FullScreen::ItemInfo_FullScreen(const ItemInfo_FullScreen& other)
    : Behaviour(other),
      EquipmentInfoPrefab(other.EquipmentInfoPrefab),
      ItemInfoPropsPrefab(other.ItemInfoPropsPrefab),
      RuneInfoUIPrefab(other.RuneInfoUIPrefab),
      Anchor(other.Anchor) {}

ItemInfo_FullScreen* ItemInfo_FullScreen::CreateItemInfoUI() {
  if (!s_ItemInfo_FullScreen) {
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) {
      engine::Log::Warning("[ItemInfo_FullScreen] no canvas for the item info");
      return nullptr;
    }
    engine::GameObject* asset = engine::Resources::LoadTemplate(Name);
    engine::GameObject* go = asset ? FileSystem::InstantiateObject(asset) : nullptr;
    if (asset) engine::Destroy(asset);
    ItemInfo_FullScreen* host = go ? go->GetComponent<ItemInfo_FullScreen>() : nullptr;
    if (!host) {
      engine::Log::Errorf("[ItemInfo_FullScreen] the template {} does not load; no item info", Name);
      if (go) engine::Destroy(go);
      return nullptr;
    }
    go->transform()->SetParent(top->transform(), false);
    s_ItemInfo_FullScreen = host;
  }
  ItemInfo_FullScreen* host = s_ItemInfo_FullScreen.get();
  // Done for a reused host too, since panels added to the canvas after it would otherwise lie
  // above it.
  host->transform()->SetAsLastSibling();
  return host;
}

template <class View>
void ItemInfo_FullScreen::ViewInit(eInitUI inKind, engine::Ref<View>& ioView, const engine::Ref<View>& inPrefab) {
  // The kind changes even when the view exists: after equipment, then rune, then equipment again,
  // the third call only sets _Inited back to Equip and reuses the first view. Without a prefab the
  // view stays null, and the callers stop before ShowUI.
  if (_Inited == inKind && ioView) return;
  _Inited = inKind;
  if (ioView || !inPrefab) return;
  View* view = FileSystem::InstantiateObject(inPrefab.get());
  if (!view) return;
  engine::GameObject* anchor = Anchor ? Anchor.get() : gameObject();
  view->transform()->SetParent(anchor->transform(), false);
  // Made hidden; ShowUI shows the current one.
  view->gameObject()->SetActive(false);
  ioView = view;
}

void ItemInfo_FullScreen::EquipInfoInit() { ViewInit(eInitUI::Equip, EquipInfo, EquipmentInfoPrefab); }
void ItemInfo_FullScreen::ItemInfoInit() { ViewInit(eInitUI::Item, ItemInfoProps, ItemInfoPropsPrefab); }
void ItemInfo_FullScreen::RuneInfoInit() { ViewInit(eInitUI::Rune, RuneInfoUI, RuneInfoUIPrefab); }

void ItemInfo_FullScreen::ShowUI() {
  // Views going away first, so that their closing sees the new view's
  // callbacks already set and runs only its own.
  if (ItemInfoProps && _Inited != eInitUI::Item) EngineHelper::SetActivity(ItemInfoProps.get(), false);
  if (EquipInfo && _Inited != eInitUI::Equip) EngineHelper::SetActivity(EquipInfo.get(), false);
  if (RuneInfoUI && _Inited != eInitUI::Rune) EngineHelper::SetActivity(RuneInfoUI.get(), false);
  if (ItemInfoProps && _Inited == eInitUI::Item) EngineHelper::SetActivity(ItemInfoProps.get(), true);
  if (EquipInfo && _Inited == eInitUI::Equip) EngineHelper::SetActivity(EquipInfo.get(), true);
  if (RuneInfoUI && _Inited == eInitUI::Rune) EngineHelper::SetActivity(RuneInfoUI.get(), true);
  EngineHelper::SetActivity(gameObject(), true);
}

void ItemInfo_FullScreen::onDisable() { EngineHelper::SetActivity(gameObject(), false); }

void ItemInfo_FullScreen::ShowEquipInfo(const ItemData* inItem, const ItemData* inCompare, bool isUpgrade,
                                        bool isBackpack, Callback inCloseCallback, Callback inSellCallback) {
  if (!inItem) return;
  ItemInfo_FullScreen* host = CreateItemInfoUI();
  if (!host) return;
  host->EquipInfoInit();
  ::EquipmentInfo* view = host->EquipInfo.get();
  if (!view) return;
  // The caller's close runs before the host hides; the item and rune views hide the host first and
  // then call back.
  view->onCancel = Then(std::move(inCloseCallback), HideHost(host));
  // Going to the set review hides the host without running the close callback.
  view->onSetReview = [ref = engine::Ref<ItemInfo_FullScreen>(host)] {
    if (ref) ref->OnSetReview();
  };
  view->onSell = std::move(inSellCallback);
  // An item without equipment data is shown from its table row alone, so the compare item and both
  // flags have no effect.
  if (inItem->EquipData)
    view->SetDataReview(*inItem, inCompare, isUpgrade, isBackpack);
  else
    view->SetDataReview(inItem->ItemStaticData());
  view->SetTotalCount();
  host->ShowUI();
}

void ItemInfo_FullScreen::ShowItemInfo(const ItemData* inItem, Callback inCloseCallback) {
  if (!inItem) return;
  ItemInfo_FullScreen* host = CreateItemInfoUI();
  if (!host) return;
  host->ItemInfoInit();
  ::ItemInfoProps* view = host->ItemInfoProps.get();
  if (!view) return;
  view->SetData(inItem);
  view->onCancel = Then(HideHost(host), std::move(inCloseCallback));
  view->SetTotalCount();
  host->ShowUI();
}

void ItemInfo_FullScreen::ShowRuneInfo(const ItemData* inItem, std::string_view inHeroGenre, Callback inCloseCallback,
                                       const ItemData* inCompare, bool isBackpack) {
  if (!inItem) return;
  // Level 3 against level 5 keeps the comparison; 3 against 3 drops it, and the rune is shown
  // alone.
  const ItemData* compare = inCompare && RuneLevel(*inCompare) != RuneLevel(*inItem) ? inCompare : nullptr;
  ItemInfo_FullScreen* host = CreateItemInfoUI();
  if (!host) return;
  host->RuneInfoInit();
  ::RuneInfoUI* view = host->RuneInfoUI.get();
  if (!view) return;
  view->SetData(*inItem, inHeroGenre, RuneUIPanel::eOperationMode::Normal, compare);
  view->HideAllButton();
  view->onCancel = Then(HideHost(host), std::move(inCloseCallback));
  // Counts list entries with the same static id, not their Count values, and stays 0 when there is
  // no account.
  int owned = 0;
  if (const ::AccountData* account = ItemScreens::Account())
    for (const ItemData& item : account->Items)
      if (item.StaticID() == inItem->StaticID()) ++owned;
  view->SetTotalCount(owned);
  host->ShowUI();
  if (isBackpack) EngineHelper::SetActivity(view->Button_Decompose.get(), true);
}

void ItemInfo_FullScreen::ShowSkillInfo(const SkillStaticData* /*inSkill*/, Callback /*inCloseCallback*/) {
  // No ShowUI here, so the views and the host keep their active state, and the next show sets the
  // kind anew.
  if (ItemInfo_FullScreen* host = CreateItemInfoUI()) host->SkillInfoInit();
}
