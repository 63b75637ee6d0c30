/*
 * Fills the free-choice card window from the account's inventory and exchanges a held card for a
 * chosen item. SetData scans the held cards, picks the first type and colour, and calls Show,
 * which rebuilds the card header and the candidate grid. Clicks on a type or colour go through
 * Show again with the new choice. A successful exchange runs SetData once more, which hides the
 * window when no card without a hero type is left. Whoever opens the window has to call SetData.
 */
#include "store/screens/FreeChooseCardUIControl.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>

namespace {

// Null until both GameControl and its AccountManager exist; callers here treat that as an empty
// inventory.
const ::AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountData() : nullptr;
}

std::string TypeNumber(FreeChooseCardType inType) { return std::to_string(static_cast<int32_t>(inType)); }

// Character_ALL means a card with no hero type, not every card: a row with EQUIP_ROLE "3" matches
// Character_A and fails for Character_ALL.
bool IsOfType(const ItemStaticData& inRow, FreeChooseCardType inType) {
  const std::string role = inRow.EQUIP_ROLE.value_or("");
  return inType == FreeChooseCardType::Character_ALL ? role.empty() : role == TypeNumber(inType);
}

}  // namespace

// Returns copies, one per stack and not one per card: a single stack of 2 gives one element. The
// counts go stale once the inventory changes.
std::vector<ItemData> FreeChooseCardUIControl::HeldCards(FreeChooseCardType inType) {
  std::vector<ItemData> out;
  const ::AccountData* account = Account();
  if (!account) return out;
  for (const ItemData& item : account->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsFreeChooseCard() && IsOfType(*row, inType)) out.push_back(item);
  }
  return out;
}

void FreeChooseCardButton::SetData(FreeChooseCardType inType) {
  ChooseType = inType;
  CharacterCards = FreeChooseCardUIControl::HeldCards(inType);
  if (Name) {
    if (inType == FreeChooseCardType::Character_ALL)
      Name->text = TextSource::Get("UI_FreeChooseCard_CharacterALL");
    else if (inType == FreeChooseCardType::Character_A)
      Name->text = TextSource::Get("UI_FreeChooseCard_CharacterA");
  }
  // Adds up the cards in the stacks, so two stacks of 1 show "2".
  int64_t count = 0;
  for (const ItemData& card : CharacterCards) count += card.Count;
  if (Count) Count->text = std::to_string(count);
}

// The callback runs first because OnChooseCardButtons clears the highlight of every shown button,
// this one included; lighting it earlier would be undone.
void FreeChooseCardButton::OnSelect() {
  if (onSelect) onSelect(*this);
  EngineHelper::SetActivity(SelectObject.get(), true);
}

// Any id other than "120" counts as gold; the id is not checked to be a card.
FreeChooseCardColor FreeChooseCardUIControl::GetCardColor(std::string_view inItemID) {
  return inItemID == Card_Color_3 ? FreeChooseCardColor::Purple : FreeChooseCardColor::Gold;
}

void FreeChooseCardUIControl::SetData() {
  if (ButtonsLoopScrollRect) {
    for (engine::Transform* cell : ButtonsLoopScrollRect->ShownCells())
      if (auto* button = cell->gameObject()->GetComponent<FreeChooseCardButton>())
        EngineHelper::SetActivity(button->SelectObject.get(), false);
    // Bound once per window. The handler reads FreeChooseCardTypes at each fill, so later SetData
    // calls need no new binding.
    if (!m_IsBound) {
      m_IsBound = true;
      engine::Ref<FreeChooseCardUIControl> self = this;
      ButtonsLoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
        if (self) self->DisplayScene(inCell, inIndex);
      };
    }
  }
  FreeChooseCardTypes.clear();
  // None means no card seen yet, so the first held card sets the colour: with "125" before "120"
  // the window opens on gold.
  NowColor = FreeChooseCardColor::None;
  if (const ::AccountData* account = Account()) {
    for (const ItemData& item : account->Items) {
      const ItemStaticData* row = item.ItemStaticData();
      if (!row || !row->IsFreeChooseCard()) continue;
      if (!row->EQUIP_ROLE.value_or("").empty()) {
        // A card of one hero type offers no button of its own.
      } else if (std::find(FreeChooseCardTypes.begin(), FreeChooseCardTypes.end(), FreeChooseCardType::Character_ALL) ==
                 FreeChooseCardTypes.end()) {
        // Added at most once, however many stacks are held.
        FreeChooseCardTypes.push_back(FreeChooseCardType::Character_ALL);
      }
      if (NowColor == FreeChooseCardColor::None) NowColor = GetCardColor(item.StaticID());
    }
  }
  // Holding only cards of one hero type also ends here, since they add no type.
  if (FreeChooseCardTypes.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  // NowType has to be set before RefillCells, because DisplayScene compares each cell's type with
  // it to light the button.
  NowType = FreeChooseCardTypes.front();
  Show(NowType, NowColor);
  if (ButtonsLoopScrollRect) {
    ButtonsLoopScrollRect->totalCount = static_cast<int>(FreeChooseCardTypes.size());
    ButtonsLoopScrollRect->RefillCells();
  }
}

void FreeChooseCardUIControl::DisplayScene(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(FreeChooseCardTypes.size())) return;
  auto* button = inCell->gameObject()->GetComponent<FreeChooseCardButton>();
  if (!button) return;
  const FreeChooseCardType type = FreeChooseCardTypes[static_cast<size_t>(inIndex)];
  button->SetData(type);
  EngineHelper::SetActivity(button->SelectObject.get(), type == NowType);
  engine::Ref<FreeChooseCardUIControl> self = this;
  // Assigned anew at each fill, so a recycled cell keeps a single callback.
  button->onSelect = [self](FreeChooseCardButton& inButton) {
    if (self) self->OnChooseCardButtons(inButton);
  };
}

void FreeChooseCardUIControl::OnChooseCardButtons(FreeChooseCardButton& inButton) {
  if (ButtonsLoopScrollRect)
    for (engine::Transform* cell : ButtonsLoopScrollRect->ShownCells())
      if (auto* button = cell->gameObject()->GetComponent<FreeChooseCardButton>())
        EngineHelper::SetActivity(button->SelectObject.get(), false);
  NowType = inButton.ChooseType;
  // With several stacks the current colour stays and the colour switch is offered; with a single
  // stack the colour follows that card.
  if (inButton.CharacterCards.size() > 1) {
    EngineHelper::SetActivity(ColorSelectObject.get(), true);
  } else if (inButton.CharacterCards.size() == 1) {
    EngineHelper::SetActivity(ColorSelectObject.get(), false);
    NowColor = GetCardColor(inButton.CharacterCards.front().StaticID());
  }
  Show(NowType, NowColor);
}

// The candidates of a colour can be viewed without holding its card; OnExchangeCardUse then sends
// nothing.
void FreeChooseCardUIControl::OnClickGold() { Show(NowType, FreeChooseCardColor::Gold); }

void FreeChooseCardUIControl::OnClickPurple() { Show(NowType, FreeChooseCardColor::Purple); }

void FreeChooseCardUIControl::RefreshNowCard() {
  if (NowType != FreeChooseCardType::Character_ALL || NowColor == FreeChooseCardColor::None) return;
  GameControl* game = GameControl::Existing();
  ::ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const std::string_view id = NowColor == FreeChooseCardColor::Gold ? Card_Color_4 : Card_Color_3;
  const ItemData* held = items ? items->GetItemByID(std::string(id)) : nullptr;
  // Emptied before the copy, so a colour that is not held leaves no card from the former colour to
  // spend.
  NowDKPItem.reset();
  if (held) NowDKPItem = *held;
}

// Redraws the window for one type and colour. Both are stored first because RefreshNowCard reads
// them.
void FreeChooseCardUIControl::Show(FreeChooseCardType inType, FreeChooseCardColor inColor) {
  NowType = inType;
  NowColor = inColor;
  // Counts stacks: "120" and "125" held together show the switch, two cards in one "120" stack do
  // not.
  EngineHelper::SetActivity(ColorSelectObject.get(), HeldCards(inType).size() > 1);
  EngineHelper::SetActivity(ColorSelect_Gold.get(), NowColor == FreeChooseCardColor::Gold);
  EngineHelper::SetActivity(ColorSelect_Purple.get(), NowColor == FreeChooseCardColor::Purple);

  RefreshNowCard();
  if (NowDKPItem) {
    const ItemStaticData* row = NowDKPItem->ItemStaticData();
    if (DKPItemNameText) DKPItemNameText->text = (row ? row->ItemName() : std::string()) + "x" + std::to_string(NowDKPItem->Count);
    if (CardImage) ItemIconControl::GetItemIcon(row, CardImage.get());
  }

  // The empty role does not narrow the candidates to one hero type.
  const std::string role = inType == FreeChooseCardType::Character_ALL ? std::string() : TypeNumber(inType);
  GameControl* game = GameControl::Existing();
  const ::VersionControlManager* switches = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  ShowItemList.clear();
  // The colour's enum value is the number in the items' Color column, so purple asks for 3 and
  // gold for 4.
  for (const ItemStaticData* row : ItemStaticData::GetEquipItem_RoleType_Color(role, static_cast<int32_t>(NowColor))) {
    // Without the switch manager no candidate is listed at all.
    if (!switches || !switches->IsVersionActive(row->VersionControl)) continue;
    ShowItemList.emplace_back(row);
  }
  // Higher colours come first, then ids compared as text: "1001" precedes "901" because '1' sorts
  // before '9'.
  std::stable_sort(ShowItemList.begin(), ShowItemList.end(), [](const ItemData& a, const ItemData& b) {
    const int32_t ca = a.ItemStaticData() ? a.ItemStaticData()->Color : 0;
    const int32_t cb = b.ItemStaticData() ? b.ItemStaticData()->Color : 0;
    if (ca != cb) return ca > cb;
    return a.StaticID() < b.StaticID();
  });

  // Every cell goes back to the cache before any is taken out, so new ones are made only for a
  // longer list. Going from 3 candidates to 2 and then 4 creates one more cell, 4 in total.
  for (engine::Ref<engine::GameObject>& cell : ItemList) {
    if (!cell) continue;
    cell->SetActive(false);
    CacheList.push_back(cell);
  }
  ItemList.clear();
  engine::Ref<FreeChooseCardUIControl> self = this;
  for (const ItemData& candidate : ShowItemList) {
    engine::GameObject* cell = nullptr;
    // Skips cached cells whose object no longer exists.
    while (!cell && !CacheList.empty()) {
      cell = CacheList.back().get();
      CacheList.pop_back();
    }
    if (!cell) {
      if (!ItemPrefab || !ItemParent) break;
      cell = engine::Instantiate(*ItemPrefab, ItemParent.get(), false);
      ItemIconControl* icon = cell ? cell->GetComponentInChildren<ItemIconControl>(true) : nullptr;
      if (!icon) {
        engine::Log::Warningf("[FreeChooseCardUIControl] the candidate cell has no item icon");
        break;
      }
      if (auto* exchange = EngineHelper::GetChildByName<engine::Button>(cell, ExchangeButtonName)) {
        engine::Ref<ItemIconControl> ref = icon;
        // Added only when the cell is created, since a listener added at each reuse would send
        // several exchanges per click. It reads the icon's item at click time, so a reused cell
        // exchanges for what it shows now.
        exchange->onClick.AddListener([self, ref] {
          if (self && ref && ref->ItemData()) self->OnExchangeCardUse(ref->ItemData()->StaticID());
        });
      }
    }
    // Used unchecked because a cell reaches ItemList, and later the cache, only after the icon
    // check above.
    ItemIconControl* icon = cell->GetComponentInChildren<ItemIconControl>(true);
    cell->set_name(candidate.StaticID());
    cell->SetActive(true);
    icon->SetItemData(candidate);
    icon->SetOnClick([self](ItemIconControl* inCell) {
      if (self) self->OnShowItemInfo(inCell);
    });
    // Cells leave the cache from the back, in reverse order; moving each to the end makes the grid
    // follow ShowItemList.
    cell->transform()->SetAsLastSibling();
    ItemList.emplace_back(cell);
  }
  AssetBundleControl::ResetFont(gameObject());
}

void FreeChooseCardUIControl::OnExchangeCardUse(const std::string& inItemID) {
  // Looks the stack up again so the request carries the card as held now, not as it was at the
  // last redraw.
  RefreshNowCard();
  if (!NowDKPItem) return;
  GameControl* game = GameControl::Existing();
  ::ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  if (!items) return;
  engine::Ref<FreeChooseCardUIControl> self = this;
  // A null list leaves the window as it is; an empty one refreshes it without a reward panel. The
  // reward is shown even if the window is gone by then.
  items->ExchangeCardUse(*NowDKPItem, inItemID, [self](const std::vector<ItemData>* inItems) {
    if (!inItems) return;
    if (!inItems->empty()) ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_MsgBox_GetItem"), *inItems, {}, true);
    if (self) self->SetData();
  });
}

void FreeChooseCardUIControl::OnShowItemInfo(ItemIconControl* inCell) {
  if (!inCell || !inCell->ItemData()) return;
  ItemInfo_FullScreen::ShowItemInfo(inCell->ItemData(), [] {});
}

// Also runs when SetData hides the window after the last card is spent, so the lobby's reminder
// follows the inventory.
void FreeChooseCardUIControl::OnDisable() {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_ExchangeCard();
}

void FreeChooseCardUIControl::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<FreeChooseCardUIControl>();
  ComponentRegistry::Register<FreeChooseCardButton>();
  UIHandlers::Register<FreeChooseCardUIControl>("OnClickGold", &FreeChooseCardUIControl::OnClickGold);
  UIHandlers::Register<FreeChooseCardUIControl>("OnClickPurple", &FreeChooseCardUIControl::OnClickPurple);
  // The inherited ClosePanel is registered under another name; the strings are lookup keys,
  // independent of the method names.
  UIHandlers::Register<FreeChooseCardUIControl>("OnClose", &FreeChooseCardUIControl::ClosePanel);
  UIHandlers::Register<FreeChooseCardButton>("OnSelect", &FreeChooseCardButton::OnSelect);
}
