/*
 * Draws the state of an AI battle that the director holds: round, names, HP, portraits and won
 * duels. Nothing is cached between calls, so the screen changes when InitNames or RefreshData is
 * called and reads the director and the player's account afresh. Input goes the other way: drags
 * and presses act on the director and its camera, and the toggle acts on the engine's global time
 * scale. Without a director, refreshes and pointer input do nothing.
 */
#include "online/screens/aipvp/AIPVPHUD.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "hero/model/CharacterStaticData.h"
#include "online/aipvp/AIPVPCamera.h"
#include "online/aipvp/AIPVPControl.h"
#include "startup/model/AccountData.h"

#include <string>

namespace AIPVP {

namespace {

const AccountData* OwnAccount() {
  const GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Returns HP as a fraction for the sliders: 30 of 120 gives 0.25. A missing fighter, missing data
// or a maximum of zero gives 0, so there is no division by zero.
float HPShare(const CharacterControl* inFighter) {
  if (!inFighter || !inFighter->CharacterData) return 0;
  const int64_t maxHP = inFighter->CharacterData->Attr.MAX_HP();
  return maxHP != 0 ? static_cast<float>(inFighter->CharacterData->NowHP()) / static_cast<float>(maxHP) : 0.0f;
}

void SetWins(const std::vector<engine::Ref<engine::GameObject>>& inMarks, const std::vector<AIRoleFightInfo>& inSide,
             int inRound) {
  // Marks are cleared first because a refresh may follow one that lit more of them.
  for (const auto& mark : inMarks) EngineHelper::SetActivity(mark.get(), false);
  // The fight data may already hold results for later duels, so the loop stops before the current
  // round. With inRound 2 and wins at 0 and 2, mark 0 lights and mark 2 stays dark.
  for (int k = 0; k < inRound && k < static_cast<int>(inSide.size()) && k < static_cast<int>(inMarks.size()); ++k)
    if (inSide[static_cast<std::size_t>(k)].IsWin) EngineHelper::SetActivity(inMarks[static_cast<std::size_t>(k)].get(), true);
}

}  // namespace

void AIPVPHUD::RegisterTypes() {
  engine::ComponentRegistry::Register<AIPVPHUD>();
  engine::UIHandlers::Register<AIPVPHUD>("OnSpeedToggle", &AIPVPHUD::OnSpeedToggle);
}

void AIPVPHUD::Awake() {
  if (Speed) Speed->onValueChanged.AddListener([this](bool isOn) { OnSpeedToggle(isOn); });
}

void AIPVPHUD::InitNames() {
  const AccountData* own = OwnAccount();
  EngineHelper::SetTextValue(PlayerName.get(), own && own->Info ? MarkupText::Plain(own->Info->Name) : std::string());
  // One arm is the director's data and the other a blank account, so the result is a temporary
  // that the reference keeps alive until the function ends.
  const AccountData& enemy = AIPVPControl ? AIPVPControl->AIFightData.Data : AccountData{};
  EngineHelper::SetTextValue(EnemyName.get(), enemy.Info ? MarkupText::Plain(enemy.Info->Name) : std::string());
}

void AIPVPHUD::RefreshData() {
  if (!AIPVPControl) return;
  // The member of the same name hides the class inside this scope, so the type has to be
  // qualified.
  const AIPVP::AIPVPControl& director = *AIPVPControl;
  // NowRound counts from zero; the text counts from one.
  EngineHelper::SetTextValue(Round.get(), TextSource::Get("UI_Activity_AIPVPRound") + std::to_string(director.NowRound + 1));
  if (PlayerHP) PlayerHP->SetValue(HPShare(director.NowPlayer.get()));
  if (EnemyHP) EnemyHP->SetValue(HPShare(director.NowEnemy.get()));
  const AccountData* own = OwnAccount();
  auto portrait = [this, own](const CharacterControl* inFighter, engine::Image* inIcon) {
    if (!inFighter || !inIcon || !own || !inFighter->CharacterData) return;
    const ::CharacterStaticData* row = inFighter->CharacterData->CharacterStaticData();
    const int index = row ? own->GetRoleIndex(row->ID) : -1;
    // A hero the player does not own, or past the sprites: the icon stays.
    if (index < 0 || index >= static_cast<int>(CharacterSprite.size())) return;
    inIcon->sprite = CharacterSprite[static_cast<std::size_t>(index)];
  };
  portrait(director.NowPlayer.get(), PlayerIcon.get());
  portrait(director.NowEnemy.get(), EnemyIcon.get());
  SetWins(PlayerWinItems, director.AIFightData.PlayerInfos, director.NowRound);
  SetWins(EnemyWinItems, director.AIFightData.EnemyInfos, director.NowRound);
}

// Calling this twice with the same value is harmless, since the first call moves the scale off the
// one it tests for. The exact comparison also keeps a scale set elsewhere, such as 0 for a pause,
// from being overwritten.
void AIPVPHUD::OnSpeedToggle(bool isOn) {
  const float scale = engine::Time::timeScale();
  if (isOn && scale == NormalSpeed)
    engine::Time::SetTimeScale(AddSpeed);
  else if (!isOn && scale == AddSpeed)
    engine::Time::SetTimeScale(NormalSpeed);
}

void AIPVPHUD::OnDrag(engine::PointerEventData& eventData) {
  if (AIPVPControl && AIPVPControl->AIPVPCamera) AIPVPControl->AIPVPCamera->AddDrag(eventData.delta);
}

// Automatic rotation stays off while the pointer is held, so it does not compete with the drag;
// OnPointerUp turns it back on.
void AIPVPHUD::OnPointerDown(engine::PointerEventData&) {
  if (AIPVPControl) AIPVPControl->IsAutoRotation = false;
}

void AIPVPHUD::OnPointerUp(engine::PointerEventData&) {
  if (AIPVPControl) AIPVPControl->IsAutoRotation = true;
}

}  // namespace AIPVP
