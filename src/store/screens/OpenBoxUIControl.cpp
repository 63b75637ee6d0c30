/*
 * Plays the reveal of received items and cleans up after it. ShowPanel instantiates a panel, fills
 * its settings and calls Show, which hides the showroom and the summon window, builds the result
 * grid and starts CoShow. CoShow runs the intro, hands over to PlayGetItemAnimation for the cards
 * and ends on the result page. Input never acts on the animation directly: it sets ClickNext or
 * ClickSkip, which the tasks poll once a frame. OnClose restores the music, runs the callback and
 * destroys the panel.
 */
#include "store/screens/OpenBoxUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ChangeItemIcon.h"
#include "items/screens/inventory/ItemControl.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "store/StoreControl.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/ChangePetPic.h"
#include "store/screens/CommentUIControl.h"
#include "store/screens/NewStoreUIControl.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Turns a duration into a deadline on the game clock, cut to whole milliseconds: 4.5 becomes now
// plus 4500 ms.
DateTime After(float inSeconds) {
  return TimeHelper::NowTime() + std::chrono::milliseconds(static_cast<int64_t>(inSeconds * 1000.0f));
}

void HideShowroom() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  if (!lobby) return;
  if (Game::LobbyCharacterControl* hero = lobby->LobbyCharacterControl()) hero->HideCharacter();
  if (Game::LobbyPet3DModelControl* pet = lobby->LobbyPet3DModelControl.get()) pet->HidePet();
}

}  // namespace

// Copies only what configures a reveal. Items, flags, grid lists, made objects, OldBGM and the
// close callback are left out and take their defaults. A new setting added to the class has to be
// added here too, or a reveal copied from another one starts with its default value.
OpenBoxUIControl::OpenBoxUIControl(const OpenBoxUIControl& other)
    : UIPanel<OpenBoxUIControl>(other),
      IsFree(other.IsFree),
      StoreID(other.StoreID),
      IsCallByStoreUI(other.IsCallByStoreUI),
      BGM(other.BGM),
      ResultPanel(other.ResultPanel),
      TitleText(other.TitleText),
      ItemParent(other.ItemParent),
      ItemPrefab(other.ItemPrefab),
      OkButton(other.OkButton),
      BuyAgainButton(other.BuyAgainButton),
      SkipButton(other.SkipButton),
      UI_StoreShow(other.UI_StoreShow),
      UI_StoreShowTime(other.UI_StoreShowTime),
      UI_StoreShow_End(other.UI_StoreShow_End),
      UI_StoreShow_GetFairy(other.UI_StoreShow_GetFairy),
      FairyDelayShow(other.FairyDelayShow),
      UI_StoreShow_Get(other.UI_StoreShow_Get),
      UI_StoreShow_GetPurple(other.UI_StoreShow_GetPurple),
      GetItemShowTime(other.GetItemShowTime),
      GetFairyItemShowTime(other.GetFairyItemShowTime),
      FX_Fairy_Show(other.FX_Fairy_Show),
      ShowPetImageTime(other.ShowPetImageTime) {}

void OpenBoxUIControl::ShowPanel(std::string inTitle, bool inIsFree, bool inIsFreeExchange, std::string inStoreID,
                                 std::vector<ItemData> inItems, std::vector<ItemData> inRoleItems,
                                 bool inIsCallByStore, std::function<void()> inOnClose) {
  // Returns before the connection overlay is raised, so nothing has to be taken down on this path.
  if (inItems.empty()) {
    engine::Log::Error("BuyItem Result ItemList == 0, StoreID: " + inStoreID);
    if (inOnClose) inOnClose();
    return;
  }
  ConnectionUI::Show("");
  // A ticket exchange counts as free here, which later hides the buy-again button. The lambda is
  // mutable because it moves its captures into the panel, so it can be run only once.
  auto open = [title = std::move(inTitle), free = inIsFree || inIsFreeExchange, inIsFreeExchange,
               id = std::move(inStoreID), items = std::move(inItems), roles = std::move(inRoleItems), inIsCallByStore,
               close = std::move(inOnClose)](engine::GameObject* inTemplate) mutable {
    // Lowered before the checks, so a failed load does not leave the overlay up.
    ConnectionUI::Hide("");
    CanvasControl* canvas = CanvasControl::Instance();
    if (!inTemplate || !canvas) return;
    engine::GameObject* copy = FileSystem::InstantiateObject(inTemplate);
    OpenBoxUIControl* panel = copy ? copy->GetComponent<OpenBoxUIControl>() : nullptr;
    if (!panel) {
      if (copy) engine::Destroy(copy);
      engine::Log::Error("[OpenBoxUIControl] the reveal template has no reveal");
      return;
    }
    // A copy of a reveal still playing carries its grid cells; the new
    // reveal builds its own.
    if (engine::Transform* parent = panel->ItemParent.get()) {
      for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // The prefab cell may itself sit in the grid. CreateItem instantiates new cells from it,
        // so it has to survive this clearing.
        if (!panel->ItemPrefab || child != panel->ItemPrefab->gameObject()) engine::Destroy(child);
      }
    }
    copy->SetActive(true);
    copy->transform()->SetParent(canvas->transform(), false);
    copy->transform()->SetAsLastSibling();
    // These fields must be set before Show, which reads IsFree and looks up the store row by
    // StoreID to decide on the buy-again button.
    panel->IsCallByStoreUI = inIsCallByStore;
    panel->IsFree = free;
    panel->IsFreeExchange = inIsFreeExchange;
    panel->StoreID = id;
    panel->Show(std::move(title), std::move(items), std::move(roles), std::move(close));
  };
  CanvasControl* canvas = CanvasControl::Instance();
  // The search includes inactive objects, so a hidden reveal serves as the source of the copy as
  // well. With one present the new reveal is made before ShowPanel returns; otherwise it appears
  // when the load has finished.
  OpenBoxUIControl* existing = canvas ? canvas->gameObject()->GetComponentInChildren<OpenBoxUIControl>(true) : nullptr;
  if (existing) {
    open(existing->gameObject());
    return;
  }
  FileSystem::Instance().LoadGameObjectAsync(std::string(Name), std::move(open));
}

OpenBoxUIControl* OpenBoxUIControl::Active() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return nullptr;
  // Several reveals can be under the canvas at once, because each ShowPanel makes its own. The
  // first active one found is taken.
  for (OpenBoxUIControl* panel : canvas->gameObject()->GetComponentsInChildren<OpenBoxUIControl>(false))
    if (panel->gameObject()->activeInHierarchy()) return panel;
  return nullptr;
}

bool OpenBoxUIControl::IsShow() { return Active() != nullptr; }

void OpenBoxUIControl::HidePanel() {
  if (OpenBoxUIControl* panel = Active()) panel->ClosePanel();
}

// ClickSkip doubles as the memory of the first press. The skip button sets the same flag, so after
// it a single back press closes the reveal.
void OpenBoxUIControl::ClosePanel() {
  if (!gameObject()->activeInHierarchy()) return;
  if (!ClickSkip) {
    ClickSkip = true;
    return;
  }
  OnClose();
}

const NewStoreStaticData* OpenBoxUIControl::StaticData() const { return NewStoreStaticData::GetStaticData(StoreID); }

::AccountData* OpenBoxUIControl::AccountData() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountData() : nullptr;
}

// The rest of the opening waits for the summon window, which must be hidden first. The callback
// holds a Ref to the panel because the panel may be gone by the time it runs.
void OpenBoxUIControl::Show(std::string inTitle, std::vector<ItemData> inItems, std::vector<ItemData> inRoleItems,
                            std::function<void()> inOnClose) {
  HideShowroom();
  Title = std::move(inTitle);
  Items = std::move(inItems);
  RoleItems = std::move(inRoleItems);
  NewStoreUIControl::GetPanel(
      [self = engine::Ref<OpenBoxUIControl>(this), close = std::move(inOnClose)](NewStoreUIControl* store) mutable {
        OpenBoxUIControl* panel = self.get();
        if (!panel) return;
        if (store) store->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
        panel->CloseCallback = std::move(close);
        EngineHelper::SetTextValue(panel->TitleText.get(), panel->Title);

        const NewStoreStaticData* row = panel->StaticData();
        const ItemStaticData* ticket = row ? row->FreeExchangeItem() : nullptr;
        GameControl* game = GameControl::Existing();
        // Without a store row or a ticket item this is false, and IsFree alone decides about the
        // button.
        const bool holdsTicket =
            ticket && game && game->AccountManager && game->ItemManager()->GetItemByID(ticket->ID) != nullptr;
        EngineHelper::SetActivity(panel->BuyAgainButton.get(), !holdsTicket && !panel->IsFree);

        // The grid is built before CoShow sorts Items, so it keeps the order in which the items
        // were received while the cards go by quality.
        panel->CreateItem(panel->Items);
        panel->StartCoroutine(panel->CoShow());
      });
}

// Hides the cells in use and moves them to CacheList, then takes cells from there and instantiates
// more only when it runs out. Items without an ID get no cell.
void OpenBoxUIControl::CreateItem(const std::vector<ItemData>& inItems) {
  for (engine::Ref<ItemIconControl>& cell : ItemList) {
    if (!cell) continue;
    cell->gameObject()->SetActive(false);
    CacheList.push_back(cell);
  }
  ItemList.clear();
  for (const ItemData& item : inItems) {
    if (item.StaticID().empty()) continue;
    ItemIconControl* cell = nullptr;
    // Entries whose cell no longer exists are dropped until a live one turns up or the cache is
    // empty.
    while (!CacheList.empty() && !cell) {
      cell = CacheList.back().get();
      CacheList.pop_back();
    }
    if (!cell) {
      cell = FileSystem::InstantiateObject(ItemPrefab.get());
      if (!cell) continue;
      if (ItemParent) cell->transform()->SetParent(ItemParent.get(), false);
    }
    cell->gameObject()->set_name(item.StaticID());
    cell->gameObject()->SetActive(true);
    cell->SetItemData(item);
    cell->SetOnClick([self = engine::Ref<OpenBoxUIControl>(this)](ItemIconControl* inIcon) {
      if (OpenBoxUIControl* panel = self.get()) panel->OnShowItemInfo(inIcon);
    });
    const ItemStaticData* row = item.ItemStaticData();
    // The sibling order and ItemList are changed together so that both describe the same grid.
    // Each currency goes to the very front, so currencies end up reversed: A, ore, B with A and B
    // as currencies gives B, A, ore. The explicit move also matters for reused cells, which still
    // have their old position.
    if (row && row->IsDKP()) {
      cell->transform()->SetAsFirstSibling();
      ItemList.insert(ItemList.begin(), engine::Ref<ItemIconControl>(cell));
    } else {
      cell->transform()->SetAsLastSibling();
      ItemList.emplace_back(cell);
    }
  }
}

// Each entry converts one cell. A converted cell shows the fragment's ID and no longer matches, so
// the next equal entry finds the following cell: three hero7 cells and two hero7 entries leave the
// third as it was.
void OpenBoxUIControl::ProcessChangeFragment(const std::vector<ItemData>& inRoleItems) {
  for (const ItemData& role : inRoleItems) {
    for (engine::Ref<ItemIconControl>& cell : ItemList) {
      const ItemData* shown = cell ? cell->ItemData() : nullptr;
      if (!shown || shown->StaticID() != role.StaticID()) continue;
      cell->ShowChangeFragment();
      break;
    }
  }
}

// The caller keeps the result in a Ref and destroys it when its step ends. Null comes back when no
// copy could be made.
engine::GameObject* OpenBoxUIControl::Make(engine::GameObject* inTemplate, bool inFirst) {
  engine::GameObject* copy = FileSystem::InstantiateObject(inTemplate);
  if (!copy) return nullptr;
  copy->transform()->SetParent(transform(), false);
  if (inFirst)
    copy->transform()->SetAsFirstSibling();
  else
    copy->transform()->SetAsLastSibling();
  copy->SetActive(true);
  return copy;
}

// Only reads the flags; the card loop clears ClickNext itself, while ClickSkip stays set until the
// end.
bool OpenBoxUIControl::Waited(DateTime inEnd) const { return TimeHelper::NowTime() >= inEnd || ClickSkip || ClickNext; }

// Goes through intro, cards and result page. A tap or a skip cuts the intro short, but only a skip
// leaves out the cards.
engine::Task OpenBoxUIControl::CoShow() {
  // Without music of its own the reveal leaves OldBGM empty, which tells OnClose to leave the
  // playing music alone.
  if (!BGM.empty()) {
    if (SoundControl* sound = SoundControl::Existing()) {
      OldBGM = sound->CurrentBGMName;
      sound->PlayBGM(BGM);
    }
  }
  const bool hasPet = std::any_of(Items.begin(), Items.end(), [](const ItemData& item) { return item.IsPetType(); });
  // Lowest quality first, then lowest fight value, so the best item is revealed last. Equal items
  // keep the order they were received in.
  std::stable_sort(Items.begin(), Items.end(), [](const ItemData& a, const ItemData& b) {
    if (a.GetQuality() != b.GetQuality()) return a.GetQuality() < b.GetQuality();
    return a.AttributeData().FightValue() < b.AttributeData().FightValue();
  });

  // Clicks made before this point are discarded; from here on they count.
  ClickNext = false;
  ClickSkip = false;
  Intro = Make(UI_StoreShow.get(), true);
  const DateTime introEnd = After(UI_StoreShowTime);
  // Both deadlines start now. With the default times the pet effect appears 4.5 seconds into the
  // 9-second intro, and a cut before that means it is never made.
  const DateTime fairyDue = After(FairyDelayShow);
  engine::Ref<engine::GameObject> fairy;
  bool fairyMade = false;
  while (TimeHelper::NowTime() < introEnd && !ClickSkip && !ClickNext) {
    // The flag rather than the object is tested, so a failed Make is not repeated every frame.
    if (!fairyMade && hasPet && TimeHelper::NowTime() >= fairyDue) {
      fairy = Make(UI_StoreShow_GetFairy.get(), false);
      fairyMade = true;
    }
    co_yield engine::NextFrame{};
  }
  if (fairy) engine::Destroy(fairy.get());
  // Only a cut intro is replaced by its end piece. An intro that ran its full time stays under the
  // panel, as IntroEnd does, behind the later steps.
  if (ClickSkip || ClickNext) {
    if (Intro) engine::Destroy(Intro.get());
    Intro = nullptr;
    IntroEnd = Make(UI_StoreShow_End.get(), true);
  }
  if (!ClickSkip) {
    EngineHelper::SetActivity(SkipButton.get(), true);
    EngineHelper::SetActivity(OkButton.get(), false);
    co_yield PlayGetItemAnimation();
  }
  AssetBundleControl::ResetFont(gameObject());
  EngineHelper::SetActivity(ResultPanel.get(), true);
  // The received heroes stay visible for a second before duplicates turn into fragments. The OK
  // button comes after that change.
  co_yield engine::WaitForSeconds{1.0f};
  ProcessChangeFragment(RoleItems);
  EngineHelper::SetActivity(SkipButton.get(), false);
  EngineHelper::SetActivity(OkButton.get(), true);
}

// Shows the items one at a time in sorted order. With the default times an ore followed by a hero
// takes 5 + 1.5 + 5 = 11.5 seconds when nobody taps.
engine::Task OpenBoxUIControl::PlayGetItemAnimation() {
  for (const ItemData& item : Items) {
    if (ClickSkip) break;
    // The tap that ended the intro is still set here and would otherwise close the first card at
    // once.
    ClickNext = false;
    engine::GameObject* cardTemplate =
        item.GetQuality() >= 3 ? UI_StoreShow_GetPurple.get() : UI_StoreShow_Get.get();
    Card = Make(cardTemplate, false);
    if (Card)
      if (ChangeItemIcon* icon = Card->GetComponent<ChangeItemIcon>()) icon->SetItemData(item);
    if (item.IsRoleType() || item.IsPetType()) {
      const DateTime cardEnd = After(GetFairyItemShowTime);
      while (!Waited(cardEnd)) co_yield engine::NextFrame{};
      // A tap during the short card skips the picture too, so one tap passes the whole item.
      if (!ClickSkip && !ClickNext) {
        EngineHelper::SetActivity(Card.get(), false);
        Picture = Make(FX_Fairy_Show.get(), false);
        if (Picture)
          if (ChangePetPic* picture = Picture->GetComponent<ChangePetPic>()) picture->SetItemData(item);
        const DateTime pictureEnd = After(ShowPetImageTime);
        while (!Waited(pictureEnd)) co_yield engine::NextFrame{};
        if (Picture) engine::Destroy(Picture.get());
        Picture = nullptr;
      }
    } else {
      const DateTime cardEnd = After(GetItemShowTime);
      while (!Waited(cardEnd)) co_yield engine::NextFrame{};
    }
    // Reached on every way through the loop body, also after a skip, so no card remains over the
    // result page.
    if (Card) engine::Destroy(Card.get());
    Card = nullptr;
    ClickNext = false;
  }
}

void OpenBoxUIControl::OnClose() {
  if (!OldBGM.empty())
    if (SoundControl* sound = SoundControl::Existing()) sound->PlayBGM(OldBGM);
  // The callback is taken out of the member before it runs, so closing again cannot run it twice.
  if (std::function<void()> close = std::exchange(CloseCallback, nullptr)) close();
  engine::Ref<OpenBoxUIControl> self(this);
  auto leave = [self] {
    OpenBoxUIControl* panel = self.get();
    if (!panel) return;
    // Deactivating first makes IsShow false at once, whenever the destruction itself takes effect.
    panel->gameObject()->SetActive(false);
    engine::Destroy(panel->gameObject());
  };
  // The panel is hidden now but destroyed only after the summon window was requested to show
  // again. It is destroyed even when that window could not be had.
  if (IsCallByStoreUI) {
    gameObject()->SetActive(false);
    NewStoreUIControl::GetPanel([leave](NewStoreUIControl* store) {
      if (store) NewStoreUIControl::ShowPanel();
      leave();
    });
  } else {
    leave();
  }
  CommentUIControl::GetPanel([](CommentUIControl* prompt) {
    // Also hides the prompt when the flag is not set.
    if (prompt) prompt->gameObject()->SetActive(ShowComment);
  });
}

void OpenBoxUIControl::OnBuyAgain() {
  // Both values are copied because OnClose may destroy this panel; nothing after it touches a
  // member.
  const std::string storeID = StoreID;
  const bool byStore = IsCallByStoreUI;
  OnClose();
  GameControl* game = GameControl::Existing();
  if (game && game->StoreControl) game->StoreControl->BuyBoxItem(storeID, byStore);
}

void OpenBoxUIControl::OnShowItemInfo(ItemIconControl* inIcon) {
  if (inIcon && inIcon->ItemData()) ItemControl::ShowItemInfo(*inIcon->ItemData());
}
