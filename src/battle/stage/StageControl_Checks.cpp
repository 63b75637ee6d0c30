/*
 * Decides whether the player may enter a stage and reports true or false through a callback.
 * CheckLimit runs the immediate tests in a fixed order, then chains energy and activity, which may
 * stop at a purchase box and so continue in callbacks. A failing test shows its message first;
 * closing that box leads to ProcessCheckStageLimitFail, which answers and may go back to the
 * lobby. Account data and services are looked up afresh by each check, since time passes while a
 * box is open. Callbacks are wrapped by Once, so a second answer is dropped.
 */
#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/EnergyCostStaticData.h"

#include <memory>
#include <utility>

namespace {

// Null when there is no game control or it has no account, so callers test the result before use.
AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Every check answers once, whatever the boxes and requests do.
std::function<void(bool)> Once(std::function<void(bool)> inCallback) {
  // The callback sits behind a shared pointer because the returned function is copied into several
  // lambdas. If each copy held its own callback, each could answer once.
  auto pending = std::make_shared<std::function<void(bool)>>(std::move(inCallback));
  return [pending](bool ok) {
    // Taken out and cleared before the call, so an answer that re-enters while the callback runs
    // finds nothing to call. The explicit null is needed because a moved-from std::function need
    // not be empty.
    std::function<void(bool)> callback = std::move(*pending);
    *pending = nullptr;
    if (callback) callback(ok);
  };
}

// A notice with one button; inClosed runs when it is closed with any button,
// or at once when no box could be made, so the check still answers.
void Notice(std::string_view inTitleKey, const std::string& inContent, std::function<void()> inClosed) {
  MessageBoxControl* box = MessageBoxControl::ShowMessage(
      TextSource::Get(inTitleKey), inContent, [inClosed](MessageBoxControl::eMessageBoxResult) { inClosed(); });
  if (!box) {
    engine::Log::Warningf("[StageControl] no message box for {}", inContent);
    inClosed();
  }
}

// Empty for a stage without an activity, a lookup that is not installed, or an ID the lookup does
// not know. Callers take all three as "no activity rule" and pass. find is tested first because
// calling an empty std::function throws.
std::optional<StageEntryActivity> ActivityOf(const SceneStaticData& inScene) {
  const auto& find = StageEntryServices::Current().ActivityManager.GetStaticData;
  if (inScene.Activity.empty() || !find) return std::nullopt;
  return find(inScene.Activity);
}

// Empty for a blank ID, a lookup that is not installed, or an activity without a record; both
// attempts tests then let the stage through.
std::optional<StageEntryActivityRecord> RecordOf(const std::string& inActivityID) {
  const auto& find = StageEntryServices::Current().ActivityManager.GetActivityData;
  if (inActivityID.empty() || !find) return std::nullopt;
  return find(inActivityID);
}

}  // namespace

// The order of the tests decides which message the player sees, as the first failure ends the run.
// inEnergyTimes scales the energy test alone. Without a stage row there is nothing to test and the
// answer is true.
void StageControl::CheckLimit(const SceneStaticData* inSceneData, std::function<void(bool)> inCallback,
                              const std::string& inUIFunction, int inEnergyTimes) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  if (!inSceneData) {
    answer(true);
    return;
  }
  const ::AccountData* account = Account();
  engine::Ref<StageControl> self(this);
  // Shared end of the refusals. It goes through the control so the player can be sent back to the
  // lobby; if the control is gone by the time a box closes, the caller still gets its false.
  const auto fail = [self, answer, inUIFunction] {
    if (self)
      self->ProcessCheckStageLimitFail(answer, inUIFunction);
    else
      answer(false);
  };

  if (!CheckBag()) {
    Notice("UI_MsgBox_Confirm", TextSource::Get("UI_MsgBox_BagFull"), fail);
    return;
  }
  const ItemStaticData* costItem = nullptr;
  // costItem is filled in on failure too, so the message can name what is short. It stays null if
  // the item has no row, and the brackets are then empty.
  if (!CheckSceneCostItem(*inSceneData, &costItem)) {
    const std::string name = costItem ? costItem->ItemName() : std::string();
    Notice("UI_MsgBox_Confirm", "[" + name + "]" + TextSource::Get("UI_MsgBox_ItemNotEnough"), fail);
    return;
  }
  // A missing account is refused like a level that is too low. The tests below rely on this: the
  // daily limit uses account without another null test.
  if (!account || !account->Info || account->Info->Level < inSceneData->MinLevel) {
    Notice("UI_MsgBox_Confirm", TextSource::GetFormat("UI_MsgBox_LevelNotEnoughArg", inSceneData->MinLevel), fail);
    return;
  }
  // Refuses only when no attempt is left and none can be bought. Offering the purchase is left to
  // CheckActivity, the last step, so the player is not asked to pay before the other tests have
  // passed.
  if (!CheckActivityCount_IncludeGoldCount(*inSceneData)) {
    Notice("UI_MsgBox_Confirm", TextSource::Get("UI_Activity_NoCount"), fail);
    return;
  }
  // A limit below 1 means no limit. With a limit of 5, four passes today still let the player in
  // and the fifth closes the stage. A stage without a record has no passes to count.
  if (inSceneData->PassLimit >= 1) {
    const SceneData* record = account->GetSceneData(inSceneData->ID);
    if (record && record->ToDayTimes >= inSceneData->PassLimit) {
      Notice("UI_MsgBox_Confirm", TextSource::Get("UI_MsgBox_TimesUsedUp"), fail);
      return;
    }
  }
  // The ID is kept instead of the row pointer, because the energy answer may come after a
  // purchase. The row is looked up again then, and a row that is no longer there counts as a
  // refusal.
  const std::string sceneID = inSceneData->ID;
  CheckEnerge(inSceneData, inEnergyTimes, [self, sceneID, answer, fail](bool ok) {
    const SceneStaticData* row = SceneStaticData::GetStaticData(sceneID);
    if (!ok || !self || !row) {
      // No Notice here: the energy check has already shown its own box where it had one to show.
      fail();
      return;
    }
    self->CheckActivity(*row, [answer, fail](bool passed) {
      if (passed)
        answer(true);
      else
        fail();
    });
  });
}

// A missing account passes here and is refused by the level test instead.
bool StageControl::CheckBag() {
  const ::AccountData* account = Account();
  return !(account && account->Info && account->Info->BagIsFull());
}

// True when the entry costs no item. Otherwise outItem receives the row of the item to pay with,
// whether or not the player holds enough.
bool StageControl::CheckSceneCostItem(const SceneStaticData& inSceneData, const ItemStaticData** outItem) {
  if (outItem) *outItem = nullptr;
  const ::AccountData* account = Account();
  const SceneData* record = account ? account->GetSceneData(inSceneData.ID) : nullptr;
  const EnergyCostStaticData* cost = inSceneData.GetCost(record);
  if (!cost || cost->ItemID.empty() || cost->ItemCount == 0) return true;
  if (outItem) *outItem = ItemStaticData::GetStaticData(cost->ItemID);
  GameControl* game = GameControl::Existing();
  const ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const ItemData* held = items ? items->GetItemByID(cost->ItemID) : nullptr;
  // Compares the count of the single entry GetItemByID returns, not a sum over stacks: two stacks
  // of 1 do not pay a cost of 2.
  return held && held->Count >= cost->ItemCount;
}

void StageControl::CheckEnerge(const SceneStaticData* inSceneData, int inTimes, std::function<void(bool)> inCallback) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  const ::AccountData* account = Account();
  if (!inSceneData || !account || !account->Info) {
    answer(false);
    return;
  }
  // The energy for one entry, multiplied by the number of entries in 64 bits. At 6 a stage, ten
  // entries need 60: 60 passes, 50 leads to the offer.
  const long long one = inSceneData->GetEnergy(account->GetSceneData(inSceneData->ID), 1);
  if (account->Info->Energy >= one * inTimes) {
    answer(true);
    return;
  }
  // The outcome of the purchase becomes the answer; the energy is not measured again afterwards.
  OfferEnergy(answer);
}

void StageControl::OfferEnergy(std::function<void(bool)> inCallback) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  const ::AccountData* account = Account();
  const auto& product = StageEntryServices::Current().StoreManager.BuyEnergyStoreStaticData;
  // The offer is made only if a product is known and the gold covers its price. In the other cases
  // the player gets a plain notice and the answer is false once it closes.
  if (std::optional<StageEntryEnergyProduct> store = product ? product() : std::nullopt;
      store && account && account->Info && account->Info->Gold() >= store->Price) {
    CheckEnerge(*store, answer);
    return;
  }
  Notice("UI_MsgBox_Msg", TextSource::Get("UI_MsgBox_EnergyNotEnough"), [answer] { answer(false); });
}

void StageControl::CheckEnerge(const StageEntryEnergyProduct& inStore, std::function<void(bool)> inCallback) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  // The ID is copied because inStore is a local of the caller and is gone when the box is closed.
  const std::string storeID = inStore.ID;
  MessageBoxControl* box = MessageBoxControl::ShowGoldMessage(
      TextSource::Get("UI_MsgBox_Msg"), TextSource::GetFormat("UI_Store_AddEnergyConfirm", inStore.Count, inStore.Price),
      TextSource::GetFormat("UI_Store_AddEnergy", inStore.Price),
      [answer, storeID](MessageBoxControl::eMessageBoxResult result) {
        if (result != MessageBoxControl::eMessageBoxResult::Yes) {
          answer(false);
          return;
        }
        // Looked up when the button is pressed, so a service replaced while the box was open is
        // the one used.
        const auto& buy = StageEntryServices::Current().StoreManager.BuyItem;
        if (!buy) {
          answer(false);
          return;
        }
        ConnectionUI::Show("BuyItem");
        buy(storeID, [answer](bool ok) {
          // Hidden with the name it was shown under, and before the answer, so whatever the answer
          // starts comes after the waiting display.
          ConnectionUI::Hide("BuyItem");
          answer(ok);
        });
      },
      false, "");
  // Without a box its callback cannot run, so the answer has to be given here.
  if (!box) answer(false);
}

bool StageControl::CheckActivityCount_IncludeGoldCount(const SceneStaticData& inSceneData) const {
  const std::optional<StageEntryActivity> activity = ActivityOf(inSceneData);
  if (!activity) return true;
  const std::optional<StageEntryActivityRecord> record = RecordOf(activity->ID);
  if (!record) return true;
  // Does not compare gold. An activity with no attempt left but CheckCanReset set passes here even
  // if the player cannot pay; CheckActivityCountWhenEnterScene settles that later.
  return !(activity->NeedCheckCountWhenEnterScene && !record->CheckCount && !record->CheckCanReset);
}

void StageControl::CheckActivity(const SceneStaticData& inSceneData, std::function<void(bool)> inCallback) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  const std::optional<StageEntryActivity> activity = ActivityOf(inSceneData);
  if (!activity) {
    answer(true);
    return;
  }
  // One refusal for both a closed activity and an unmet earlier stage.
  const auto cantPlay = [answer] {
    Notice("UI_MsgBox_Msg", TextSource::Get("UI_Activity_CantPlay"), [answer] { answer(false); });
  };
  if (!activity->IsInTime) {
    cantPlay();
    return;
  }
  if (!activity->PreScene.empty()) {
    const SceneData* record = GetSceneData(activity->PreScene);
    // The earlier stage needs at least one star. A record of "000" is refused just like no record
    // at all.
    if (!record || record->Star() == 0) {
      cantPlay();
      return;
    }
  }
  CheckActivityCountWhenEnterScene(inSceneData, answer);
}

void StageControl::CheckActivityCountWhenEnterScene(const SceneStaticData& inSceneData,
                                                    std::function<void(bool)> inCallback) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  const std::optional<StageEntryActivity> activity = ActivityOf(inSceneData);
  const std::optional<StageEntryActivityRecord> record = activity ? RecordOf(activity->ID) : std::nullopt;
  // Passes when there is no activity, no record, an attempt left, or no attempts rule for this
  // activity. Past this point an attempt must be bought.
  if (!activity || !record || record->CheckCount || !activity->NeedCheckCountWhenEnterScene) {
    answer(true);
    return;
  }
  const ::AccountData* account = Account();
  const int gold = account && account->Info ? account->Info->Gold() : 0;
  // At a reset cost of 50, a player with 10 gold gets the notice and one with 50 gets the offer.
  if (!record->CheckCanReset || gold < record->ResetCost) {
    Notice("UI_MsgBox_Msg", TextSource::Get("UI_Activity_NoCount"), [answer] { answer(false); });
    return;
  }
  CheckActivityCount(*activity, TextSource::GetFormat("UI_Activity_NoCountCanReset", record->ResetCost),
                     TextSource::GetFormat("UI_Activity_AddActivityCount", record->ResetCost), record->ResetCost,
                     answer, false);
}

void StageControl::CheckActivityCount(const StageEntryActivity& inActivity, const std::string& inMessage,
                                      const std::string& inGoldMessage, int, std::function<void(bool)> inCallback,
                                      bool isCancelButtonChangeOrder) {
  std::function<void(bool)> answer = Once(std::move(inCallback));
  const std::string activityID = inActivity.ID;
  MessageBoxControl* box = MessageBoxControl::ShowGoldMessage(
      TextSource::Get("UI_MsgBox_Msg"), inMessage, inGoldMessage,
      [answer, activityID](MessageBoxControl::eMessageBoxResult result) {
        if (result != MessageBoxControl::eMessageBoxResult::Yes) {
          answer(false);
          return;
        }
        const auto& buy = StageEntryServices::Current().ActivityManager.AddAcivityCount;
        if (!buy) {
          answer(false);
          return;
        }
        ConnectionUI::Show("AddAcivityCount");
        buy(activityID, [answer](bool ok) {
          ConnectionUI::Hide("AddAcivityCount");
          answer(ok);
        });
      },
      false, "");
  // Must stay ahead of the button changes below, which use box.
  if (!box) {
    answer(false);
    return;
  }
  if (isCancelButtonChangeOrder) {
    if (box->CheckNOButton) box->CheckNOButton->SetActive(false);
    if (box->CheckOKButton) box->CheckOKButton->SetActive(true);
  }
}

void StageControl::ProcessCheckStageLimitFail(std::function<void(bool)> inCallback, const std::string& inUIFunction) {
  // The refusal is answered first: a refused load still holds the loader,
  // which would drop the way back to the lobby.
  if (inCallback) inCallback(false);
  // A lobby tool bar means the player is already in the lobby and stays there. Elsewhere the lobby
  // is loaded and inUIFunction goes along with it.
  if (!LobbyToolBar::Instance()) BackLobbyScene(inUIFunction);
}

void StageControl::ProcessAskBackLobby(const std::string& inUIFunction) {
  engine::Ref<StageControl> self(this);
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_BackToLobby"),
                                  [self, inUIFunction](MessageBoxControl::eMessageBoxResult result) {
                                    if (result != MessageBoxControl::eMessageBoxResult::Yes) return;
                                    // The control may be gone when the box closes. ResumeGame is
                                    // static, so it runs after a Yes either way.
                                    if (self) self->BackLobbyScene(inUIFunction);
                                    GameControl::ResumeGame();
                                  });
}
