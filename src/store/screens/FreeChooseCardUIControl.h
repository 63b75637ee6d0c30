#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemIconControl;

// The hero type a free-choice card is for (0: any hero; 3 to 6 as an item's
// EQUIP_ROLE writes them) and the card colours.
enum class FreeChooseCardType : int32_t { Character_ALL = 0, Character_A = 3, Character_H = 4, Character_L = 5, Character_M = 6 };
enum class FreeChooseCardColor : int32_t { None = 0, Purple = 3, Gold = 4 };

// One type button of the free-choice card window: the name of the type and
// how many of its cards are held.
class FreeChooseCardButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FreeChooseCardButton";

  engine::Ref<engine::GameObject> SelectObject;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Count;
  FreeChooseCardType ChooseType = FreeChooseCardType::Character_ALL;
  // Copies of the held card stacks of the type.
  std::vector<ItemData> CharacterCards;
  std::function<void(FreeChooseCardButton&)> onSelect;

  void SetData(FreeChooseCardType inType);
  void OnSelect();
};
BOOST_DESCRIBE_STRUCT(FreeChooseCardButton, (engine::Behaviour), (SelectObject, Name, Count))

// The free-choice card window of the store hub: the held cards, and every
// equipment, pet and skill item of the card's colour it can become. A
// candidate cell's exchange button spends one card on that candidate.
// Rebuilt from the inventory each time it is opened and after each exchange.
// Main thread only.
class FreeChooseCardUIControl : public UIPanel<FreeChooseCardUIControl> {
 public:
  static constexpr std::string_view kTypeName = "FreeChooseCardUIControl";
  static constexpr std::string_view Name = "UI/Store/FreeChooseCardUIControl";
  // The item ids of the purple and the gold card.
  static constexpr std::string_view Card_Color_3 = "120";
  static constexpr std::string_view Card_Color_4 = "125";
  // The button under a candidate cell that exchanges a card for it.
  static constexpr std::string_view ExchangeButtonName = "ExchangeButton";

  engine::Ref<engine::GameObject> ItemPrefab;
  engine::Ref<engine::Transform> ItemParent;
  engine::Ref<engine::RecyclingScrollList> ButtonsLoopScrollRect;
  engine::Ref<engine::GameObject> ColorSelectObject;
  engine::Ref<engine::GameObject> ColorSelect_Gold;
  engine::Ref<engine::GameObject> ColorSelect_Purple;
  engine::Ref<engine::Image> CardImage;
  engine::Ref<engine::Text> DKPItemNameText;

  // Unowned items of the candidate rows, in display order.
  std::vector<ItemData> ShowItemList;
  // Grid cells in use and kept for reuse; each carries an item icon and an
  // ExchangeButton.
  std::vector<engine::Ref<engine::GameObject>> ItemList;
  std::vector<engine::Ref<engine::GameObject>> CacheList;
  FreeChooseCardType NowType = FreeChooseCardType::Character_ALL;
  FreeChooseCardColor NowColor = FreeChooseCardColor::None;
  // A copy of the held card stack in use.
  std::optional<ItemData> NowDKPItem;
  std::vector<FreeChooseCardType> FreeChooseCardTypes;

  void SetData();
  void DisplayScene(engine::Transform* inCell, int inIndex);
  void Show(FreeChooseCardType inType, FreeChooseCardColor inColor);
  void OnChooseCardButtons(FreeChooseCardButton& inButton);
  void OnClickGold();
  void OnClickPurple();
  void OnExchangeCardUse(const std::string& inItemID);
  void OnShowItemInfo(::ItemIconControl* inCell);
  static FreeChooseCardColor GetCardColor(std::string_view inItemID);

  // The held free-choice cards for a type: those without a hero type for
  // Character_ALL, else those of that hero type; inventory order.
  static std::vector<ItemData> HeldCards(FreeChooseCardType inType);

  static void RegisterTypes();

 protected:
  void OnDisable() override;

 private:
  void RefreshNowCard();
  bool m_IsBound = false;
};
BOOST_DESCRIBE_STRUCT(FreeChooseCardUIControl, (UIPanel<FreeChooseCardUIControl>),
                      (ItemPrefab, ItemParent, ButtonsLoopScrollRect, ColorSelectObject, ColorSelect_Gold,
                       ColorSelect_Purple, CardImage, DKPItemNameText))
