#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct AccountData;
struct NewStoreStaticData;

// The full-screen reveal after a summon or box purchase: an intro, one card
// per received item (heroes and pets with their large picture as well), then
// the grid of everything received with the duplicates turned into fragments.
//
// Every reveal is a panel of its own under the main canvas, made by
// ShowPanel (a copy of an existing one, else the template) and destroyed by
// OnClose. The animation runs as a task of the panel on the game clock.
// Main thread only.
class OpenBoxUIControl : public UIPanel<OpenBoxUIControl> {
 public:
  static constexpr std::string_view kTypeName = "OpenBoxUIControl";
  static constexpr std::string_view Name = "UI/Store/OpenBoxUIControl";

  // The rating prompt follows every reveal close once the server asked for
  // it; nothing clears it for the rest of the run.
  static inline bool ShowComment = false;

  // The purchase used a free use or a ticket (no buy-again then).
  bool IsFree = true;
  std::string StoreID;
  // The summon window opened it, so closing goes back there.
  bool IsCallByStoreUI = true;
  std::string OldBGM;
  // The reveal's music; empty keeps what plays.
  std::string BGM;

  engine::Ref<engine::GameObject> ResultPanel;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Transform> ItemParent;
  engine::Ref<ItemIconControl> ItemPrefab;
  engine::Ref<engine::GameObject> OkButton;
  engine::Ref<engine::GameObject> BuyAgainButton;
  engine::Ref<engine::GameObject> SkipButton;

  // Grid cells in use, in grid order, and hidden ones kept for reuse.
  std::vector<engine::Ref<ItemIconControl>> ItemList;
  std::vector<engine::Ref<ItemIconControl>> CacheList;

  std::function<void()> CloseCallback;

  // A tap on the panel, and the skip button (or the back key's first press).
  bool ClickNext = false;
  bool ClickSkip = false;

  engine::Ref<engine::GameObject> UI_StoreShow;
  float UI_StoreShowTime = 9.0f;
  engine::Ref<engine::GameObject> UI_StoreShow_End;
  engine::Ref<engine::GameObject> UI_StoreShow_GetFairy;
  float FairyDelayShow = 4.5f;
  engine::Ref<engine::GameObject> UI_StoreShow_Get;
  engine::Ref<engine::GameObject> UI_StoreShow_GetPurple;
  float GetItemShowTime = 5.0f;
  float GetFairyItemShowTime = 1.5f;
  engine::Ref<engine::GameObject> FX_Fairy_Show;
  float ShowPetImageTime = 5.0f;

  // What the last opening was given (the received items in the card order
  // once the reveal sorted them).
  std::string Title;
  bool IsFreeExchange = false;
  std::vector<ItemData> Items;
  std::vector<ItemData> RoleItems;

  // The objects the reveal made and shows now; none outside their step.
  engine::Ref<engine::GameObject> Intro;
  engine::Ref<engine::GameObject> IntroEnd;
  engine::Ref<engine::GameObject> Card;
  engine::Ref<engine::GameObject> Picture;

  OpenBoxUIControl() = default;
  // A copy is a fresh reveal: the template's settings and objects, nothing
  // of the reveal it was copied from.
  OpenBoxUIControl(const OpenBoxUIControl& other);

  // Opens a new reveal of what a purchase received; an empty list only runs
  // the close callback.
  static void ShowPanel(std::string inTitle, bool inIsFree, bool inIsFreeExchange, std::string inStoreID,
                        std::vector<ItemData> inItems, std::vector<ItemData> inRoleItems, bool inIsCallByStore,
                        std::function<void()> inOnClose);
  // An active reveal under the main canvas.
  static bool IsShow();
  // The back key: the first press skips to the results, the next closes.
  static void HidePanel();
  // The active reveal under the main canvas, or null.
  static OpenBoxUIControl* Active();

  void Show(std::string inTitle, std::vector<ItemData> inItems, std::vector<ItemData> inRoleItems,
            std::function<void()> inOnClose);

  // HidePanel's step on this reveal.
  void ClosePanel();

  void OnSkip() { ClickSkip = true; }
  void OnPanelClick() { ClickNext = true; }
  void OnClose();
  void OnBuyAgain();
  void OnShowItemInfo(ItemIconControl* inIcon);

  const NewStoreStaticData* StaticData() const;
  static ::AccountData* AccountData();

  // Builds the result grid of the received items; exchange currencies first.
  void CreateItem(const std::vector<ItemData>& inItems);
  // The first grid cell of each duplicate turns into its fragments.
  void ProcessChangeFragment(const std::vector<ItemData>& inRoleItems);

 private:
  engine::Task CoShow();
  engine::Task PlayGetItemAnimation();
  // A copy of the template under the panel, first or last, active.
  engine::GameObject* Make(engine::GameObject* inTemplate, bool inFirst);
  bool Waited(DateTime inEnd) const;
};
BOOST_DESCRIBE_STRUCT(OpenBoxUIControl, (UIPanel<OpenBoxUIControl>),
                      (IsFree, IsCallByStoreUI, BGM, ResultPanel, TitleText, ItemParent, ItemPrefab, OkButton,
                       BuyAgainButton, SkipButton, UI_StoreShow, UI_StoreShowTime, UI_StoreShow_End,
                       UI_StoreShow_GetFairy, FairyDelayShow, UI_StoreShow_Get, UI_StoreShow_GetPurple,
                       GetItemShowTime, GetFairyItemShowTime, FX_Fairy_Show, ShowPetImageTime))
