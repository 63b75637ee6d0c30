/*
 * Runs the pet in the lobby corner: loading its model, choosing its idle motion, counting down
 * head touches and handing out its gift. CoLoadLive2D comes first, waiting for the showroom,
 * wiring the callbacks and then starting the gift check. From then on ProcessPetTouchHead
 * refreshes the feeling panel from the account and pet data, and OnTouchHeadSuccess asks it to
 * show that panel through a flag. Requests go out through the PetCorner hooks, each tested before
 * it is called, and their answers look the pet or setting up again.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/RequestRefusal.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainLookups.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "pets/PetManager.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/algorithm/string/trim.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace {

using lobby_main::Info;
using lobby_main::IsGameReady;

constexpr std::string_view kRewardTitle = "UI_MsgBox_GetItem";

}  // namespace

// Finds the player's own copy of the pet the showroom displays. Null means that the game data, the
// showroom row or the manager is not there, or that the lookup found none. The item stays with the
// item manager, so callers ask again after a wait instead of keeping the pointer.
ItemData* LobbyMainUIControl::NowPetItem() const {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountData()) return nullptr;
  const PetShowStaticData* row = Game::LobbyControl::LobbyPetStaticData();
  ::AccountManager* root = game->AccountManager.get();
  if (!row || !root || !root->ItemManager) return nullptr;
  return root->ItemManager->GetPetByID(row->ID);
}

engine::Task LobbyMainUIControl::CoLoadLive2D() {
  engine::Log::Info("[LobbyMainUIControl] lobby pet: waiting to load");
  while (!IsGameReady()) co_yield engine::WaitForEndOfFrame{};
  while (NewLoadingPanel::IsShow()) co_yield engine::WaitForEndOfFrame{};
  // The pet display can appear later than the showroom itself, so both are awaited, one look per
  // frame.
  while (true) {
    Game::LobbyControl* showroom = Game::LobbyControl::Instance();
    if (showroom && showroom->LobbyPetLive2DControl) break;
    co_yield engine::WaitForEndOfFrame{};
  }
  engine::Log::Info("[LobbyMainUIControl] lobby pet: showroom ready");
  co_yield engine::NextFrame{};

  // Looked up again because a frame has passed since the loop saw it.
  Game::LobbyControl* showroom = Game::LobbyControl::Instance();
  if (!showroom) co_return;
  engine::Ref<PetLive2DControl> view = PetLive2D;
  // The showroom can call this after the corner view is gone, so the callback holds and tests a
  // reference to the view.
  showroom->OnPlayPetChronopher = [view](const PetBehaviorStaticData& inRow, float inWait) {
    if (view) view->OnPlayPetChronopher(inRow, inWait);
  };

  if (NowPetItem() && PetLive2D) {
    const PetShowStaticData* row = Game::LobbyControl::LobbyPetStaticData();
    const std::string petID = row ? row->ID : std::string();
    engine::Ref<Game::LobbyPetLive2DControl> display = showroom->LobbyPetLive2DControl;
    engine::Ref<PetLive2DControl> corner = PetLive2D;
    corner->LoadLive2D(petID);
    // Ready means that the display carries the requested pet and its model has finished
    // initialising. The id test keeps a previous pet's finished model from ending the wait early.
    auto shown = [&] {
      const RenderToTextureLive2dModel* model = display ? display->Model() : nullptr;
      return display->NowPetID() == petID && model && model->IsInit;
    };
    while (display && corner && !shown()) co_yield engine::WaitForEndOfFrame{};
    // Fetched anew, since the wait may have lasted many frames and the pet data may have changed
    // meanwhile.
    if (ItemData* pet = NowPetItem()) ProcessFeeling(*pet);
  }

  if (PetLive2D) {
    EngineHelper::SetActivity(PetLive2D->TouchHeadPromat.get(), false);
    engine::Ref<LobbyMainUIControl> self = this;
    PetLive2D->OnTouchHeadSuccess = [self] {
      if (self) self->OnTouchHeadSuccess();
    };
  }
  // Runs even when no pet was loaded, because the gift does not depend on the model.
  ProcessPetGift();
}

// Picks an idle motion for the pet's feeling band, at random among the table rows of that band.
// Index 0 stands for Feeling_1 and 4 for Feeling_5; missing pet data counts as -1. An index
// outside that range or a band without a row falls through to the normal motion.
void LobbyMainUIControl::ProcessFeeling(const ItemData& inPetItem) {
  if (!PetLive2D) return;
  using Type = PetBehaviorStaticData::EBehaviorType;
  static constexpr Type kBands[] = {Type::Feeling_1, Type::Feeling_2, Type::Feeling_3, Type::Feeling_4,
                                    Type::Feeling_5};
  const int band = inPetItem.PetData ? inPetItem.PetData->FeelProductIndex() : -1;
  if (band >= 0 && band < 5) {
    const PetBehaviorStaticData* row =
        PetBehaviorStaticData::GetRandomStaticData(inPetItem.PetID(), static_cast<int32_t>(kBands[band]));
    if (row) {
      // The table cells are trimmed because a stray space would become part of the file name.
      PetLive2D->SetIdleMotion(boost::algorithm::trim_copy(row->BehaviorFile), boost::algorithm::trim_copy(row->FaceFile),
                               true);
      return;
    }
  }
  PetLive2D->SetIdleMotion("Normal_Body.mtn", "Normal.mtn", true);
}

// Formats minutes and seconds: 125 gives 02:05 and a negative value gives 00:00. Minutes do not
// roll over into hours, so 3600 reads 60:00.
std::string LobbyMainUIControl::TouchTimerText(int inSeconds) {
  const int seconds = std::max(inSeconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// Meant to be called repeatedly: it measures the time since its own last call, so the hide delay
// does not depend on how often it runs.
void LobbyMainUIControl::ProcessPetTouchHead() {
  const float now = engine::Time::time();
  // A negative last time marks the first call, which must count as zero seconds or the whole
  // running time would be added at once.
  const float elapsed = m_LastPetStepTime < 0 ? 0 : now - m_LastPetStepTime;
  m_LastPetStepTime = now;
  ItemData* pet = NowPetItem();
  if (!pet || !pet->PetData) {
    EngineHelper::SetActivity(PetFeelObject.get(), false);
    EngineHelper::SetActivity(TouchHeadObject.get(), false);
    return;
  }
  ::AccountInfo* info = Info();
  // Without account info this is false, which also hides the reset button.
  const bool noTouchLeft = info && info->TouchHead == 0;
  EngineHelper::SetActivity(TouchHeadResetButton.get(),
                            noTouchLeft && PetManager::ResetCount < PublicVariableStaticData::PetResetTimes());

  // The flag is a one-time request: it opens both objects, restarts the hide clock and is cleared.
  // A further touch therefore extends the display by a full period.
  if (IsShowPetFeelObject) {
    EngineHelper::SetActivity(PetFeelObject.get(), true);
    EngineHelper::SetActivity(TouchHeadObject.get(), true);
    HideTime = 0;
    IsShowPetFeelObject = false;
  } else {
    HideTime += elapsed;
    if (HideTime > kPetPanelShowSeconds) {
      EngineHelper::SetActivity(PetFeelObject.get(), false);
      EngineHelper::SetActivity(TouchHeadObject.get(), false);
    }
  }

  const PetData& data = *pet->PetData;
  EngineHelper::SetTextValue(PetFeelLevel.get(), std::to_string(data.FeelLevel));
  // The goal is the next level's love value; at the top level, where no next row exists, the
  // current row stands in. Feeling 50 towards 200 reads 50/200 and fills a quarter of the bar.
  const PetLoveLevelStaticData* next = PetLoveLevelStaticData::GetStaticData(data.FeelLevel + 1);
  if (!next) next = PetLoveLevelStaticData::GetStaticData(data.FeelLevel);
  const int32_t neededValue = next ? next->LoveValue : 0;
  const float needed = static_cast<float>(neededValue);
  EngineHelper::SetTextValue(PetFeeling.get(), fmt::format("{}/{}", data.Feeling, neededValue));
  // Nothing more to reach reads as a full bar, not a division by zero.
  if (PetFeelBar) PetFeelBar->fillAmount = needed > 0 ? std::clamp(data.Feeling / needed, 0.0f, 1.0f) : 1.0f;

  if (!info) return;
  // Brings the touch count up to date first, since the sprite and the timer below both read it.
  info->UpdateTouchHeadByTime();
  if (TouchHeadCount && !CountImage.empty()) {
    // Clamped to the images at hand: with six images, a count of nine shows the last one.
    const int index = std::clamp(info->TouchHead, 0, static_cast<int>(CountImage.size()) - 1);
    TouchHeadCount->sprite = CountImage[static_cast<size_t>(index)];
  }
  if (info->TouchHead < PublicVariableStaticData::PetTouchHeadCheck())
    EngineHelper::SetTextValue(TouchHeadCD.get(), TouchTimerText(static_cast<int>(info->GetTouchHeadNextUpdatSecond())));
  else
    EngineHelper::SetTextValue(TouchHeadCD.get(), TextSource::Get("UI_MAX"));
}

void LobbyMainUIControl::OnTouchHeadSuccess() {
  ItemData* pet = NowPetItem();
  if (!pet || !pet->PetData) return;
  // Set before the request, so the panel opens at the next ProcessPetTouchHead without waiting for
  // the answer.
  IsShowPetFeelObject = true;
  if (!PetCorner.TouchHead) return;
  // Level and id are copied now because the answer may find the pet data updated or another pet on
  // display.
  const int levelBefore = pet->PetData->FeelLevel;
  const std::string petID = pet->PetID();
  engine::Ref<LobbyMainUIControl> self = this;
  PetCorner.TouchHead([self, levelBefore, petID](bool inSuccess, const std::vector<ItemData>& inRewards) {
    if (!self || !inSuccess) return;
    ItemData* now = self->NowPetItem();
    if (now && now->PetData) {
      self->ProcessFeeling(*now);
      const int level = now->PetData->FeelLevel;
      // Only the level reached is looked up: a jump from 2 to 4 asks for the scene of level 4 and
      // passes over level 3.
      if (level > levelBefore && PetCorner.StorySceneOfLevel) {
        const std::string scene = PetCorner.StorySceneOfLevel(petID, level);
        if (!scene.empty() && PetCorner.ShowFeelLevelUp) PetCorner.ShowFeelLevelUp(petID, scene);
      }
    }
    // Outside the pet test, so rewards are shown even if no pet can be found any more.
    if (!inRewards.empty()) ExtraRewardUIControl::ShowPanel(TextSource::Get(kRewardTitle), inRewards, nullptr, true);
  });
}

void LobbyMainUIControl::OnResetPetTouchHead() {
  if (PetLive2D) PetLive2D->OnResetPetTouchHead();
}

void LobbyMainUIControl::OnFeelInfoUI() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_Pet_FeelLvRewardTitle"), TextSource::Get("UI_Pet_FeelLvRewardDesc"),
                                 {}, false, false);
}

// Shows the gift button only after two answers in a row: a current gift setting, then a claim
// record that does not list it. The button is hidden at the start, so a failed or empty answer
// leaves it hidden.
void LobbyMainUIControl::ProcessPetGift() {
  EngineHelper::SetActivity(PetGiftButton.get(), false);
  if (!PetCorner.QueryGiftSetting) return;
  engine::Ref<LobbyMainUIControl> self = this;
  PetCorner.QueryGiftSetting([self](std::optional<PetGiftSetting> inSetting) {
    if (!self) return;
    // Stored even when empty, which clears the setting of an earlier query.
    self->m_GiftSetting = inSetting;
    if (!inSetting || !PetCorner.QueryGiftRecord) return;
    PetCorner.QueryGiftRecord([self, id = inSetting->ID](std::optional<std::vector<std::string>> inClaimed) {
      // A newer query may have replaced the setting while the record was on its way; an answer for
      // another id is dropped.
      if (!self || !inClaimed || !self->m_GiftSetting || self->m_GiftSetting->ID != id) return;
      if (std::find(inClaimed->begin(), inClaimed->end(), id) != inClaimed->end()) return;
      EngineHelper::SetActivity(self->PetGiftButton.get(), true);
      if (self->PetLive2D) self->StartCoroutine(self->PetLive2D->ShowPetDialog(self->m_GiftSetting->Dialog1, 3600.0f));
    });
  });
}

void LobbyMainUIControl::OnPetEnergyGift() {
  if (!PetCorner.ReceiveGift) return;
  engine::Ref<LobbyMainUIControl> self = this;
  PetCorner.ReceiveGift([self](std::optional<std::vector<ItemData>> inRewards) {
    // Reported before the screen is tested, so the player hears of a refusal even if the lobby has
    // closed.
    if (!inRewards) RequestRefusal::Show(nullptr);
    if (!self || !inRewards) return;
    // An empty list still counts as received: no reward panel opens, but the button goes away.
    if (!inRewards->empty()) ExtraRewardUIControl::ShowPanel(TextSource::Get(kRewardTitle), *inRewards, nullptr, true);
    EngineHelper::SetActivity(self->PetGiftButton.get(), false);
    // The line belongs to the setting of the hour the answer comes in; past
    // the setting's end there is none to speak.
    if (!PetCorner.QueryGiftSetting) return;
    PetCorner.QueryGiftSetting([self](std::optional<PetGiftSetting> inNow) {
      if (self && inNow && self->PetLive2D) self->StartCoroutine(self->PetLive2D->ShowPetDialog(inNow->Dialog2, 5.0f));
    });
  });
}
