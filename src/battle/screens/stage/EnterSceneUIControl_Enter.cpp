/*
 * Handles what the player starts from the stage-entry panel: entering a stage, sweeping it for
 * rewards, buying more passes, and setting the double items and toggles that go along. Entering
 * and sweeping both run a chain of checks that ends in a message at the first failure, and both
 * share the offer to buy a reset once the day's passes are used up. Entering turns the four slots
 * into a LoadLevelInfo; sweeping starts a coroutine that sends one request per run. Server answers
 * can arrive after the panel is gone, so callbacks use copies or checked handles and not a bare
 * panel pointer.
 */
#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "battle/model/SceneResultData.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/RequestRefusal.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "net/ConnectionUI.h"
#include "net/WWWError.h"
#include "startup/model/AccountData.h"

#include <charconv>
#include <memory>

namespace {

// Gives 0 when there is no game, no account manager or no such item, so callers need just compare
// the count with what they want.
int OwnedCount(std::string_view inItemID) {
  GameControl* game = GameControl::Existing();
  const ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const ItemData* item = items ? items->GetItemByID(inItemID) : nullptr;
  return item ? item->Count : 0;
}

void Toast(std::string_view inKey) { FloatingUpMessage::ShowMessage(TextSource::Get(inKey), true, 0); }

// The gold prices of today's resets, in the order they are bought; none
// without a record. A price that is not a number is read as 0 (logged).
std::vector<int> ResetPrices(const SceneStaticData& inScene, const SceneData* inRecord) {
  // "10-20" gives {10, 20}. The loop ends after the part behind the last dash, so a text without a
  // dash gives one price. An unreadable part still takes its place in the list, because the
  // position is matched with the number of resets already bought.
  std::vector<int> prices;
  if (!inRecord || inScene.ResetCost.empty()) return prices;
  std::string_view rest = inScene.ResetCost;
  while (true) {
    const size_t dash = rest.find('-');
    const std::string_view part = rest.substr(0, dash);
    int price = 0;
    if (std::from_chars(part.data(), part.data() + part.size(), price).ec != std::errc{}) {
      engine::Log::Warningf("[EnterSceneUIControl] stage {}: reset price '{}' is not a number", inScene.ID, part);
      price = 0;
    }
    prices.push_back(price);
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  return prices;
}

// The server's message is compared as a whole. An unknown message, or the empty one MoppingUp
// passes when there is neither an error nor a result, falls through to the network error.
std::string_view SweepErrorKey(const std::string& inMessage) {
  if (inMessage == StageManager::ErrorEnergyNotEnough) return "UI_MsgBox_EnergyNotEnough";
  if (inMessage == StageManager::ErrorStageNoOpen) return "UI_MsgBox_StageNoOpen";
  if (inMessage == StageManager::ErrorDataError) return "UI_MsgBox_DataError";
  if (inMessage == StageManager::ErrorTimesNotEnough) return "UI_MsgBox_TimesUsedUp";
  if (inMessage == StageManager::ErrorBagFull) return "UI_MsgBox_BagFull";
  return "UI_MsgBox_NetError";
}

// The sweep outlives the panel, so it holds it by a checked handle.
engine::Task CoMoppingUp(engine::Ref<EnterSceneUIControl> inPanel, std::string inSceneID, int inTimes) {
  static constexpr std::string_view kFlag = "MoppingUp";
  ConnectionUI::Show(kFlag);
  // Items are gathered over the runs, so that a failure in a later run still shows what the
  // earlier ones won.
  std::vector<ItemData> won;
  // The handle is tested before each run because the panel may go away during a wait. The sweep
  // then stops there and goes on to show what was won so far.
  for (int run = 0; run < inTimes && inPanel; ++run) {
    // The flags and the list are shared with the callback, which keeps its own hold on them and
    // can still write to them if this coroutine has ended by then. The list is copied since the
    // pointer leads into the server result.
    auto waiting = std::make_shared<bool>(true);
    auto ok = std::make_shared<bool>(false);
    auto items = std::make_shared<std::vector<ItemData>>();
    inPanel->MoppingUp([waiting, ok, items](bool success, const std::vector<ItemData>* list) {
      *ok = success;
      if (list) *items = *list;
      *waiting = false;
    });
    while (*waiting) co_yield engine::NextFrame{};
    // Leaves the loop and not the coroutine, so Hide below is reached. It must be called with the
    // same flag as Show.
    if (!*ok) break;
    won.insert(won.end(), items->begin(), items->end());
  }
  ConnectionUI::Hide(kFlag);
  const SceneStaticData* scene = SceneStaticData::GetStaticData(inSceneID);
  ExtraRewardUIControl::ShowPanel(scene ? scene->SceneName() : std::string(), won, nullptr, true);
  if (inPanel) {
    inPanel->DisplayDoubleItemCount();
    inPanel->DisplayMoppingInfo();
  }
}

}  // namespace

// The checks run from the cheapest to the player's own choice to the day's passes, and nothing is
// saved until they have passed. Helpers don't count for the first one: P1 or P2 must hold a hero.
void EnterSceneUIControl::OnEnterScene() {
  const SceneStaticData* scene = Scene();
  if (!scene) return;
  const EnterSceneSelectRolePetControl* p1 = Slot(RoleIndex1);
  const EnterSceneSelectRolePetControl* p2 = Slot(RoleIndex2);
  if ((!p1 || p1->RoleGenre().empty()) && (!p2 || p2->RoleGenre().empty())) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_EnterScene_NoSelectMsg"));
    return;
  }
  const ::AccountData* account = AccountData();
  // A missing account ends in the level message too, so the lines below can use the account
  // without further tests.
  if (!account || !account->Info || account->Info->Level < scene->MinLevel) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"),
                                   TextSource::GetFormat("UI_MsgBox_LevelNotEnoughArg", scene->MinLevel));
    return;
  }
  const SceneData* record = account->GetSceneData(scene->ID);
  // A PassLimit below 1 means no limit. With a limit of 5 and 5 passes used, 5 + 1 > 5 brings up
  // the reset offer. A stage without a record has used no pass.
  if (scene->PassLimit >= 1 && record && record->ToDayTimes + 1 > scene->PassLimit) {
    ProcessPassesUsedUp(*scene, record);
    return;
  }
  // The info is made first because CreateLoadLevelInfo also runs FixRolePetDuplicate on the slots.
  // Saving and pairing then work on the same team that goes into the stage.
  std::shared_ptr<LoadLevelInfo> info = CreateLoadLevelInfo();
  SaveNowRoleSetting();
  EquipPet();
  if (_Callback) {
    // The callback is taken out and the member cleared before the call, so that closing the panel,
    // even from inside the callback, can't answer a second time. The explicit nullptr is needed
    // because a moved-from std::function may still hold something.
    std::function<void(bool)> callback = std::move(_Callback);
    _Callback = nullptr;
    callback(true);
    return;
  }
  if (const auto& report = StageEntryServices::Current().Screens.EnterGameEvent) report(scene->ID);
  StageControl::SetLastSceneID(info->SceneStaticID);
  if (StageControl* stages = StageControl::Current())
    stages->LoadLevelAsync(std::move(info), NewLoadingPanel::LoadingType::Random, false, false);
}

// Three outcomes: all resets bought, no resets for sale, or an offer at the next price. With
// prices {10, 20}, one reset bought offers 20 and two bought give the message that no more are
// left.
void EnterSceneUIControl::ProcessPassesUsedUp(const SceneStaticData& inScene, const SceneData* inRecord) {
  const std::vector<int> prices = ResetPrices(inScene, inRecord);
  // A negative count is raised to 0, since the number is used as an index into the prices.
  const int resets = inRecord ? std::max(inRecord->ResetTimes, 0) : 0;
  if (!prices.empty() && resets >= static_cast<int>(prices.size())) {
    const std::string text = TextSource::Get("UI_MsgBox_ResetTimesNotEnough");
    MessageBoxControl::ShowMessage(text, text);
    return;
  }
  if (prices.empty()) {
    Toast("UI_MsgBox_TimesUsedUp");
    return;
  }
  const int price = prices[static_cast<size_t>(resets)];
  const std::string sceneID = inScene.ID;
  MessageBoxControl::ShowGoldMessage(
      TextSource::Get("UI_MsgBox_Confirm"), TextSource::GetFormat("UI_MsgBox_TimesNotEnough", price),
      std::to_string(price),
      [sceneID, price](MessageBoxControl::eMessageBoxResult result) {
        // The player presses Enter again on the refreshed record.
        if (result == MessageBoxControl::eMessageBoxResult::Yes) BuyPassReset(sceneID, price, {});
      },
      true, "");
}

// Works without a panel, as the box may outlive it. The gold is checked here to spare a request
// that would be refused; the server can still refuse, and its message is then looked up in
// kRefusals. inReset runs only after a success and may be empty.
void EnterSceneUIControl::BuyPassReset(const std::string& inSceneID, int inPrice, std::function<void()> inReset) {
  // Static, so that the table still exists when the server's answer comes in and the lambda reads
  // it.
  static constexpr RequestRefusal::Text kRefusals[] = {
      {StageManager::ErrorGoldNotEnough, "UI_MsgBox_GoldNotEnough"},
      {StageManager::ErrorTimesNotEnough, "UI_MsgBox_ResetTimesNotEnough"},
      {StageManager::ErrorStageNoOpen, "UI_MsgBox_StageNoOpen"}};
  GameControl* game = GameControl::Existing();
  StageManager* stages = game && game->AccountManager ? game->StageManager() : nullptr;
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  if (!stages || !account || !account->Info) return;
  if (account->Info->Gold() < inPrice) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_GoldNotEnough"));
    return;
  }
  stages->ResetPassLimit(inSceneID, [inReset = std::move(inReset)](bool ok, const WWWError* inError) {
    if (!ok) {
      RequestRefusal::Show(inError, kRefusals);
      return;
    }
    if (inReset) inReset();
  });
}

// Besides building the info, this changes state: it fixes duplicates in the slots and stores the
// continuous-fight choice in s_LastIsContinuousFight. A missing slot counts as an empty one.
std::shared_ptr<LoadLevelInfo> EnterSceneUIControl::CreateLoadLevelInfo() {
  auto info = std::make_shared<LoadLevelInfo>(EnterSceneID);
  info->TeamSet = 0;
  FixRolePetDuplicate();
  const auto genre = [this](int i) {
    const EnterSceneSelectRolePetControl* slot = Slot(i);
    return slot ? slot->RoleGenre() : std::string();
  };
  const auto pet = [this](int i) {
    const EnterSceneSelectRolePetControl* slot = Slot(i);
    return slot ? slot->PetID() : std::string();
  };
  info->AddRole(genre(RoleIndex1), pet(RoleIndex1));
  info->AddRole(genre(RoleIndex2), pet(RoleIndex2));
  info->AddHelper(genre(HelperIndex1), pet(HelperIndex1));
  const EnterSceneSelectRolePetControl* h2 = Slot(HelperIndex2);
  const ::GameFriendFightData* lent = h2 ? h2->GameFriendFightData() : nullptr;
  const ::AccountData* account = AccountData();
  const std::string owner = lent ? lent->FightAccountData.ID() : std::string();
  // Only a friend's hero is worked out against the friend's copy; the
  // player's own hero in H2 has an empty copy around it, and goes by id
  // against the player's account like H1.
  if (h2 && h2->IsUseFriend && !h2->RoleGenre().empty() && lent && !owner.empty() &&
      owner != (account ? account->ID() : std::string())) {
    const RoleData role = lent->Role();
    info->AddHelper(&role, lent->FightAccountData, pet(HelperIndex2));
    info->HelpFriendName = lent->FightAccountData.Info ? lent->FightAccountData.Info->Name : std::string();
  } else {
    info->AddHelper(genre(HelperIndex2), pet(HelperIndex2));
  }
  info->BattleBuff = std::make_shared<BattleBuff>();
  // The visible marks are the record of the choice; there is no separate flag for a chosen double
  // item.
  info->BattleBuff->UseMoneyDoubleItem = MoneyDoubleSelect && MoneyDoubleSelect->activeSelf();
  info->BattleBuff->UseExpDoubleItem = ExpDoubleSelect && ExpDoubleSelect->activeSelf();
  info->BattleBuff->UseItemDoubleItem = ItemDoubleSelect && ItemDoubleSelect->activeSelf();
  info->IsSkipStory = SkipStoryToggle && SkipStoryToggle->isOn();
  const SceneStaticData* scene = Scene();
  // The toggle alone isn't enough. A stage that can't continue gives false whatever the toggle
  // shows.
  info->IsContinuousFight = scene && scene->CanContinue && ContinuousFightToggle && ContinuousFightToggle->isOn();
  info->IsEnterSceneByGM = IsFromGmTool;
  s_LastIsContinuousFight = info->IsContinuousFight;
  return info;
}

// Accepts 1 or 3 runs and ignores other numbers without a message. The later checks go through
// stars, passes and sweep items, and the first that fails tells the player why.
void EnterSceneUIControl::OnMoppingUp(int inTimes) {
  if (inTimes != 1 && inTimes != 3) return;
  const SceneStaticData* scene = Scene();
  if (!scene || !scene->CanPassCard) return;
  if (inTimes == 3 && !scene->CanPass3Time()) return;
  const SceneData* record = StageControl::GetSceneData(scene->ID);
  if (!record || record->Star() < 3) {
    Toast("UI_MsgBox_MoppingUpNo3Star");
    return;
  }
  // All runs must fit into the day's limit at once. With 3 of 5 passes used, three runs need 6 and
  // bring up the reset offer, while one run needs 4 and goes on.
  if (!(scene->PassLimit < 1 || record->ToDayTimes + inTimes <= scene->PassLimit)) {
    ProcessPassesUsedUp(*scene, record);
    return;
  }
  if (OwnedCount(ItemStaticData::MoppingUpItemID) < inTimes) {
    Toast("UI_MsgBox_MoppingUpItemNotEnough");
    return;
  }
  StageControl* stages = StageControl::Current();
  if (!stages) return;
  engine::Ref<EnterSceneUIControl> self(this);
  // The limit check answers through a callback, by which time the panel may be gone, so the handle
  // is tested again. The coroutine is started on the game object and not on the panel, so closing
  // the panel doesn't stop a sweep halfway.
  stages->CheckLimit(record->StaticData(), [self, inTimes](bool ok) {
    GameControl* game = GameControl::Existing();
    if (!ok || !self || !game) return;
    game->StartCoroutine(self->MoppingUp(inTimes));
  }, std::string(), inTimes);
}

engine::Task EnterSceneUIControl::MoppingUp(int inTimes) {
  // The scene ID is passed by value and kept by the coroutine, which still needs it for the title
  // of the reward panel if this panel is gone.
  return CoMoppingUp(engine::Ref<EnterSceneUIControl>(this), EnterSceneID, inTimes);
}

// Builds the list of items a run uses up: "64-56-" is the sweep item and the money item, and the
// item double, if chosen, ends the text without a dash. The bag is asked again for each run, so a
// double item that has run out is left out though its mark is still on.
std::string EnterSceneUIControl::MoppingUpUseItems() const {
  const auto chosen = [](const engine::Ref<engine::GameObject>& inMark, std::string_view inItemID) {
    return inMark && inMark->activeSelf() && OwnedCount(inItemID) >= 1;
  };
  std::string text = std::string(ItemStaticData::MoppingUpItemID) + "-";
  if (chosen(MoneyDoubleSelect, ItemStaticData::MoneyDoubleItemID))
    text += std::string(ItemStaticData::MoneyDoubleItemID) + "-";
  if (chosen(ExpDoubleSelect, ItemStaticData::ExpDoubleItemID))
    text += std::string(ItemStaticData::ExpDoubleItemID) + "-";
  if (chosen(ItemDoubleSelect, ItemStaticData::ItemDoubleItemID)) text += std::string(ItemStaticData::ItemDoubleItemID);
  return text;
}

// Sends a single run; the coroutine above calls it once per run. The callback must be called on
// every path, failure included, because the coroutine waits for it and would otherwise never go
// on. On failure the list is null.
void EnterSceneUIControl::MoppingUp(std::function<void(bool, const std::vector<ItemData>*)> inCallback) {
  GameControl* game = GameControl::Existing();
  StageManager* stages = game && game->AccountManager ? game->StageManager() : nullptr;
  if (!stages) {
    if (inCallback) inCallback(false, nullptr);
    return;
  }
  stages->MoppingUp(EnterSceneID, 1, MoppingUpUseItems(), StageControl::GetCharacterGenres(),
                    [inCallback](const WWWError* inError, const SceneResultData* inResult) {
                      if (inError || !inResult) {
                        Toast(SweepErrorKey(inError ? inError->Message : std::string()));
                        if (inCallback) inCallback(false, nullptr);
                        return;
                      }
                      if (inCallback) inCallback(true, &inResult->ItemList);
                    });
}

void EnterSceneUIControl::OnClickDoubleItem(engine::GameObject* inSelectObj) {
  if (!inSelectObj) return;
  for (const DoubleItem& item : DoubleItems()) {
    if (item.Select != inSelectObj) continue;
    const SceneStaticData* scene = Scene();
    // Ownership is read from the count label, so the label must be up to date. That is why a
    // finished sweep calls DisplayDoubleItemCount.
    const bool owned = item.Count && item.Count->text != "X0";
    if (scene && scene->CanUseDoubleItem && owned)
      inSelectObj->SetActive(!inSelectObj->activeSelf());
    else
      inSelectObj->SetActive(false);
    return;
  }
}

void EnterSceneUIControl::OnClickDoubleItemByName(std::string_view inSelectName) {
  for (const DoubleItem& item : DoubleItems())
    if (item.Select && item.Select->name() == inSelectName) {
      OnClickDoubleItem(item.Select);
      return;
    }
}

// While continuous fight is on, skip story can't be turned off: the toggle, its mark and the
// stored value are all set back to on.
void EnterSceneUIControl::OnSkipStoryToggle() {
  if (ContinuousFightToggle && ContinuousFightToggle->isOn()) {
    engine::PlayerPrefs::SetInt(SkipStoryKey, 1);
    // Set without notifying, since a normal set would call this handler again.
    if (SkipStoryToggle) SkipStoryToggle->SetIsOnWithoutNotify(true);
    EngineHelper::SetActivity(SkipStorySelect.get(), true);
    return;
  }
  const bool on = SkipStoryToggle && SkipStoryToggle->isOn();
  engine::PlayerPrefs::SetInt(SkipStoryKey, on ? 1 : 0);
  EngineHelper::SetActivity(SkipStorySelect.get(), on);
}

// Turning it on takes skip story along; turning it off leaves skip story as it is, and the player
// can then change it freely.
void EnterSceneUIControl::OnContinuousFightToggle() {
  if (!ContinuousFightToggle || !ContinuousFightToggle->isOn()) {
    engine::PlayerPrefs::SetInt(ContinuousFightKey, 0);
    return;
  }
  engine::PlayerPrefs::SetInt(ContinuousFightKey, 1);
  engine::PlayerPrefs::SetInt(SkipStoryKey, 1);
  if (SkipStoryToggle) SkipStoryToggle->SetIsOnWithoutNotify(true);
  EngineHelper::SetActivity(SkipStorySelect.get(), true);
}

// Opens the hero screen on the first hero in the account, or with an empty ID when there is no
// account or no hero. Nothing happens if no screen has been set for it.
void EnterSceneUIControl::OnTeamUI() {
  const auto& show = StageEntryServices::Current().Screens.ShowRoleUI;
  const ::AccountData* account = AccountData();
  const std::vector<std::string> ids = account ? account->RoleIDs() : std::vector<std::string>{};
  if (show) show(ids.empty() ? std::string() : ids.front());
}
