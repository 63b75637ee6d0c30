/*
 * Fills and runs the summon window from a table of member pointers, one row per summon kind, so
 * that the same loops serve the six pages. OnEnable copies the account's definitions into
 * DataLists and ends in OnShowPanel, which activates one page, fills it through ShowKind and
 * ShowPreview and forces a banner query. The kind on show is not stored as a number: ShownKind
 * reads it from the pages' active flags, and CurrentData builds on that. Update then runs the
 * countdown, the camera mode and the timed banner turns. KeepShowSkill links the skill preview
 * coroutine with the camera and with the cancel paths, and query answers come back through
 * callbacks that check the window again before they touch it.
 */
#include "store/screens/NewStoreUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/DropListPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyEquip3DModelControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/AccountData.h"
#include "store/StoreManager.h"
#include "tables/LocalizationText.h"

#include <chrono>
#include <utility>

namespace {

using Kind = NewStoreSummonData::eType;
using CameraMode = Game::LobbyCameraMode;

// Gives the game only when its account manager and account data are both present, so callers can
// use AccountData() without a further check. Null means there is nothing to show yet.
GameControl* SignedIn() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->AccountData() ? game : nullptr;
}

// An empty result counts as "no text" for the callers: a limited kind keeps its default label, and
// the ten summon tip is hidden.
std::string CurrentText(const LanguageStringList& inList) { return inList.GetValue(LocalizationText::CurrentLanguage); }

}  // namespace

// The template objects of one kind, in the kind order.
struct NewStoreUIControl::KindSlots {
  Kind Type;
  // Pointers to members rather than references, so one static table serves whichever window
  // instance applies it with this->*.
  engine::Ref<engine::GameObject> NewStoreUIControl::*Button;
  engine::Ref<engine::GameObject> NewStoreUIControl::*Panel;
  engine::Ref<engine::GameObject> NewStoreUIControl::*Remind;
  engine::Ref<engine::GameObject> NewStoreUIControl::*DropInfoButton;
  engine::Ref<StoreProductItemControl> NewStoreUIControl::*One;
  engine::Ref<StoreProductItemControl> NewStoreUIControl::*Ten;
  // Null for Friend, which has no tip. ShowKind tests only TipObj before it uses both, so a row
  // must set TipObj and TipText together.
  engine::Ref<engine::GameObject> NewStoreUIControl::*TipObj;
  engine::Ref<engine::Text> NewStoreUIControl::*TipText;
  // Icon and NameLabel are null for Normal and Friend. They may be applied only for indexes from 2
  // up, as the loop in OnEnable does.
  engine::Ref<engine::RawImage> NewStoreUIControl::*Icon;
  engine::Ref<engine::Text> NewStoreUIControl::*NameLabel;
  // Tells whether a free summon of the kind is waiting; RefreshRemind shows or hides the reminder
  // mark by it.
  bool (StoreManager::*AnyFree)() const;
};

// The row position is the kind index used for DataLists and DataIndexes. Normal and Friend must
// stay at 0 and 1, because OnEnable treats the rows from 2 up as the limited kinds and derives
// their label numbers from the position.
const std::array<NewStoreUIControl::KindSlots, NewStoreUIControl::KindCount>& NewStoreUIControl::Kinds() {
  using C = NewStoreUIControl;
  static const std::array<KindSlots, KindCount> kinds{{
      {Kind::Normal, &C::SummonButton, &C::SummonPanel, &C::SummonRemind, &C::SummonDropInfoButton,
       &C::OneSummonButton, &C::TenSummonButton, &C::TenSummonTipObj, &C::TenSummonTipText, nullptr, nullptr,
       &StoreManager::AnyFreeNormalSummon},
      {Kind::Friend, &C::FriendButton, &C::FriendPanel, &C::FriendRemind, &C::FriendDropInfoButton,
       &C::OneFriendButton, &C::TenFriendButton, nullptr, nullptr, nullptr, nullptr, &StoreManager::AnyFreeFriendSummon},
      {Kind::Limit1, &C::Limit1Button, &C::Limit1Panel, &C::Limit1Remind, &C::Limit1DropInfoButton,
       &C::OneLimit1Button, &C::TenLimit1Button, &C::TenLimit1TipObj, &C::TenLimit1TipText, &C::Limit1Icon,
       &C::Limit1Name, &StoreManager::AnyFreeLimitSummon1},
      {Kind::Limit2, &C::Limit2Button, &C::Limit2Panel, &C::Limit2Remind, &C::Limit2DropInfoButton,
       &C::OneLimit2Button, &C::TenLimit2Button, &C::TenLimit2TipObj, &C::TenLimit2TipText, &C::Limit2Icon,
       &C::Limit2Name, &StoreManager::AnyFreeLimitSummon2},
      {Kind::Limit3, &C::Limit3Button, &C::Limit3Panel, &C::Limit3Remind, &C::Limit3DropInfoButton,
       &C::OneLimit3Button, &C::TenLimit3Button, &C::TenLimit3TipObj, &C::TenLimit3TipText, &C::Limit3Icon,
       &C::Limit3Name, &StoreManager::AnyFreeLimitSummon3},
      {Kind::Limit4, &C::Limit4Button, &C::Limit4Panel, &C::Limit4Remind, &C::Limit4DropInfoButton,
       &C::OneLimit4Button, &C::TenLimit4Button, &C::TenLimit4TipObj, &C::TenLimit4TipText, &C::Limit4Icon,
       &C::Limit4Name, &StoreManager::AnyFreeLimitSummon4},
  }};
  return kinds;
}

void NewStoreUIControl::ShowPanel(std::function<void(NewStoreUIControl*)> inCallback) {
  UIPanel<NewStoreUIControl>::ShowPanel([callback = std::move(inCallback)](NewStoreUIControl* panel) {
    // The tool bar learns of the window before the caller's action runs. A null panel skips the
    // tool bar but is still handed to the action, which has to check for it.
    if (panel)
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
    if (callback) callback(panel);
  });
}

void NewStoreUIControl::GetPanel(std::function<void(NewStoreUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    // Without a canvas the callback runs at once with null, so a caller gets an answer on this
    // path too.
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<NewStoreUIControl>(std::string(Name), false, [callback = std::move(inCallback)](NewStoreUIControl* p) {
    if (callback) callback(p);
  });
}

bool NewStoreUIControl::IsShow() {
  const CanvasControl* canvas = CanvasControl::Instance();
  return canvas && canvas->ContainPanel(Name);
}

// Takes the first page in table order whose own flag is active. The result is an index into
// Kinds(), DataLists and DataIndexes, and -1 must be ruled out before it is used as one.
int NewStoreUIControl::ShownKind() const {
  for (int k = 0; k < KindCount; ++k) {
    const engine::GameObject* page = (this->*Kinds()[k].Panel).get();
    if (page && page->activeSelf()) return k;
  }
  return -1;
}

const NewStoreSummonData* NewStoreUIControl::CurrentData() const {
  const int kind = ShownKind();
  if (kind < 0) return nullptr;
  const int index = DataIndexes[kind];
  const auto& list = DataLists[kind];
  // The pointer leads into DataLists, so it must not be kept across a refill of that list, such as
  // the one in OnEnable. Callers fetch it anew when they need it.
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

void NewStoreUIControl::OnEnable() {
  // Comes before the sign-in check, so the game resumes even when the rest of the set-up is left
  // out.
  GameControl::ResumeGame();
  GameControl* game = SignedIn();
  if (!game) return;
  EngineHelper::SetTextValue(FriendPointText.get(),
                             std::to_string(game->ItemManager()->GetItemCount(ItemStaticData::FriendPointItemID)));
  RefreshRemind();
  const ::AccountData& account = *game->AccountData();
  // The definitions are copied by value, and the old lists are cleared first so that reopening the
  // window does not add them twice. DataIndexes is left alone, which lets a page reopen where the
  // player left it.
  for (int k = 0; k < KindCount; ++k) {
    DataLists[k].clear();
    for (const NewStoreSummonData* data : account.GetStoreSummonList(Kinds()[k].Type)) DataLists[k].push_back(*data);
  }
  // Starts at the first limited kind. The label number is k - 1: k = 2 gives
  // "UI_Store_Btn_Limit_1" and k = 5 gives "UI_Store_Btn_Limit_4".
  for (int k = 2; k < KindCount; ++k) {
    const KindSlots& slots = Kinds()[k];
    EngineHelper::SetActivity((this->*slots.Button).get(), !DataLists[k].empty());
    EngineHelper::SetTextValue((this->*slots.NameLabel).get(), TextSource::Get("UI_Store_Btn_Limit_" + std::to_string(k - 1)));
    // A kind without definitions has had its button switched off above, so its icon and name are
    // not asked for.
    if (DataLists[k].empty()) continue;
    game->StoreManager()->QueryLimitSummonIconAndName(
        slots.Type, [self = engine::Ref<NewStoreUIControl>(this), k](const NewStoreLimitSummonIconAndName* inAnswer) {
          NewStoreUIControl* window = self.get();
          // The answer may come when the window is gone or the query has failed; the label set
          // above then stays as it is.
          if (!window || !inAnswer) return;
          const KindSlots& kind = Kinds()[k];
          if (!inAnswer->Icon.empty()) {
            // A picture that does not decode keeps the template's icon.
            if (auto texture = EngineHelper::Base64ToTexture(inAnswer->Icon))
              if (engine::RawImage* icon = (window->*kind.Icon).get()) icon->texture = texture;
          }
          const std::string name = CurrentText(inAnswer->NameList);
          if (!name.empty()) EngineHelper::SetTextValue((window->*kind.NameLabel).get(), name);
        });
  }
  // Must come after the lists are filled, because it shows a definition from them. The first
  // opening has no last page and falls back to the normal summon page.
  OnShowPanel(LastShowPanel ? LastShowPanel.get() : SummonPanel.get());
}

void NewStoreUIControl::RefreshRemind() {
  GameControl* game = SignedIn();
  if (!game) return;
  const StoreManager& store = *game->StoreManager();
  // AnyFree is a pointer to a const StoreManager method, hence the store.* call: each kind asks
  // its own question of the same store.
  for (const KindSlots& slots : Kinds()) EngineHelper::SetActivity((this->*slots.Remind).get(), (store.*slots.AnyFree)());
}

void NewStoreUIControl::OnShowPanel(engine::GameObject* inPanel) {
  // Has to run before the pages are switched: the cancel reads CurrentData, which still means the
  // old page here, and it clears the preview state before the new page is filled.
  if (KeepShowSkill) OnCancelReviewSkill();
  LastShowPanel = inPanel;
  // Pages are compared by object, so exactly the given page is turned on. An object that is none
  // of the pages turns them all off, and ShownKind then gives -1.
  for (const KindSlots& slots : Kinds()) EngineHelper::SetActivity((this->*slots.Panel).get(), (this->*slots.Panel).get() == inPanel);
  const int kind = ShownKind();
  if (kind >= 0) ShowKind(kind, DataIndexes[kind]);
  // Forced, because the new page may have another banner type and should not wait for the running
  // interval to end.
  RefreshBanner(true);
}

// Looks the page up by object name among the six pages. An unknown name changes nothing, and the
// current page stays.
void NewStoreUIControl::OnShowPanelNamed(std::string_view inPanelName) {
  for (const KindSlots& slots : Kinds())
    if (engine::GameObject* page = (this->*slots.Panel).get(); page && page->name() == inPanelName) {
      OnShowPanel(page);
      return;
    }
}

bool NewStoreUIControl::ShowKind(int inKind, int inIndex) {
  GameControl* game = SignedIn();
  const KindSlots& slots = Kinds()[inKind];
  auto& list = DataLists[inKind];
  // A second chance for a list that was empty when the window opened: the account is asked again
  // before the kind is treated as having nothing.
  if (list.empty() && game)
    for (const NewStoreSummonData* data : game->AccountData()->GetStoreSummonList(slots.Type)) list.push_back(*data);
  // Definitions end while the window is away: a kept index beyond the
  // refetched list starts the kind again at its first definition.
  if (inIndex < 0 || inIndex >= static_cast<int>(list.size())) inIndex = 0;
  // Stored after the range check and before the empty check, so a kind with no definitions is left
  // at index 0.
  DataIndexes[inKind] = inIndex;
  const NewStoreSummonData* data = list.empty() ? nullptr : &list[inIndex];
  if (!data) {
    // The two standing kinds are expected to have a definition, so their absence is reported as a
    // data error. A limited kind fails quietly with false. Either way the preview, arrows and rows
    // are not updated.
    if (slots.Type == Kind::Normal || slots.Type == Kind::Friend)
      MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_DataError"));
    return false;
  }
  ShowPreview(*data);
  // One pair of arrows serves the six pages, so it is set again here for the kind just filled. A
  // single definition has nothing to page to.
  const bool arrows = list.size() > 1;
  EngineHelper::SetActivity(SummonRightArrow.get(), arrows);
  EngineHelper::SetActivity(SummonLeftArrow.get(), arrows);
  if (StoreProductItemControl* one = (this->*slots.One).get()) one->SetStoreStaticData(data->OneStoreStaticData());
  if (StoreProductItemControl* ten = (this->*slots.Ten).get()) ten->SetStoreStaticData(data->TenStoreStaticData());
  // Tests the member pointer in the table, not the object behind it; this is what leaves Friend
  // out.
  if (slots.TipObj) {
    const std::string tip = CurrentText(data->TenStoreTipList);
    EngineHelper::SetActivity((this->*slots.TipObj).get(), !tip.empty());
    EngineHelper::SetTextValue((this->*slots.TipText).get(), tip);
  }
  return true;
}

// Shows one of three info panels and brings up the matching lobby model while hiding the other
// two. The drag control is pointed at the parent of the shown model, so dragging turns what the
// player sees. Lobby parts that are missing are skipped, and the texts are filled all the same.
void NewStoreUIControl::ShowPreview(const NewStoreSummonData& inData) {
  const auto show = inData.EShowType();
  EngineHelper::SetActivity(RoleSimpleInfoPanel.get(), show == NewStoreSummonData::eShowType::Role);
  EngineHelper::SetActivity(EquipPanel.get(), show == NewStoreSummonData::eShowType::Equip);
  EngineHelper::SetActivity(PetPanel.get(), show == NewStoreSummonData::eShowType::Pet);
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  // Init runs before the model controls are fetched from the lobby below.
  if (lobby) lobby->Init();
  Game::LobbyCharacterControl* hero = lobby ? lobby->LobbyCharacterControl() : nullptr;
  Game::LobbyPet3DModelControl* pet = lobby ? lobby->LobbyPet3DModelControl.get() : nullptr;
  Game::LobbyEquip3DModelControl* weapon = lobby ? lobby->LobbyEquip3DModelControl.get() : nullptr;
  ::DragRotationControl* drag = DragRotationControl.get();
  // ShowID is a hero's ID for Role and for Equip, where it picks the hero whose weapon is shown.
  // For Pet it names the pet, and this row is not used.
  const CharacterStaticData* heroRow = CharacterStaticData::GetStaticData(inData.ShowID);
  switch (show) {
    case NewStoreSummonData::eShowType::Role: {
      if (drag && hero && hero->CharacterParent) {
        drag->Target = hero->CharacterParent->transform();
        drag->Auto = false;
      }
      if (hero && heroRow) hero->ChangeCharacter(heroRow, CameraMode::Store, "");
      if (pet) pet->HidePet();
      if (weapon) weapon->HideEquip();
      if (::RoleSimpleInfoPanel* info = RoleSimpleInfoPanel.get())
        info->SetData(
            inData.ShowID,
            [self = engine::Ref<NewStoreUIControl>(this)](SimpleSkillIconControl* inIcon) {
              if (NewStoreUIControl* window = self.get()) window->OnClickSkill(inIcon);
            },
            false);
      break;
    }
    case NewStoreSummonData::eShowType::Equip: {
      if (drag && weapon && weapon->ModelParent) {
        drag->Target = weapon->ModelParent->transform();
        drag->Auto = true;
      }
      if (hero) hero->HideCharacter();
      if (pet) pet->HidePet();
      if (weapon && heroRow) weapon->ChangeEquip(heroRow, CameraMode::StoreEquip, false);
      const EquipsetStaticData* set = EquipsetStaticData::GetStaticDataByRoleType(inData.ShowID);
      EngineHelper::SetTextValue(EquipNameText.get(), LocalizationText::GetFormat("UI_Store_EquipClassName",
                                                                                   set ? set->GetSetName() : std::string()));
      EngineHelper::SetTextValue(EquipTitleText.get(), LocalizationText::GetFormat("UI_Store_EquipClassTitle",
                                                                                    heroRow ? heroRow->CHAR_NAME() : std::string()));
      // Kept in a member because the cell callback below reads it later, whenever the list fills a
      // cell.
      ExclusiveEquipList = EquipClassStaticData::GetExclusiveItems(inData.ShowID, true, 3);
      if (engine::RecyclingScrollList* list = EquipScrollRect.get()) {
        // The callback belongs to the list and can run after this method has returned, so it
        // checks the window, the cell's icon control and the index against the current
        // ExclusiveEquipList.
        list->fillCell = [self = engine::Ref<NewStoreUIControl>(this)](engine::Transform* inCell, int inIndex) {
          NewStoreUIControl* window = self.get();
          ItemIconControl* icon = inCell ? inCell->gameObject()->GetComponent<ItemIconControl>() : nullptr;
          if (!window || !icon || inIndex < 0 || inIndex >= static_cast<int>(window->ExclusiveEquipList.size()))
            return;
          const ItemStaticData* row = ItemStaticData::GetStaticData(window->ExclusiveEquipList[inIndex]);
          ItemData item(row);
          if (row) item._StaticID = row->ID;
          icon->SetItemData(item);
        };
        // The callback and the count are in place before RefillCells, which draws the cells from
        // index 0 with them.
        list->totalCount = static_cast<int>(ExclusiveEquipList.size());
        list->RefillCells(0);
      }
      break;
    }
    case NewStoreSummonData::eShowType::Pet: {
      if (drag && pet && pet->ModelParent) {
        drag->Target = pet->ModelParent->transform();
        drag->Auto = false;
      }
      if (hero) hero->HideCharacter();
      if (pet) pet->ChangePet(inData.ShowID, CameraMode::StorePet, false);
      if (weapon) weapon->HideEquip();
      // The star control gets the class plus one: an InitialClass of 2 is passed as 3, next to the
      // pet's star limit.
      if (const ::PetStaticData* row = inData.PetStaticData())
        if (::IconStarControl* stars = PetStarControl.get()) stars->SetData(row->InitialClass + 1, row->StarLimit);
      if (const ::PetShowStaticData* showRow = inData.PetShowStaticData()) {
        const std::string elementIcon = MiscSetting::Instance().GetElementIcon(showRow->Element);
        if (engine::Image* elem = PetElem.get(); elem && !elementIcon.empty())
          FileSystem::Instance().LoadSpriteAsync(elementIcon, [image = engine::Ref<engine::Image>(elem)](auto inSprite) {
            if (engine::Image* target = image.get(); target && inSprite) target->sprite = inSprite;
          });
        EngineHelper::SetTextValue(PetNameText.get(), showRow->PetName());
        EngineHelper::SetTextValue(PetTitleText.get(), TextSource::Get(showRow->PetTitle));
        EngineHelper::SetTextValue(PetSkillText.get(), TextSource::Get(showRow->BattleSkillTitle));
        EngineHelper::SetTextValue(PetBuffText.get(), TextSource::Get(showRow->BattleBuffTitle));
      }
      if (const ::PetLevelRefrenceStaticData* level = inData.PetLevelRefrenceStaticData())
        EngineHelper::SetTextValue(PetSkillDescText.get(),
                                   LocalizationText::GetFormat(level->SkillDescription, level->Variable));
      break;
    }
  }
}

void NewStoreUIControl::OnClickSummonArrow(bool inRight) {
  const int kind = ShownKind();
  if (kind < 0) return;
  const int size = static_cast<int>(DataLists[kind].size());
  if (size == 0) return;
  // Steps by one and wraps at both ends. With 3 definitions, right from 2 gives 3 and then 0, and
  // left from 0 gives -1 and then 2.
  int index = DataIndexes[kind] + (inRight ? 1 : -1);
  if (index < 0) index = size - 1;
  if (index >= size) index = 0;
  ShowKind(kind, index);
}

// The index must lie inside a non-empty group, as there is no check here. Both callers make sure
// of it by testing for an empty group and taking the remainder by its size.
void NewStoreUIControl::ShowBanner(const std::vector<StoreBannerData>& inGroup, int inIndex) {
  // Stored even if the picture fails to decode, so the next turn moves on past it instead of
  // trying the same one again.
  ShowBannerIndex = inIndex;
  // A picture that does not decode leaves the banner as it was.
  if (auto texture = EngineHelper::Base64ToTexture(inGroup[inIndex].BannerBase64))
    if (engine::RawImage* banner = BgBanner.get()) banner->texture = texture;
}

void NewStoreUIControl::RefreshBanner(bool inForce) {
  // Stands before the early return, so the banner arrows are switched off on each call, including
  // the per-frame ones from Update.
  EngineHelper::SetActivity(RightArrow.get(), false);
  EngineHelper::SetActivity(LeftArrow.get(), false);
  // An unforced call stops while a query is open or the current banner's time is not up. A forced
  // call passes both tests, so it can start a query while another is still open.
  if (!inForce && (QueryData || TimeHelper::NowTime() < NextChangeTime)) return;
  GameControl* game = SignedIn();
  if (!game) return;
  // Set before the call, so that an answer delivered at once still ends with the flag cleared.
  QueryData = true;
  game->StoreManager()->QueryNowStoreBuanner(
      [self = engine::Ref<NewStoreUIControl>(this)](const std::vector<StoreBannerData>* inList) {
        NewStoreUIControl* window = self.get();
        // A failed query keeps QueryData set: the turning pauses until the
        // next forced refresh.
        if (!window || !inList) return;
        // The groups are rebuilt from each good answer, so banners that have left the server's
        // list disappear here too.
        window->ShowBannerMap.clear();
        for (const StoreBannerData& banner : *inList) window->ShowBannerMap[banner.Type].push_back(banner);
        // The page is read when the answer arrives, not when the query began, so a page change in
        // between gets the banner of the new page. ShowBannerIndex is shared by the groups; the
        // remainder brings it into the current one: coming from 4 into a group of 3 gives 5 % 3 =
        // 2.
        if (const NewStoreSummonData* data = window->CurrentData()) {
          auto it = window->ShowBannerMap.find(data->Type);
          if (it != window->ShowBannerMap.end() && !it->second.empty())
            window->ShowBanner(it->second, (window->ShowBannerIndex + 1) % static_cast<int>(it->second.size()));
        }
        // The interval counts from the answer, so a slow query does not shorten the time a banner
        // stays.
        window->NextChangeTime = TimeHelper::NowTime() + std::chrono::seconds(BannerSeconds);
        window->QueryData = false;
      });
}

void NewStoreUIControl::OnClickArrow(bool inRight) {
  const NewStoreSummonData* data = CurrentData();
  if (!data) return;
  auto it = ShowBannerMap.find(data->Type);
  if (it == ShowBannerMap.end() || it->second.empty()) return;
  const int size = static_cast<int>(it->second.size());
  // The remainder of a negative number is negative or zero in C++, hence the added size: left from
  // 0 with 3 banners gives (-1 + 3) % 3 = 2. NextChangeTime is not moved, so the timed turn keeps
  // its schedule.
  ShowBanner(it->second, ((ShowBannerIndex + (inRight ? 1 : -1)) % size + size) % size);
}

void NewStoreUIControl::Update() {
  const NewStoreSummonData* data = CurrentData();
  if (data) {
    EngineHelper::SetActivity(SummonTimeObj.get(), true);
    EngineHelper::SetTextValue(SummonTimeText.get(),
                               TimeHelper::ToHourMinSecString(data->EndTime - TimeHelper::NowTime()));
    // Applied on each frame from KeepShowSkill, so starting or cancelling a preview moves the
    // camera without a call of its own. Equip and Pet get their camera mode in ShowPreview alone.
    if (data->EShowType() == NewStoreSummonData::eShowType::Role) {
      Game::LobbyControl* lobby = Game::LobbyControl::Instance();
      Game::LobbyCharacterControl* hero = lobby ? lobby->LobbyCharacterControl() : nullptr;
      if (Game::LobbyCameraControl* camera = hero ? hero->LobbyCamera() : nullptr)
        camera->ChangeMode(KeepShowSkill ? CameraMode::StoreSkillPreview : CameraMode::Store, data->ShowID, "");
    }
  }
  // Unforced, so most frames end at the time check and a query starts only when a turn is due.
  RefreshBanner(false);
}

void NewStoreUIControl::SetSkillPreviewControls(bool inPreview) {
  const int kind = ShownKind();
  // Leaving the preview brings the arrows back only where ShowKind would show them, for a page
  // with more than one definition.
  const bool arrows = !inPreview && kind >= 0 && DataLists[kind].size() > 1;
  EngineHelper::SetActivity(SummonRightArrow.get(), arrows);
  EngineHelper::SetActivity(SummonLeftArrow.get(), arrows);
  for (const KindSlots& slots : Kinds()) EngineHelper::SetActivity((this->*slots.DropInfoButton).get(), !inPreview);
  EngineHelper::SetActivity(FriendPointObj.get(), !inPreview);
  EngineHelper::SetActivity(BgBanner.get(), !inPreview);
  EngineHelper::SetActivity(StopSkillButton.get(), inPreview);
}

void NewStoreUIControl::OnClickSkill(SimpleSkillIconControl* inIcon) {
  if (!inIcon || !CurrentData()) return;
  SetSkillPreviewControls(true);
  // The preview's own controls stay hidden until it is stopped.
  EngineHelper::SetActivity(StopSkillButton.get(), false);
  // Ends an earlier preview loop that may be asleep in its wait. Otherwise the new preview would
  // set KeepShowSkill again, and the old loop would wake and cast along with it.
  StopAllCoroutines();
  StartCoroutine(CoReviewSkill(inIcon->SkillID));
}

// The skill ID is taken by value because a coroutine runs on after its caller returns; its own
// copy lives as long as the coroutine does.
engine::Task NewStoreUIControl::CoReviewSkill(std::string inSkillID) {
  const SkillStaticData* skill = SkillStaticData::GetStaticData(inSkillID);
  const NewStoreSummonData* data = CurrentData();
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyCharacterControl* hero = lobby ? lobby->LobbyCharacterControl() : nullptr;
  if (hero) {
    // The running skill is stopped before the hero is set up again for the preview camera.
    if (::CharacterControl* shown = hero->TargetCharacter.get())
      if (::CharacterSkillControl* skills = shown->CharacterSkillControl.get()) skills->StopUsingSkill();
    if (data)
      if (const CharacterStaticData* row = CharacterStaticData::GetStaticData(data->ShowID))
        hero->ChangeCharacter(row, CameraMode::StoreSkillPreview, "");
    // Held false during the preview; OnCancelReviewSkill sets it back to true.
    hero->IsStand = false;
  }
  EngineHelper::SetActivity(StopSkillButton.get(), true);
  // Raised only here, when the coroutine has set up the hero. From now on OnShowPanel and
  // OnDisable know there is a preview to cancel.
  KeepShowSkill = true;
  const float castTime = skill ? skill->CAST_TIME : 0.0f;
  while (KeepShowSkill) {
    // The lobby and hero are fetched again for each cast, since either may have gone during the
    // waits.
    Game::LobbyControl* now = Game::LobbyControl::Instance();
    if (Game::LobbyCharacterControl* shown = now ? now->LobbyCharacterControl() : nullptr) shown->UseSkill(skill);
    // The two waits add up: a skill with a cast time of 1.5 is cast every 4.5 seconds. A cancel
    // during a wait takes effect when the loop wakes and tests KeepShowSkill.
    co_yield engine::WaitForSeconds{SkillPreviewSeconds};
    if (castTime > 0) co_yield engine::WaitForSeconds{castTime};
  }
}

// Ends the preview by dropping the flag that the coroutine and the camera choice in Update both
// read, then restores the controls and the hero.
void NewStoreUIControl::OnCancelReviewSkill() {
  KeepShowSkill = false;
  SetSkillPreviewControls(false);
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyCharacterControl* hero = lobby ? lobby->LobbyCharacterControl() : nullptr;
  if (hero) {
    const NewStoreSummonData* data = CurrentData();
    const CharacterStaticData* row = data ? CharacterStaticData::GetStaticData(data->ShowID) : nullptr;
    // When the window is being closed it is no longer active in the hierarchy, and the hero is not
    // set up again for the store view.
    if (row && gameObject()->activeInHierarchy()) hero->ChangeCharacter(row, CameraMode::Store, "");
    hero->IsStand = true;
  }
}

void NewStoreUIControl::On3DModelClick() {
  if (!PetPanel || !PetPanel->activeSelf()) return;
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyPet3DModelControl* pet = lobby ? lobby->LobbyPet3DModelControl.get() : nullptr;
  engine::GameObject* model = pet ? pet->TargetPetModel.get() : nullptr;
  engine::Animator* animator = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
  // The attack starts only from the idle state, so further clicks during the animation do not
  // queue up more attacks.
  if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle")) animator->SetTrigger("Attack");
}

void NewStoreUIControl::OnClickShowDropList() {
  const NewStoreSummonData* data = CurrentData();
  if (!data) return;
  // The lobby models are put away while the drop list is open; closing the list leads back to
  // OnShowPanel, which sets up the preview again.
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) lobby->HideModels();
  const NewStoreStaticData* one = data->OneStoreStaticData();
  // Copied into a string of its own because the panel opens through a callback, when the
  // definition may have been replaced. Without a one summon row the list is given an empty string.
  const std::string drops = one ? one->FreeDiamodItemIDs : std::string();
  DropListPanel::ShowPanel([self = engine::Ref<NewStoreUIControl>(this), drops](DropListPanel* panel) {
    if (!panel) return;
    panel->SetData(drops);
    // However the drop panel gets disabled, this hook returns the player to the summon page.
    panel->onDisable = [self] {
      if (NewStoreUIControl* window = self.get()) window->HideDropList();
    };
  });
}

void NewStoreUIControl::HideDropList() {
  DropListPanel::GetPanel([](DropListPanel* panel) {
    // The hook set in OnClickShowDropList also leads here, when the panel is already off; the test
    // then avoids switching it off again.
    if (panel && panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(false);
  });
  HideLittleMary();
}

// Shows the last page again through OnShowPanel, which rebuilds the models, rows and banner rather
// than only turning the page on.
void NewStoreUIControl::HideLittleMary() { OnShowPanel(LastShowPanel ? LastShowPanel.get() : SummonPanel.get()); }

void NewStoreUIControl::RefreshStoreProductItem() {
  for (const KindSlots& slots : Kinds()) {
    for (auto member : {slots.One, slots.Ten}) {
      StoreProductItemControl* row = (this->*member).get();
      // A row without a StoreID has no definition to look up again and is passed over. The others
      // are set again from their own ID, on hidden pages as well.
      if (!row || row->StoreID.empty()) continue;
      row->SetStoreStaticData(NewStoreStaticData::GetStaticData(row->StoreID));
    }
  }
}

void NewStoreUIControl::OnDisable() {
  // The cancel comes first, as it still works on the hero and the controls; the models are hidden
  // last, so nothing in it can leave them on show behind the closed window.
  if (KeepShowSkill) OnCancelReviewSkill();
  KeepShowSkill = false;
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) lobby->HideModels();
}
