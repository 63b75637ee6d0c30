/*
 * Drives the energy popup, the shop page and the rating prompt through a running store fixture.
 * The popups are opened by their own entry points and awaited frame by frame, while the shop page
 * is built by hand from the real product template. Checks read the resulting texts, row ids,
 * object states and log lines.
 */
#include "app/AppServices.h"
#include "app/MiscSetting.h"
#include "foundation/resources/FileSystem.h"
#include "store/screens/BuyEnergyPopupUIControl.h"
#include "store/screens/CommentUIControl.h"
#include "store/screens/ShopUIControl.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class StorePopupsTest : public store_testing::StoreTest {
 protected:
  // Runs the opener, then steps the runtime until the component turns up under the top canvas. A
  // timeout records a failure and returns null, so callers assert on the result before using it.
  template <typename T>
  T* Shown(std::function<void()> inOpen) {
    inOpen();
    T* found = nullptr;
    EXPECT_TRUE(rt().RunUntil(
        [&] {
          found = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<T>(false);
          return found != nullptr;
        },
        120, lobby_testing::kFrame));
    return found;
  }

  // A shop page as the hub holds it: a hidden row template beside the rows.
  ShopUIControl* Page(std::vector<std::string> inIgnore) {
    engine::GameObject* page = Child(mainCanvas->gameObject(), "ShopPanel", false);
    engine::GameObject* rows = Child(page, "Rows");
    engine::GameObject* made = nullptr;
    // The callback writes to a local by reference, so the wait below has to finish before that
    // local is used.
    FileSystem::Instance().LoadGameObjectAsync("UI/Store/New/StoreProductItem", [&](engine::GameObject* inTemplate) {
      made = FileSystem::InstantiateObject(inTemplate);
    });
    EXPECT_TRUE(rt().RunUntil([&] { return made != nullptr; }, 30, lobby_testing::kFrame));
    made->SetActive(false);
    // ShopUIControl puts new rows under the template's parent, so this makes Rows their parent as
    // well.
    made->transform()->SetParent(rows->transform(), false);
    ShopUIControl* shop = page->AddComponent<ShopUIControl>();
    shop->ShopItemPrefab = made->GetComponent<StoreProductItemControl>();
    shop->IgnoreIdList = std::move(inIgnore);
    return shop;
  }
  static std::vector<std::string> Listed(ShopUIControl* inShop) {
    std::vector<std::string> ids;
    // A product row sets its StoreID late in binding, so a listed id also shows that the binding
    // got that far.
    for (const auto& row : inShop->ItemList) ids.push_back(row->StoreID);
    return ids;
  }
};

TEST_F(StorePopupsTest, AtFullEnergyBothCountdownsShowDashesAndBelowItTheyCount) {
  auto* popup = Shown<BuyEnergyPopupUIControl>([] { BuyEnergyPopupUIControl::ShowPanel(); });
  // On a failed opening the captured log is added to the test output to show why.
  if (!popup)
    for (const auto& line : log->Lines()) ADD_FAILURE() << line.text;
  ASSERT_NE(popup, nullptr);
  info().Energy = 10000;
  Frames(1);
  EXPECT_EQ(popup->NextTimeText->text, "UI_Energy_NextAddTime --:--:--");
  EXPECT_EQ(popup->FullTimeText->text, "UI_Energy_FullAddTime --:--:--");
  info().Energy = 0;
  Frames(1);
  // With a maximum of 0, an energy of 0 would still count as full, so the countdown is checked
  // only for a positive maximum.
  if (info().MaxEnergy() > 0) {
    EXPECT_EQ(popup->NextTimeText->text.find("UI_Energy_NextAddTime "), 0u);
    EXPECT_EQ(popup->NextTimeText->text.find("--:--:--"), std::string::npos);
  }
}

TEST_F(StorePopupsTest, TheShopPageListsItsKindLeavesOutIgnoredAndSwitchedOffRowsAndReusesRows) {
  // A and B should be listed. Hidden is on the ignore list, Off needs switch 77, and Other is of
  // kind 8 while the page keeps its default kind 3.
  ASSERT_TRUE(NewStoreStaticData::InitStaticData("ID,Type,ItemIDs,Count,PriceItemID,Price,VersionControls\n"
                                                 "A,3,ore,1,50,10,\n"
                                                 "Hidden,3,ore,1,50,10,\n"
                                                 "Off,3,ore,1,50,10,77\n"
                                                 "B,3,ore,2,50,20,\n"
                                                 "Other,8,ore,1,1,10,\n",
                                                 true));
  ShopUIControl* shop = Page({"Hidden"});
  shop->Show();
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_THAT(Listed(shop), ElementsAre("A", "B"));
  // Three children at this point: the template and the rows for A and B.
  const int made = shop->ItemList[0]->transform()->parent()->childCount();
  shop->Hide();
  // Activating the page fills it through OnEnable, without a direct call to Show.
  shop->gameObject()->SetActive(true);
  EXPECT_THAT(Listed(shop), ElementsAre("A", "B"));
  EXPECT_EQ(shop->ItemList[0]->transform()->parent()->childCount(), made) << "the rows are reused";
  EXPECT_FALSE(shop->ShopItemPrefab->gameObject()->activeSelf());

  // With the switch on, Off takes its place between A and B in table order; two rows come from the
  // cache and one is new.
  Switches({77});
  shop->Show();
  EXPECT_THAT(Listed(shop), ElementsAre("A", "Off", "B"));
}

TEST_F(StorePopupsTest, TheRatingPromptOpensTheStoreLinkOnlyWhenItIsAWebOrStoreAddress) {
  std::vector<std::string> opened;
  // Records the addresses instead of opening them.
  AppServices::Current().Device.OpenURL = [&](const std::string& url) { opened.push_back(url); };
  const std::string shipped = MiscSetting::Instance().StoreURL;
  for (const std::string& url : {shipped, std::string("market://details?id=x"), std::string("javascript:alert(1)")}) {
    MiscSetting::Instance().StoreURL = url;
    CommentUIControl* prompt = Shown<CommentUIControl>([] { CommentUIControl::GetPanel([](CommentUIControl* p) {
      if (p) p->gameObject()->SetActive(true);
    }); });
    ASSERT_NE(prompt, nullptr);
    prompt->OnOK();
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    Frames(1);
  }
  // The setting lives in a shared instance, so the shipped value is put back for later tests.
  MiscSetting::Instance().StoreURL = shipped;
  EXPECT_THAT(opened, ElementsAre(shipped, "market://details?id=x"));
  EXPECT_EQ(log->Count("neither a web nor a store link"), 1);
}

}  // namespace
