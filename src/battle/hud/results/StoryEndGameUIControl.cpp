/*
 * Shows the prompt at the end of a story and hands the player's choice back. ShowPanel waits for
 * the panel, then picks the battle or pet form, which sets the texts and the Next button and
 * stores the callback. Both buttons end in Answer, which empties the callback before calling it,
 * so a second press only closes the panel.
 */
#include "battle/hud/results/StoryEndGameUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"

#include <utility>

void StoryEndGameUIControl::ShowPanel(bool inIsBattleStory, bool inSingleButton,
                                      std::function<void(bool)> inCallback) {
  // The closure owns the callback and copies the flags, since the panel can arrive after ShowPanel
  // has returned.
  UIPanel::ShowPanel([inIsBattleStory, inSingleButton, callback = std::move(inCallback)](StoryEndGameUIControl* panel) {
    if (!panel) {
      // Without the prompt the story cannot go on; the caller's Lobby.
      if (callback) callback(false);
      return;
    }
    if (inIsBattleStory)
      panel->BattleStoryShow(inSingleButton, callback);
    else
      panel->PetStoryShow(inSingleButton, callback);
  });
}

void StoryEndGameUIControl::ShowNextButton(bool inShow) {
  if (!OKText) return;
  engine::Transform* parent = OKText->transform()->parent();
  if (parent) EngineHelper::SetActivity(parent->gameObject(), inShow);
}

void StoryEndGameUIControl::BattleStoryShow(bool inSingleButton, std::function<void(bool)> inCallback) {
  EngineHelper::SetTextValue(Title.get(), TextSource::Get("UI_EndGame_Select"));
  EngineHelper::SetTextValue(OKText.get(), TextSource::Get("UI_EndGame_Next"));
  ShowNextButton(!inSingleButton);
  Callback = std::move(inCallback);
}

// Leaves the Next label as the panel has it; only the battle form writes OKText.
void StoryEndGameUIControl::PetStoryShow(bool inSingleButton, std::function<void(bool)> inCallback) {
  EngineHelper::SetTextValue(Title.get(), TextSource::Get("UI_EndGame_StoryEnd"));
  ShowNextButton(!inSingleButton);
  Callback = std::move(inCallback);
}

void StoryEndGameUIControl::Answer(bool inGoOn) {
  // Once: both answers leave the scene.
  if (auto callback = std::exchange(Callback, nullptr)) callback(inGoOn);
  ClosePanel();
}
