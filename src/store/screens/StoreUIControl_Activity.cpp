// The store hub's activity tabs: which activities get a tab, the tabs' life,
// the exchange-shop page and its banner.

#include "store/screens/StoreUIControl.h"

#include "app/GameControl.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Task.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/ItemManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns the activity rows that are in time and have goods to show into tabs, and a tab's click
// into the shop page with its background and banner. Rows pass the filters in
// ProcessActivityButton and reach CreateActivityButton, which keeps the tabs in
// DynamicStoreButtons; a click goes to OnActivityStore, which fills the page and hands on the
// banner request. Work that may run later carries an activity ID and a Ref to the hub instead of
// raw pointers, and checks both again when it runs.
constexpr std::string_view kActivityImageFolder = "UI/ActivityImage/";

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

std::string VersionInfo() {
  ::AccountManager* root = Root();
  return root && root->AccountData ? root->AccountData->VersionControlInfo : std::string();
}

const NewStoreStaticData* ShopOf(const ActivityStaticData* inActivity) {
  return inActivity ? NewStoreStaticData::GetActivityFirstStaticData(inActivity->ID) : nullptr;
}

// False as well when there is no account or item manager, so a choice-ticket shop then counts as
// spent in TicketGone and gets no tab.
bool HoldsTicket(const NewStoreStaticData& inShop) {
  ::AccountManager* root = Root();
  return root && root->ItemManager && root->ItemManager->GetItemByID(inShop.PriceItemID);
}

// A choice-ticket shop whose ticket has been spent: nothing to open.
bool TicketGone(const NewStoreStaticData* inShop) { return inShop && inShop->IsSelfChoseType() && !HoldsTicket(*inShop); }

// The view points into the row's own Group, so it must not outlive the row. No activity gives an
// empty group, which ResetToggle compares like any other.
std::string_view GroupOf(const ActivityStaticData* inActivity) {
  return inActivity ? std::string_view(inActivity->Group) : std::string_view();
}

// Runs on the application object, so a banner asked for just before the hub
// was hidden still arrives. It only touches the hub's backgrounds and
// banners.
engine::Task CoLoadBanner(engine::Ref<StoreUIControl> inHub, std::string inActivityID) {
  if (inActivityID.empty() || !ActivityStaticData::GetStaticData(inActivityID)) co_return;
  while (inHub && !inHub->gameObject()->activeInHierarchy()) co_yield engine::WaitForEndOfFrame{};
  // Looked up afresh by ID, because the wait above can last many frames and the row found before
  // it is not kept.
  const ActivityStaticData* activity = ActivityStaticData::GetStaticData(inActivityID);
  if (!inHub || !activity) co_return;
  // A copy, so that the name does not depend on the row while the load is suspended.
  const std::string bannerImg = activity->BannerImg;
  // Nothing with a destructor is captured in the awaited call: the compiler
  // destroys such temporaries of a suspended call twice.
  std::shared_ptr<engine::Texture2D> texture;
  // An activity without a banner name skips the load and leaves the texture null, which leads to
  // the fixed banner below.
  if (!bannerImg.empty()) {
    const std::string path = std::string(kActivityImageFolder) + bannerImg;
    co_yield FileSystem::Instance().CoLoadTexture2DAsync(
        path, [&texture](std::shared_ptr<engine::Texture2D> inTexture) { texture = std::move(inTexture); });
  }
  // The load may have outlived the hub, so the Ref is asked again before the hub's widgets are
  // touched.
  StoreUIControl* hub = inHub.get();
  if (!hub) co_return;
  if (texture && hub->DynamicBannerRawImage) hub->DynamicBannerRawImage->texture = texture;
  // No name or a failed load ends here: the fixed banner replaces the dynamic one. With a texture,
  // neither banner object is switched by this coroutine.
  if (!texture) {
    EngineHelper::SetActivity(hub->Banner.get(), true);
    EngineHelper::SetActivity(hub->DynamicBanner.get(), false);
  }
  EngineHelper::SetActivity(hub->Background.get(), true);
  EngineHelper::SetActivity(hub->DynamicBgBackground.get(), false);
}

}  // namespace

void StoreUIControl::ProcessActivityButton() {
  const std::string version = VersionInfo();
  const std::vector<std::string> types = ActivityStaticData::GetAutoStoreUITypeList(version);
  if (types.empty()) return;
  std::vector<const ActivityStaticData*> kept;
  for (const std::string& type : types) {
    // Kept per type, so the same currency may still give one tab in each of two types.
    std::vector<std::string> currencies;
    for (const ActivityStaticData* row : ActivityStaticData::GetStaticDatasByType(type, version)) {
      if (!row || !row->IsInTime()) continue;
      const NewStoreStaticData* shop = ShopOf(row);
      if (!shop || !CheckActivityShopList(shop->Type)) continue;
      if (TicketGone(shop)) continue;
      // The first activity of each exchange currency wins.
      if (std::find(currencies.begin(), currencies.end(), row->DKPItemID) != currencies.end()) continue;
      // Noted only once a row has passed the filters above, so an expired first row does not block
      // a later one. With rows A (expired) and B both priced in "ore", B gets the tab.
      currencies.push_back(row->DKPItemID);
      kept.push_back(row);
    }
  }
  CreateActivityButton(kept, StoreType::ActivityStore);
}

// A shop type has something to show if either source says so: a droppable-free table row with an
// item and an active version, or, failing that, one of the account's own product records of that
// type.
bool StoreUIControl::CheckActivityShopList(int32_t inStoreType) const {
  ::AccountManager* root = Root();
  const VersionControlManager* versions = root ? root->VersionControlManager.get() : nullptr;
  if (const auto* rows = NewStoreStaticData::GetStaticDataList(inStoreType))
    for (const NewStoreStaticData* row : *rows)
      if (row && !row->NeedDrop() && row->FirstItem() && versions && versions->IsVersionActive(row->VersionControlList()))
        return true;
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!account || !account->StoreProducts) return false;
  return std::any_of(account->StoreProducts->Products.begin(), account->StoreProducts->Products.end(),
                     [inStoreType](const NewStoreProduct& inRecord) {
                       return inRecord.ItemStaticData() && static_cast<int32_t>(inRecord.EType()) == inStoreType;
                     });
}

void StoreUIControl::CreateActivityButton(const std::vector<const ActivityStaticData*>& inRows, StoreType inType) {
  for (const ActivityStaticData* row : inRows) {
    if (!row || row->IsTimeOut()) continue;
    bool bound = false;
    // Collected first and removed after the loop, since erasing from DynamicStoreButtons while
    // iterating over it would invalidate the iteration.
    std::vector<StoreActivityButtonUI*> spent;
    for (const auto& tab : DynamicStoreButtons) {
      if (!tab) continue;
      const ActivityStaticData* tabRow = tab->ActivityStaticData();
      if (tabRow && tabRow->ID == row->ID) bound = true;
      if (TicketGone(ShopOf(tabRow))) spent.push_back(tab.get());
    }
    for (StoreActivityButtonUI* tab : spent) {
      std::erase_if(DynamicStoreButtons, [tab](const auto& held) { return !held || held.get() == tab; });
      engine::Runtime::Get().Destroy(tab->gameObject());
      IsDynamicStore = true;
      // The stored action could reopen the page of the tab just destroyed, so it is dropped with
      // it.
      DisPlayActivityPanelAction = nullptr;
    }
    // The row already has a tab, so calling this again with the same rows adds no duplicates. The
    // check comes after the removal above, which therefore runs for bound rows too.
    if (bound) continue;
    engine::GameObject* prefab = DefaultItemPrefab.get();
    if (!prefab) continue;
    engine::GameObject* copy = FileSystem::InstantiateObject(prefab);
    if (!copy) continue;
    copy->SetActive(true);
    // The copy goes under the template's own parent, beside it.
    copy->transform()->SetParent(prefab->transform()->parent(), false);
    StoreActivityButtonUI* tab = copy->GetComponent<StoreActivityButtonUI>();
    if (!tab) tab = copy->AddComponent<StoreActivityButtonUI>();
    tab->SetActivityStaticData(row);
    if (inType == StoreType::ActivityStore)
      tab->SetOnClick([self = engine::Ref<StoreUIControl>(this)](const ActivityStaticData* inActivity) {
        if (self) self->OnActivityStore(inActivity);
      });
    DynamicStoreButtons.emplace_back(tab);
  }
}

void StoreUIControl::OnActivityStore(const ActivityStaticData* inActivity) {
  const std::string id = inActivity ? inActivity->ID : std::string();
  // Stored so that the same page can be opened again later; it keeps the ID and finds the row anew
  // at that time.
  DisPlayActivityPanelAction = [self = engine::Ref<StoreUIControl>(this), id] {
    if (self) self->OnActivityStore(id.empty() ? nullptr : ActivityStaticData::GetStaticData(id));
  };
  const NewStoreStaticData* shop = ShopOf(inActivity);
  if (TicketGone(shop)) return;
  // The tab to mark is that of the activity named by the shop row, which need not be the one
  // passed in.
  const ActivityStaticData* target = shop ? ActivityStaticData::GetStaticData(shop->Activity) : nullptr;
  ResetToggle(target, true);
  if (GuildShopPanel* page = GuildStorePanel.get()) page->SetData(inActivity);
  DisPlayPanel(StoreType::ActivityStore, [self = engine::Ref<StoreUIControl>(this), id] {
    if (self)
      self->ProcessDynamic_BgAndBanner(id.empty() ? nullptr : ActivityStaticData::GetStaticData(id),
                                       StoreType::ActivityStore);
  });
}

void StoreUIControl::SetActivityStoreSelect(const ActivityStaticData* inActivity) {
  if (!inActivity) return;
  // Matched by type and group, not by ID: an activity that lost its place to another of the same
  // currency still opens if a tab of its type and group exists.
  const bool hasTab = std::any_of(DynamicStoreButtons.begin(), DynamicStoreButtons.end(), [inActivity](const auto& tab) {
    const ActivityStaticData* row = tab ? tab->ActivityStaticData() : nullptr;
    return row && row->Type == inActivity->Type && row->Group == inActivity->Group;
  });
  if (!hasTab) return;
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<StoreUIControl>(std::string(Name), [id = inActivity->ID](StoreUIControl* inHub) {
    if (!inHub) return;
    EngineHelper::SetActivity(inHub->OnSelect.get(), false);
    // Set before the refresh, and the tabs are rebuilt before the page opens, so that the marking
    // below finds the current tabs.
    inHub->IsDynamicStore = true;
    inHub->ProcessActivityButton();
    inHub->RefreshOnEnable();
    const ActivityStaticData* activity = ActivityStaticData::GetStaticData(id);
    inHub->OnActivityStore(activity);
    // Marks the tab again by the requested activity itself, replacing the choice OnActivityStore
    // made from the shop row, and also covering its early return for a spent ticket.
    inHub->ResetToggle(activity, true);
  });
}

// Marks the tabs by group, so tabs sharing the target's group light up together. The hub's own
// OnSelect mark is the opposite of inIsShopOff.
void StoreUIControl::ResetToggle(const ActivityStaticData* inTarget, bool inIsShopOff) {
  engine::GameObject* root = ToggleParent.get();
  if (!root) return;
  EngineHelper::SetActivity(OnSelect.get(), !inIsShopOff);
  const std::string_view group = GroupOf(inTarget);
  for (StoreActivityButtonUI* tab : root->GetComponentsInChildren<StoreActivityButtonUI>(false))
    EngineHelper::SetActivity(tab->OnSelect.get(), GroupOf(tab->ActivityStaticData()) == group);
}

void StoreUIControl::ProcessDynamic_BgAndBanner(const ActivityStaticData* inActivity, StoreType inType) {
  if (!IsDynamicStoreType(inType)) return;
  GameControl* game = GameControl::Existing();
  if (!game) return;
  // Started on the game object, not on the hub; an absent activity is passed as an empty ID, which
  // ends the coroutine at once.
  game->StartCoroutine(CoLoadBanner(engine::Ref<StoreUIControl>(this), inActivity ? inActivity->ID : std::string()));
}
