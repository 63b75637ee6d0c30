/*
 * Shows granted items in a popup on the top canvas and tells the caller when it is closed or
 * cannot be shown. ShowPanel filters the list, loads the template and places an instance; Show
 * merges and orders the items and starts the coroutine CoShow, which reveals the icons one by one
 * and then enables OK. ItemList holds the icons in use and CacheList those waiting for reuse. A
 * click reaches the running reveal only through _ShowSpeed, and HidePanel closes through the same
 * OnClose as a single popup does.
 */
#include "items/screens/drops/ExtraRewardUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemScreens.h"

#include <algorithm>
#include <utility>

namespace {

// Runs a callback that may be empty.
void Run(const std::function<void()>& callback) {
  if (callback) callback();
}

// The popups on the top canvas that are up, in drawing order.
std::vector<ExtraRewardUIControl*> ShownPopups() {
  std::vector<ExtraRewardUIControl*> shown;
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return shown;
  engine::Transform* canvas = top->transform();
  for (int i = 0; i < canvas->childCount(); ++i) {
    engine::Transform* child = canvas->GetChild(i);
    engine::GameObject* go = child ? child->gameObject() : nullptr;
    // A closed popup can still be a child of the canvas while its destruction is pending. Counting
    // it would make IsShow true after the last close and let HidePanel pick the same popup again.
    if (!go || !go->activeSelf() || go->IsDestroying()) continue;
    if (auto* popup = go->GetComponent<ExtraRewardUIControl>()) shown.push_back(popup);
  }
  return shown;
}

}  // namespace

// The running speed comes from ShowSpeed and not from the other's _ShowSpeed, so a copy of a popup
// that a click has set to 0 still reveals at the normal pace. _Closed and _Revealing start false.
ExtraRewardUIControl::ExtraRewardUIControl(const ExtraRewardUIControl& other)
    : Behaviour(other),
      TitleText(other.TitleText),
      TitleBigText(other.TitleBigText),
      TitleScrollText(other.TitleScrollText),
      NormalObject(other.NormalObject),
      BigObject(other.BigObject),
      ScrollObject(other.ScrollObject),
      ItemParent(other.ItemParent),
      ItemParent_Big(other.ItemParent_Big),
      ItemParent_Scroll(other.ItemParent_Scroll),
      ItemPrefab(other.ItemPrefab),
      OkButton(other.OkButton),
      ShowSpeed(other.ShowSpeed),
      _ShowSpeed(other.ShowSpeed),
      Box(other.Box),
      Box_open(other.Box_open),
      Box_close(other.Box_close) {}

void ExtraRewardUIControl::ShowPanel(const std::string& inTitleName, const std::vector<ItemData>& inItemList,
                                     std::function<void()> inCallback, bool isMergeShow) {
  std::vector<ItemData> items;
  items.reserve(inItemList.size());
  for (const ItemData& item : inItemList) {
    if (item.ItemStaticData()) {
      items.push_back(item);
    } else {
      engine::Log::Warningf("[ExtraRewardUIControl] granted item '{}' has no row; not shown", item.StaticID());
    }
  }
  if (items.empty()) {
    Run(inCallback);
    return;
  }
  // The load can finish after ShowPanel has returned, so the lambda owns all it needs: the title
  // by value and the items through a shared pointer, which copies of the lambda share instead of
  // copying the list.
  auto pending = std::make_shared<std::vector<ItemData>>(std::move(items));
  FileSystem::Instance().LoadGameObjectAsync(
      std::string(Name), [inTitleName, pending, isMergeShow, callback = std::move(inCallback)](engine::GameObject* asset) {
        // Whatever stops the popup, the caller's flow goes on.
        if (!asset || !asset->GetComponent<ExtraRewardUIControl>()) {
          engine::Log::Errorf("[ExtraRewardUIControl] the popup {} does not load; nothing shown", Name);
          Run(callback);
          return;
        }
        CanvasControl* top = CanvasControl::TopCanva();
        if (!top) {
          engine::Log::Error("[ExtraRewardUIControl] no canvas for the popup; nothing shown");
          Run(callback);
          return;
        }
        engine::GameObject* go = FileSystem::InstantiateObject(asset);
        ExtraRewardUIControl* popup = go ? go->GetComponent<ExtraRewardUIControl>() : nullptr;
        if (!popup) {
          // An instance without the popup component could not be closed by anyone, so it is
          // destroyed here.
          if (go) engine::Destroy(go);
          Run(callback);
          return;
        }
        go->transform()->SetParent(top->transform(), false);
        // The last sibling is drawn above earlier popups and is also the one HidePanel closes
        // first.
        go->transform()->SetAsLastSibling();
        EngineHelper::SetActivity(go, true);
        popup->Show(inTitleName, *pending, callback, isMergeShow);
      });
}

bool ExtraRewardUIControl::IsShow() { return !ShownPopups().empty(); }

void ExtraRewardUIControl::HidePanel() {
  const std::vector<ExtraRewardUIControl*> shown = ShownPopups();
  // ShownPopups lists in drawing order, so the last entry is the topmost. With none up the call
  // does nothing.
  if (!shown.empty()) shown.back()->OnClose();
}

// Each item is compared with the entries merged so far, so a sum stands where its id first
// appeared: ore 2, sword, ore 3, sword gives ore 5, sword, sword when sword has a stack limit of
// 1.
std::vector<ItemData> ExtraRewardUIControl::MergeItems(const std::vector<ItemData>& inItems) {
  std::vector<ItemData> merged;
  for (const ItemData& item : inItems) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const ItemData& earlier) {
      if (earlier.StaticID() != item.StaticID()) return false;
      const ItemStaticData* row = earlier.ItemStaticData();
      // Only a limit of exactly 1 keeps pieces apart; 0 merges like a large limit. An entry
      // without a row is never merged into.
      return row && row->StackLimit() != 1;
    });
    if (same != merged.end()) {
      same->Count += item.Count;
    } else {
      // A copy that shares nothing that the sum changes: the count is the
      // item's own field.
      merged.push_back(item.Clone());
    }
  }
  return merged;
}

// Takes the list by value so that the entries can be moved into the two groups and back. Money of
// quality 1 and 4 with others of quality 2 and 0 comes out as 4, 1, 0, 2.
std::vector<ItemData> ExtraRewardUIControl::DisplayOrder(std::vector<ItemData> inItems) {
  std::vector<ItemData> money, others;
  for (ItemData& item : inItems) (item.IsMoneyOrGold() ? money : others).push_back(std::move(item));
  // The stable sort keeps money of equal quality in the order given.
  std::stable_sort(money.begin(), money.end(),
                   [](const ItemData& a, const ItemData& b) { return a.GetQuality() > b.GetQuality(); });
  std::stable_sort(others.begin(), others.end(), [](const ItemData& a, const ItemData& b) {
    if (a.GetQuality() != b.GetQuality()) return a.GetQuality() < b.GetQuality();
    // Ids compare as text, so "i10" comes before "i9".
    return a.StaticID() < b.StaticID();
  });
  money.insert(money.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  return money;
}

void ExtraRewardUIControl::Show(const std::string& inTitleName, const std::vector<ItemData>& inItemList,
                                std::function<void()> inCallback, bool isMergeShow) {
  CloseCallback = std::move(inCallback);
  // All three titles are set because the layout is chosen only later, in CoShow.
  if (engine::Text* title = TitleText.get()) title->text = inTitleName;
  if (engine::Text* title = TitleBigText.get()) title->text = inTitleName;
  if (engine::Text* title = TitleScrollText.get()) title->text = inTitleName;

  std::vector<ItemData> items = DisplayOrder(isMergeShow ? MergeItems(inItemList) : inItemList);

  // Icons of an earlier Show are hidden and queued for TakeIcon. This has to come before the
  // coroutine starts, which fills ItemList anew.
  for (const auto& icon : ItemList) {
    if (!icon) continue;
    EngineHelper::SetActivity(icon.get(), false);
    CacheList.push_back(icon);
  }
  ItemList.clear();
  StartCoroutine(CoShow(std::move(items)));
}

// Reuses the first cached icon that is still alive and drops references whose icon is gone.
// Otherwise it makes a new one under the parent of the layout for inCount: 4 items go to the
// normal one, 5 and 18 to the big one, 19 to the scrolling one. The result can be null, and CoShow
// then skips that icon.
ItemIconControl* ExtraRewardUIControl::TakeIcon(std::size_t inCount) {
  while (!CacheList.empty()) {
    engine::Ref<ItemIconControl> cached = CacheList.front();
    CacheList.erase(CacheList.begin());
    if (cached) return cached.get();
  }
  engine::Transform* parent = inCount > BigLimit         ? ItemParent_Scroll.get()
                              : inCount < NormalLimit    ? ItemParent.get()
                                                         : ItemParent_Big.get();
  ItemIconControl* icon = FileSystem::InstantiateObject(ItemPrefab.get());
  if (icon && parent) icon->transform()->SetParent(parent, false);
  return icon;
}

void ExtraRewardUIControl::SetOkInteractable(bool inInteractable) {
  if (engine::Button* ok = OkButton.get()) ok->interactable = inInteractable;
}

// The list is a value because the coroutine outlives the call in Show; a reference would dangle
// after the first co_yield.
engine::Task ExtraRewardUIControl::CoShow(std::vector<ItemData> inItems) {
  _Revealing = true;
  // Undoes the 0 that a click may have left from an earlier reveal.
  _ShowSpeed = ShowSpeed;
  const std::size_t count = inItems.size();
  EngineHelper::SetActivity(NormalObject.get(), count < NormalLimit);
  EngineHelper::SetActivity(BigObject.get(), count >= NormalLimit && count <= BigLimit);
  EngineHelper::SetActivity(ScrollObject.get(), count > BigLimit);
  // While paused the loop below never yields, so there is no time in which OK would have to be
  // locked.
  if (!GameControl::IsPauseGame()) SetOkInteractable(false);

  const MiscSetting& misc = MiscSetting::Instance();
  for (const ItemData& item : inItems) {
    if (ItemIconControl* icon = TakeIcon(count)) {
      icon->gameObject()->set_name(item.StaticID());
      EngineHelper::SetActivity(icon->gameObject(), true);
      icon->SetItemData(item);
      icon->SetOnClick(nullptr);
      ItemList.emplace_back(icon);
      // Quality 2 and above gets the gold effect.
      ItemScreens::PlayEffect(item.GetQuality() >= 2 ? misc.Fx_GetItem_Gold : misc.Fx_GetItem, icon->gameObject());
    }
    // A click on the panel (speed 0) or a pause lets the rest follow at once,
    // also in the middle of a wait.
    float waited = 0;
    // Speed and pause are read again each frame, which is how a click ends a wait that is already
    // running. With ShowSpeed 0.3 and frames of 0.2 s, waited goes 0, 0.2, 0.4 and the next item
    // comes after two frames. The last item is followed by a wait too, so OK is enabled one
    // interval after it.
    while (!GameControl::IsPauseGame() && waited < _ShowSpeed) {
      co_yield engine::NextFrame{};
      waited += engine::Time::deltaTime();
    }
  }
  AssetBundleControl::ResetFont(gameObject());
  SetOkInteractable(true);
  _Revealing = false;
}

void ExtraRewardUIControl::OnClose() {
  // OK and HidePanel can both lead here; only the first call has an effect.
  if (_Closed) return;
  _Closed = true;
  // The popup is still active while the callback runs, so IsShow called from inside it still
  // counts this popup.
  Run(std::exchange(CloseCallback, nullptr));
  // Hiding takes the popup out of ShownPopups at once, so a following HidePanel reaches the one
  // below.
  EngineHelper::SetActivity(gameObject(), false);
  engine::Destroy(gameObject());
}

// The wait loop in CoShow sees the 0 on its next check, and the remaining items then follow
// without a yield.
void ExtraRewardUIControl::OnPanelClick() { _ShowSpeed = 0; }

void ExtraRewardUIControl::OnShowItemInfo(ItemIconControl* inIcon) {
  if (inIcon && inIcon->ItemData()) ItemControl::ShowItemInfo(*inIcon->ItemData());
}

// An image that the layout does not have is skipped and the others are still set.
void ExtraRewardUIControl::SetBoxImage(std::shared_ptr<engine::Sprite> inBox, std::shared_ptr<engine::Sprite> inBoxOpen,
                                       std::shared_ptr<engine::Sprite> inBoxClose) {
  if (engine::Image* box = Box.get()) box->sprite = std::move(inBox);
  if (engine::Image* open = Box_open.get()) open->sprite = std::move(inBoxOpen);
  if (engine::Image* closed = Box_close.get()) closed->sprite = std::move(inBoxClose);
}
