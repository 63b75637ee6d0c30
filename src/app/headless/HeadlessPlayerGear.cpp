/*
 * Plays an equipment round on the weapon in the hero hub: class it up, socket a gem, merge five
 * gems in the forge, make one recipe there and leave the hub. Each call looks the screens up again
 * and hands the steps to Play. Counts noted in members before a press, such as money, gems and
 * fight value, are set against the account's later values, for the logs and to see that an answer
 * has come. The order matters, since the socket view is the way into the forge and the recipes are
 * opened from the forge the merge leaves standing.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/ItemManager.h"
#include "items/model/EquipData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/equipment/EquipmentItem.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/equipment/forge/GemMosaicInfo.h"
#include "items/screens/equipment/forge/ItemExchangeFormulaItem.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/equipment/forge/PetGemInputNumberPanel.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "pets/screens/PetRewardUIControl.h"
#include "startup/model/AccountData.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Held;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;

namespace {

// Bound for the steps that set one; the merge's answer gets twice as many frames.
constexpr int kAnswerFrames = 600;
// The weapon slot is the fourth hero slot.
constexpr size_t kWeaponSlot = 3;
// Five gems of a kind merge into one of the next.
constexpr int kMergeGems = 5;
// The recipe the forge makes: whetstones into a grand whetstone.
constexpr const char* kRecipe = "IE101";

// The size is checked before the slot is read, so at least four icons are needed. An empty slot
// has an icon without item data and gives null, which keeps the weapon steps waiting.
ItemIconControl* WeaponIcon(const EquipmentPanel* panel) {
  if (!panel || panel->EquipingIcons.size() <= kWeaponSlot) return nullptr;
  const EquipmentItem* slot = panel->EquipingIcons[kWeaponSlot].get();
  ItemIconControl* icon = slot ? slot->ItemIcon.get() : nullptr;
  return IsShown(icon) && icon->ItemData() ? icon : nullptr;
}

// Finds the piece by its UID each time instead of keeping a pointer. The UID stays the same
// through a class-up while StaticID changes, and the class-up's answer is recognised by that.
const ItemData* Piece(const std::string& inUID) {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->ItemManager() ? game->ItemManager()->GetItemByUID(inUID) : nullptr;
}

// The gems in the piece's holes, "2001, -, -" for one ruby in three holes.
std::string Holes(const ItemData* inPiece) {
  // Two cases stay apart in the log: "none" is a missing piece or one without equipment data, "no
  // holes" a piece whose list is empty. Each hole adds at least "-", so text is empty only before
  // the first one, and testing it is enough to place the commas.
  if (!inPiece || !inPiece->EquipData) return "none";
  std::string text;
  for (const std::string& gem : inPiece->EquipData->GemItemIDList) text += (text.empty() ? "" : ", ") + (gem.empty() ? "-" : gem);
  return text.empty() ? std::string("no holes") : text;
}

// Counts the filled holes. A list of "2001" and two empty strings gives 1, and a second gem makes
// it 2, the rise that the gem answer step waits for.
int GemsIn(const ItemData* inPiece) {
  if (!inPiece || !inPiece->EquipData) return 0;
  const auto& holes = inPiece->EquipData->GemItemIDList;
  return static_cast<int>(std::count_if(holes.begin(), holes.end(), [](const std::string& gem) { return !gem.empty(); }));
}

// The first shown icon of a gem under the screen, of that item when one is
// named.
ItemIconControl* GemIcon(engine::Component* inScreen, std::string_view inItemID = {}) {
  // With no item named, the first shown gem of any kind will do, as when socketing; the merge
  // names the kind it has settled on.
  if (!inScreen) return nullptr;
  for (ItemIconControl* icon : inScreen->gameObject()->GetComponentsInChildren<ItemIconControl>()) {
    const ItemData* item = icon->ItemData();
    const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
    // The row is tested before IsGem is asked, since an icon may hold no item. A stack with a
    // count of 0 is passed over even when its icon is still shown.
    if (IsShown(icon) && row && row->IsGem() && item->Count > 0 && (inItemID.empty() || item->StaticID() == inItemID))
      return icon;
  }
  return nullptr;
}

// Null covers a closed forge as well as a recipe that is not listed or not shown, so the recipe
// step keeps waiting in either case until its bound runs out.
ItemExchangeFormulaItem* RecipeRow(const PetForgingPanel* inForge, std::string_view inRecipe) {
  if (!inForge) return nullptr;
  for (ItemExchangeFormulaItem* row : inForge->gameObject()->GetComponentsInChildren<ItemExchangeFormulaItem>())
    if (IsShown(row) && row->GetStaticID() == inRecipe) return row;
  return nullptr;
}

// The keypad's key that types the digit.
engine::Button* Key(const PetGemInputNumberPanel* inKeypad, std::string_view inDigit) {
  // Keys are recognised by what their click calls, not by their label: OnNumber with the digit as
  // its string argument. The match is exact, so asking for "1" does not find a key that would send
  // "10".
  if (!inKeypad) return nullptr;
  for (engine::Button* key : inKeypad->gameObject()->GetComponentsInChildren<engine::Button>())
    for (const auto& call : key->onClick.calls)
      if (call.method == "OnNumber" && call.stringArgument == inDigit && IsShown(key)) return key;
  return nullptr;
}

}  // namespace

void HeadlessPlayer::Gear(int frame) {
  if (!gear_ || gearRound_.Over() || !LobbyStepsDone()) return;
  // The whole round takes place in the lobby scene. In any other scene the call leaves before it
  // touches a screen, and the round stays where it was.
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  // Checked once for all the steps: the merge step reads data->Items and the last step takes
  // *lobby, neither with a test of its own.
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  RoleUIControl* hub = FirstShown<RoleUIControl>();
  EquipmentPanel* panel = FirstShown<EquipmentPanel>();
  EquipmentInfo* view = panel ? panel->LeftEquipInfo.get() : nullptr;
  // A hidden detail view counts as no view. The steps use a null view to mean that it is closed,
  // for example before the weapon slot may be tapped again.
  if (!IsShown(view)) view = nullptr;
  ItemIconControl* weapon = WeaponIcon(panel);
  // The socket view is treated the same way, so a non-null socket means that it is on screen.
  GemMosaicInfo* socket = panel && IsShown(panel->GemMosaicInfo.get()) ? panel->GemMosaicInfo.get() : nullptr;
  ItemInfo_FullScreen* info = FirstShown<ItemInfo_FullScreen>();
  PetForgingPanel* forge = FirstShown<PetForgingPanel>();
  PetGemInputNumberPanel* keypad = FirstShown<PetGemInputNumberPanel>();
  PetRewardUIControl* reward = FirstShown<PetRewardUIControl>();
  // Gives the panel as something to wait for, but only while it is in the wanted mode, so that
  // OnUpgradeOK is not pressed for a class-up before the panel has turned to it.
  const auto mode = [&](EquipmentPanel::eOperatorMode inMode) -> engine::Component* {
    return panel && panel->_NowMode == inMode ? panel : nullptr;
  };
  // Used twice, before the class-up and before the gems. The second use is needed because the
  // class-up changes the piece's StaticID, and gearItem_ has to be read again for the steps that
  // follow.
  const auto pickWeapon = [&](std::string inName) {
    // The name is moved into the step. The inner lambdas must not use inName, because it ends with
    // this call, while view and weapon belong to Gear and last until Gear returns. No weapon is
    // offered while the detail view is open.
    return Step{.name = std::move(inName),
                .wait = [&] { return view ? nullptr : weapon; },
                .act =
                    [&] {
                      gearPiece_ = weapon->ItemData()->UID();
                      gearItem_ = weapon->ItemData()->StaticID();
                      // Noted before anything is paid, so the class-up's log can show the money
                      // before and after. A tap that does not land returns Stay, and these values
                      // are simply taken again on the next try.
                      gearMoney_ = Held(ItemStaticData::MoneyItemID);
                      return Tap(weapon, "OnItemClick", "taps the weapon slot: piece " + gearItem_ + " '" + gearPiece_ + "'")
                                 ? Went::Next()
                                 : Went::Stay();
                    }};
  };
  Play(gearRound_, Join({
      LeaderHub("its equipment's class-up, gems and forge", true, nullptr),
      {
          {.name = "equipment tab",
           .done = [&] { return hub && panel; },
           .wait = [&] { return hub; },
           .act = [&] { return Tap(hub, "OnNewEquip", "opens the hub's equipment tab") ? Went::Next() : Went::Stay(); }},
          pickWeapon("weapon slot"),
          {.name = "class-up",
           .wait = [&]() -> engine::Component* { return view; },
           .act =
               [&] {
                 // Read before the class-up, as the value to compare with when the new piece's
                 // view has opened.
                 gearFightValue_ = HubFightValue();
                 return Tap(view, "OnAddClass", "enters the class-up of piece " + gearItem_)
                            ? Went::Next()
                            : Went::Fail("cannot class up piece " + gearItem_ + ": its class-up button is hidden or off");
               }},
          {.name = "class-up OK",
           .wait = [&] { return mode(EquipmentPanel::eOperatorMode::AddClass); },
           .act =
               [&] {
                 engine::Log::Infof("[Game] class-up of piece {} for {} money", gearItem_,
                                    headless_player::Text(panel->AddClassMoney.get()));
                 return Tap(panel, "OnUpgradeOK", "confirms the class-up of piece " + gearItem_)
                            ? Went::Next()
                            : Went::Fail("cannot confirm the class-up");
               }},
          AnsweredStep(
              "class-up answer",
              [&] { return Piece(gearPiece_) && Piece(gearPiece_)->StaticID() != gearItem_; },
              [&] {
                // Reached when the piece under the same UID has a StaticID other than gearItem_.
                // That is why gearItem_ still holds the old ID here and can be logged as the
                // starting point.
                engine::Log::Infof("[Game] piece '{}' classed up: {} -> {}, money {} -> {}", gearPiece_, gearItem_,
                                   Piece(gearPiece_)->StaticID(), gearMoney_, Held(ItemStaticData::MoneyItemID));
                return Went::Next();
              },
              "the class-up was not answered"),
          // The show's end opens the full-screen view of the new piece.
          {.name = "class-up view",
           .wait = [&]() -> engine::Component* { return info; },
           .act =
               [&] {
                 // The fight value is read only now, when the piece's view is up, and set beside
                 // the one noted before the class-up.
                 engine::Log::Infof("[Game] hero hub after the class-up: fight value {} -> {}", gearFightValue_,
                                    HubFightValue());
                 return Tap(info, "OnClose", "closes the piece's view") ? Went::Next()
                                                                         : Went::Fail("cannot close the piece's view");
               },
           .bound = kAnswerFrames,
           .late = Fails("the class-up's show did not end")},
          {.name = "class-up left",
           .done = [&] { return !view; },
           .wait = [&]() -> engine::Component* { return info ? nullptr : view; },
           .act = [&] { return Tap(view, "OnClose", "leaves the class-up") ? Went::Stay() : Went::Fail("cannot leave the class-up"); }},
          pickWeapon("gem slot"),
          {.name = "gem mode",
           .wait = [&]() -> engine::Component* { return view; },
           .act =
               [&] {
                 // Filled holes and fight value are noted before the gem mode opens. The gem's
                 // answer is a count above gearGems_, so noting it after socketing would leave the
                 // answer step waiting for a rise that had already happened.
                 gearGems_ = GemsIn(Piece(gearPiece_));
                 gearFightValue_ = HubFightValue();
                 return Tap(view, "OnAddGem", "opens the gems of piece " + gearItem_ + ": holes " + Holes(Piece(gearPiece_)))
                            ? Went::Next()
                            : Went::Fail("cannot open the gems of piece " + gearItem_ + ": its gem button is hidden or off");
               }},
          {.name = "gem",
           .wait = [&]() -> engine::Component* { return mode(EquipmentPanel::eOperatorMode::Gem) ? GemIcon(panel->ItemGridListUIControl.get()) : nullptr; },
           .act =
               [&] {
                 // The wait has already asked for this gem in the same grid; the act asks again
                 // because the wait's result is not passed on to it.
                 ItemIconControl* gem = GemIcon(panel->ItemGridListUIControl.get());
                 gearGem_ = gem->ItemData()->StaticID();
                 // Taken before the gem is picked, to show in the answer's log how the stock
                 // changed.
                 gearGemsHeld_ = Held(gearGem_);
                 return Tap(gem, "OnItemClick", "picks gem " + gearGem_) ? Went::Next() : Went::Fail("cannot pick the gem");
               },
           .bound = kAnswerFrames,
           .late = Fails("the grid lists no gem that fits the piece")},
          {.name = "gem OK",
           .wait = [&]() -> engine::Component* { return socket && socket->Icon && socket->Icon->ItemData() ? socket : nullptr; },
           .act = [&] {
             // The step's wait holds until the socket view's icon carries an item. Confirming
             // before the picked gem has arrived there would send the panel's OK with nothing in
             // the socket.
             return Tap(panel, "OnUpgradeOK", "sockets gem " + gearGem_) ? Went::Next() : Went::Fail("cannot confirm the gem");
           }},
          AnsweredStep(
              "gem answer", [&] { return GemsIn(Piece(gearPiece_)) > gearGems_; },
              [&] {
                engine::Log::Infof("[Game] gem {} socketed into piece '{}': holes {}, gems held {} -> {}; hero hub fight value {} -> {}",
                                   gearGem_, gearPiece_, Holes(Piece(gearPiece_)), gearGemsHeld_, Held(gearGem_),
                                   gearFightValue_, HubFightValue());
                return Went::Next();
              },
              "the gem was not socketed"),
          // The socket view leads on to the forge, on its gem merge.
          {.name = "forge",
           .done = [&] { return forge != nullptr; },
           .wait = [&]() -> engine::Component* { return socket; },
           .act = [&] { return Tap(socket, "OnGoPetGem", "goes on to the forge") ? Went::Stay() : Went::Fail("cannot open the forge"); },
           .bound = kAnswerFrames,
           .late = Fails("the forge did not open")},
          {.name = "merge gems",
           .wait = [&]() -> engine::Component* {
             // _NowType is a static member, so it tells which kind of forging is set but not that
             // a forge is on screen. Both have to be asked.
             return forge && PetForgingPanel::_NowType == PetForgingPanel::eForgingType::Gem ? forge : nullptr;
           },
           .act =
               [&] {
                 // The step runs once per gem. Each successful pick raises gearMerged_ by one and
                 // stays, so it goes from 0 to 5, and the run that finds 5 moves on to the merge.
                 if (gearMerged_ >= kMergeGems) return Went::Next();
                 // The merge takes five of one kind: the kind the bag holds most of.
                 if (gearMergeGem_.empty())
                   for (const ItemData& item : data->Items) {
                     // Kinds with fewer than five are passed over, and a later kind must hold
                     // strictly more to win. With kinds held 4, 7, 9 and 9 in that order, the
                     // first 9 is chosen. The choice is made once: gearMergeGem_ then stays set,
                     // so all five picks are of one kind even if the counts change meanwhile.
                     const ItemStaticData* row = item.ItemStaticData();
                     if (row && row->IsGem() && Held(item.StaticID()) >= kMergeGems &&
                         (gearMergeGem_.empty() || Held(item.StaticID()) > Held(gearMergeGem_)))
                       gearMergeGem_ = item.StaticID();
                   }
                 if (gearMergeGem_.empty()) return Went::Fail("the bag holds no five gems of a kind to merge");
                 // Null here usually means that another quality tab is open. The step then turns
                 // the tab and stays, and the gem is looked for again on a later run.
                 ItemIconControl* gem = GemIcon(forge, gearMergeGem_);
                 if (!gem) {
                   // The grid lists the gems of the quality tab chosen.
                   static constexpr const char* kTabs[] = {"OnWhite", "OnGreen", "OnBlue", "OnPurple", "OnGold", "OnRed"};
                   const ItemStaticData* row = ItemStaticData::GetStaticData(gearMergeGem_);
                   // Color is the index into kTabs: 2 presses OnBlue and 5 presses OnRed. A
                   // missing row gives -1, and that or anything from 6 up fails the step before
                   // the array is read. A new quality needs its tab added at the matching place.
                   const int color = row ? row->Color : -1;
                   if (color < 0 || color >= static_cast<int>(std::size(kTabs)) ||
                       !Tap(forge, kTabs[color], fmt::format("turns the forge to the gems of quality {}", color)))
                     return Went::Fail("the forge lists no gem " + gearMergeGem_);
                   return Went::Stay();
                 }
                 // Only before the first pick, so that the log compares the merge's result with
                 // the full stock and not with a count read halfway through.
                 if (gearMerged_ == 0) gearGemsHeld_ = Held(gearMergeGem_);
                 if (!Tap(gem, "OnItemClick", fmt::format("picks gem {} for the merge ({} of {})", gearMergeGem_,
                                                          gearMerged_ + 1, kMergeGems)))
                   return Went::Fail("cannot pick the gem for the merge");
                 // Raised only after the tap went through; a failed pick has already left the
                 // step.
                 ++gearMerged_;
                 return Went::Stay();
               },
           .bound = kAnswerFrames,
           .late = Fails("the forge's gems for the merge could not be picked")},
          {.name = "merge",
           .wait = [&]() -> engine::Component* { return forge; },
           .act =
               [&] {
                 // Noted again, because gearMoney_ still holds the amount from before the gem was
                 // socketed. The merge's log should show the merge's own cost.
                 gearMoney_ = Held(ItemStaticData::MoneyItemID);
                 return Tap(forge, "OnOK", fmt::format("merges {} gems {} for {} money", kMergeGems, gearMergeGem_,
                                                       headless_player::Text(forge->CostText.get())))
                            ? Went::Next()
                            : Went::Fail("cannot press the forge's OK");
               }},
          {.name = "merge answer",
           .busy = [] { return ConnectionUI::IsShow(); },
           .wait = [&]() -> engine::Component* { return reward; },
           .act =
               [&] {
                 // The reward window is taken as the answer to the merge. The next step does not
                 // turn to the recipes until this window is gone, since it stands over the forge.
                 engine::Log::Infof("[Game] gems {} merged: held {} -> {}, money {} -> {}; the forge shows {}",
                                    gearMergeGem_, gearGemsHeld_, Held(gearMergeGem_), gearMoney_,
                                    Held(ItemStaticData::MoneyItemID), headless_player::Text(reward->Info.get()));
                 return Tap(reward, "OnClose", "closes the merge's rewards") ? Went::Next()
                                                                             : Went::Fail("cannot close the merge's rewards");
               },
           .bound = kAnswerFrames * 2,
           .late = Fails("the merge was not answered")},
          {.name = "recipe tab",
           .wait = [&]() -> engine::Component* { return reward ? nullptr : forge; },
           .act =
               [&] {
                 // The tab is a Toggle on the button's object, so it has to be fetched from there;
                 // without the object, tab is null.
                 auto* tab = forge->ItemExchangeButton_Equip ? forge->ItemExchangeButton_Equip->GetComponent<engine::Toggle>()
                                                             : nullptr;
                 return PressTab(tab, "opens the forge's equipment recipes") ? Went::Next()
                                                                             : Went::Fail("cannot open the forge's recipes");
               }},
          {.name = "recipe",
           .wait = [&]() -> engine::Component* { return RecipeRow(forge, kRecipe); },
           .act =
               [&] {
                 // Both counts are noted before anything is made. The answer step waits for more
                 // of 3102 than gearRecipeHeld_, while the 3101 count serves only the log.
                 gearRecipeHeld_ = Held("3102");
                 gearSourceHeld_ = Held("3101");
                 return Tap(RecipeRow(forge, kRecipe), "OnClick", std::string("picks recipe ") + kRecipe) ? Went::Next()
                                                                                                  : Went::Fail("cannot pick the recipe");
               },
           .bound = kAnswerFrames,
           .late = Fails(std::string("the forge lists no recipe ") + kRecipe)},
          {.name = "make",
           .wait = [&]() -> engine::Component* { return forge && forge->OKButton && forge->OKButton->activeInHierarchy() ? forge : nullptr; },
           .act =
               [&] {
                 // This is the same OnOK that started the merge; here the recipe has been picked
                 // first and the step has waited for the OK button to be active. The money is
                 // noted afresh for this purchase alone.
                 gearMoney_ = Held(ItemStaticData::MoneyItemID);
                 return Tap(forge, "OnOK", fmt::format("makes recipe {} for {} money", kRecipe,
                                                       headless_player::Text(forge->CostText.get())))
                            ? Went::Next()
                            : Went::Fail("cannot press the forge's OK");
               }},
          {.name = "make count",
           .wait = [&]() -> engine::Component* { return Key(keypad, "1"); },
           .act =
               [&] {
                 // Pressed on the key's object, so the line is logged by hand. The wait asks for
                 // the same key, which is why the act uses Key's result without a test.
                 engine::Log::Info("[Player] types 1 on the keypad");
                 Press(*Key(keypad, "1")->gameObject());
                 return Went::Next();
               }},
          {.name = "make confirm",
           .wait = [&]() -> engine::Component* { return keypad; },
           .act = [&] { return Tap(keypad, "OnConfirm", "confirms one make") ? Went::Next() : Went::Fail("cannot confirm the count"); }},
          // The box asking to make it is answered like every box.
          AnsweredStep(
              "make answer", [&] { return Held("3102") > gearRecipeHeld_; },
              [&] {
                // Reached when the held count of 3102 has risen above the one noted at the recipe
                // step, so the values printed first are from before the make and the others from
                // after it.
                engine::Log::Infof("[Game] recipe {} made: 3102 held {} -> {}, 3101 held {} -> {}, money {} -> {}", kRecipe,
                                   gearRecipeHeld_, Held("3102"), gearSourceHeld_, Held("3101"), gearMoney_,
                                   Held(ItemStaticData::MoneyItemID));
                return Went::Next();
              },
              "the recipe was not made"),
          LeaveHub("back", *lobby, Went::Fail("cannot leave the forge: the tool bar is hidden"), frame),
      }}), frame);
}
