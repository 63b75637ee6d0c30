#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "store/screens/ShopUIControl.h"
#include "store/screens/StoreActivityButtonUI.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ActivityStaticData;

// The store hub: a bar of tabs over one page at a time (the summon page, the
// energy page, the shop page, an activity's exchange shop), the backgrounds
// and banners of the default and the activity pages, the manual refresh of
// the diamond shop, the buy entry other screens buy a box through, and the
// reward-event buttons.
//
// Two modes: fixed (the template's own tabs, opening on the summon page) and
// dynamic (the activity tabs, opening on the shop page). A fresh hub is in
// fixed mode; every opener sets dynamic mode, and nothing sets it back. Each
// mode re-opens the page it showed last.
//
// One per scene, cached by the panel registry; its tabs and remembered pages
// survive hiding. An activity row passed in is a row of the activity table;
// null stands for the empty row. Main thread only.
class StoreUIControl : public UIPanel<StoreUIControl> {
 public:
  static constexpr std::string_view kTypeName = "StoreUIControl";
  static constexpr std::string_view Name = "UI/Store/StoreUIControl";

  // The pages; the numbers are fixed.
  enum class StoreType : int32_t {
    Node = 0,
    BuyBox = 1,
    BuyEnergy = 2,
    BuyMoney = 3,
    ShopPanel = 5,
    CustomStore = 6,
    ActivityStore = 7,
  };

  // The template's objects; the hub reads them and never creates them.
  engine::Ref<engine::GameObject> BuyBox;
  engine::Ref<engine::GameObject> BuyEnergy;
  engine::Ref<ShopUIControl> ShopPanel;
  engine::Ref<GuildShopPanel> GuildStorePanel;
  // The custom-store page: a copy of the custom store window, which fills
  // itself each time the page shows it.
  engine::Ref<engine::GameObject> CustomStorePage;
  // The activity tab template, a hidden child of the tab bar.
  engine::Ref<engine::GameObject> DefaultItemPrefab;
  // Where the activity tabs' highlights are looked for.
  engine::Ref<engine::GameObject> ToggleParent;
  // The shop tab's highlight.
  engine::Ref<engine::GameObject> OnSelect;
  engine::Ref<engine::GameObject> Background;
  engine::Ref<engine::GameObject> Banner;
  engine::Ref<engine::GameObject> DynamicBgBackground;
  engine::Ref<engine::GameObject> DynamicBanner;
  engine::Ref<engine::RawImage> DynamicBannerRawImage;
  engine::Ref<engine::GameObject> Remind_Box;
  engine::Ref<engine::GameObject> Remind_Energy;
  engine::Ref<engine::GameObject> FirstAddGold;
  engine::Ref<engine::GameObject> AccumulateAddGold_A;
  engine::Ref<engine::GameObject> AccumulateAddGold_B;
  engine::Ref<engine::GameObject> AccumulateAddGold_C;
  engine::Ref<engine::GameObject> AccumulateAddGold_Step;
  engine::Ref<engine::GameObject> CostGoldReward;
  engine::Ref<engine::GameObject> GrowthPlan;
  engine::Ref<engine::GameObject> LuckyCat;
  engine::Ref<engine::GameObject> LittleMaryButton;
  engine::Ref<engine::GameObject> Remind_LittleMary;
  engine::Ref<engine::GameObject> ExchangeCardObject;
  engine::Ref<engine::GameObject> Remind_ExchangeCard;
  // The tab bar's scroll position, 0 to 1, and its two hint arrows.
  engine::Ref<engine::Slider> Scrollbar;
  engine::Ref<engine::GameObject> UpArrow;
  engine::Ref<engine::GameObject> DownArrow;
  engine::Ref<engine::GameObject> ResetMoneyShopButton;
  engine::Ref<engine::Text> ResetMoneyShopCostText;

  bool IsDynamicStore = false;
  // The template's own tabs, collected once.
  std::vector<engine::Ref<engine::GameObject>> StoreButtons;
  std::vector<engine::Ref<StoreActivityButtonUI>> DynamicStoreButtons;
  // Re-open the page last opened in fixed and in dynamic mode.
  std::function<void()> DisPlayStorePanelAction;
  std::function<void()> DisPlayActivityPanelAction;
  // The page DisPlayPanel showed last.
  StoreType NowStoreType = StoreType::Node;

  StoreUIControl() = default;
  // A copy is a fresh hub: the template's objects, none of the tabs, pages
  // or mode of the hub it was copied from.
  StoreUIControl(const StoreUIControl& other);

  // The showing steps: the tool bar's title, no page, the mode's tabs and
  // its remembered page, the dots. Openers run them again after setting the
  // mode.
  void RefreshOnEnable();

  void OnShop();
  void OnBuyBox();
  void OnBuyEnergy();
  void OnBuyMoney();
  // Only while the custom gift store is switched on.
  void OnCustomStore();
  // Shows one page and its background, then runs the follow-up.
  void DisPlayPanel(StoreType inType, const std::function<void()>& inFollowUp = {});
  // The mode's tabs, then the mode's remembered page (or its default).
  void DisPlayButton();
  void RefreshRemind();

  // Buys a store row for another screen and shows the reveal at the end of
  // the frame. inCallback runs when the row is unknown, when the price
  // cannot be paid, and after a purchase; a refused buy condition or a
  // failed request leave it unrun. inIsCallByStore: the reveal goes back to
  // the summon window when it closes.
  void OnBuyBoxItem(std::string_view inStoreID, bool inIsCallByStore, std::function<void()> inCallback);

  // The diamond shop's manual refresh.
  void OnResetMoneyShop();
  void OnDropTip();
  void OnDropSkillTip();
  void UpdateArrow();

  // The reward-event buttons; each does nothing while its feature is off.
  void OnFirstAddGold();
  void OnAccumulateAddGold_A();
  void OnAccumulateAddGold_B();
  void OnAccumulateAddGold_C();
  void OnAccumulateAddGold_Step();
  void OnCostGoldReward();
  void OnGrowthPlan();
  void OnLittleMary();
  void OnExchangeCardButton();
  void OnLucyCat() {}

  // The activity tabs (StoreUIControl_Activity.cpp).
  //
  // Rebuilds the tabs from the activity and store tables: one per exchange
  // currency of each store-marked activity type in time today whose shop
  // has something to show (a choice-ticket shop only while its ticket is
  // held).
  void ProcessActivityButton();
  // A shop of the kind offers something: a row sold as it is, with its
  // features on, or a purchase record of the kind with an item.
  bool CheckActivityShopList(int32_t inStoreType) const;
  // Adds the missing tabs and removes the tabs of choice-ticket shops whose
  // ticket is gone (which forgets the remembered dynamic page).
  void CreateActivityButton(const std::vector<const ::ActivityStaticData*>& inRows, StoreType inType);
  // The exchange shop of that activity; nothing for a choice-ticket shop
  // whose ticket is not held.
  void OnActivityStore(const ::ActivityStaticData* inActivity);
  // Selects the tab of the activity's type and group from outside; nothing
  // when no tab has them.
  void SetActivityStoreSelect(const ::ActivityStaticData* inActivity);
  // The shop highlight shows unless inIsShopOff; each shown tab's highlight
  // shows when its group is the target's.
  void ResetToggle(const ::ActivityStaticData* inTarget, bool inIsShopOff);
  // For the activity page: loads the activity's banner on the application
  // object once the hub is shown.
  void ProcessDynamic_BgAndBanner(const ::ActivityStaticData* inActivity, StoreType inType);
  static bool IsDynamicStoreType(StoreType inType) { return inType == StoreType::ActivityStore; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // What re-opens the page: the opener itself, on this hub while it lives.
  std::function<void()> Again(void (StoreUIControl::*inOpen)());
  // The refresh button of the diamond shop and the cost of its next use.
  void SetResetMoneyShopButton();
};
BOOST_DESCRIBE_STRUCT(StoreUIControl, (UIPanel<StoreUIControl>),
                      (BuyBox, BuyEnergy, ShopPanel, GuildStorePanel, DefaultItemPrefab, ToggleParent, OnSelect,
                       Background, Banner, DynamicBgBackground, DynamicBanner, DynamicBannerRawImage, Remind_Box,
                       Remind_Energy, FirstAddGold, AccumulateAddGold_A, AccumulateAddGold_B, AccumulateAddGold_C,
                       AccumulateAddGold_Step, CostGoldReward, GrowthPlan, LuckyCat, LittleMaryButton,
                       Remind_LittleMary, ExchangeCardObject, Remind_ExchangeCard, Scrollbar, UpArrow, DownArrow,
                       ResetMoneyShopButton, ResetMoneyShopCostText, CustomStorePage))
