/*
 * Picks an AI graph for a character from the designers' entries and swaps the character's AI
 * runner for a new one on that graph. SetNewAI does the swap for whichever character it is given,
 * while SetNewAIToAICharacter first filters out characters that are not AI-run. The settings live
 * in one process-wide slot, filled by the first call to Instance.
 */
#include "online/rooms/NetAISetting.h"

#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "hero/model/CharacterData.h"

#include <algorithm>

namespace {

std::unique_ptr<NetAISetting>& Loaded() {
  static std::unique_ptr<NetAISetting> settings;
  return settings;
}

}  // namespace

NetAISetting& NetAISetting::Instance() {
  std::unique_ptr<NetAISetting>& settings = Loaded();
  // A missing asset is stored as empty settings, so the load is not tried again until
  // ResetForTests empties the slot.
  if (!settings)
    settings = std::make_unique<NetAISetting>(
        engine::Resources::LoadSettings<NetAISetting>(AssetName).value_or(NetAISetting{}));
  return *settings;
}

void NetAISetting::ResetForTests() { Loaded().reset(); }

std::shared_ptr<AIStateContainer> NetAISetting::GetAIStateContainer(const CharacterControl& inCharacter) const {
  // Pointers are sorted so that the list keeps the designers' order. Entries with equal FightValue
  // come in no fixed order.
  std::vector<const GNET::NetRoleAISetting*> sorted;
  for (const GNET::NetRoleAISetting& entry : NetRoleAISettings) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->FightValue > b->FightValue; });
  // The status pass runs to its end before hero ids are looked at: a carried status with
  // FightValue 5 beats a hero entry with 100.
  if (const CharacterStatusControl* statuses = inCharacter.CharacterStatusControl.get())
    for (const GNET::NetRoleAISetting* entry : sorted)
      if (!entry->BuffID.empty() && statuses->ContainStatusID(entry->BuffID)) return AIStateContainer::Load(entry->AISetting);
  if (const ::CharacterData* data = inCharacter.CharacterData.get())
    for (const GNET::NetRoleAISetting* entry : sorted)
      if (entry->CharacterID == data->StaticID) return AIStateContainer::Load(entry->AISetting);
  return nullptr;
}

FSMAIControl* NetAISetting::SetNewAI(CharacterControl& inCharacter) const {
  engine::GameObject* host = inCharacter.gameObject();
  std::shared_ptr<AIStateContainer> graph = GetAIStateContainer(inCharacter);
  // The graph falls back in steps: the chosen entry, then the graph named on the character, then
  // the one the old runner was using.
  if (!graph && !inCharacter.AIStateContainer.empty()) graph = AIStateContainer::Load(inCharacter.AIStateContainer);
  if (FSMAIControl* old = host->GetComponent<FSMAIControl>()) {
    if (!graph) graph = old->AIContainer;
    // Freed at the end of the frame; it must not run until then.
    old->StopAllCoroutines();
    if (old->CoroutineManager) old->CoroutineManager->StopAllCoroutine();
    old->set_enabled(false);
    engine::Destroy(old);
  }
  auto* ai = host->AddComponent<FSMAIControl>();
  ai->AIContainer = graph;
  ai->OperateCharacter = &inCharacter;
  inCharacter.FSMAIControl = ai;
  if (host->activeInHierarchy()) ai->StartAI();
  return ai;
}

void NetAISetting::SetNewAIToAICharacter(CharacterControl& inCharacter) const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Tested before IsAI, so the local player's hero keeps its runner even when its network info is
  // marked as AI.
  if (battle && battle->MainPlayerControl.get() == &inCharacter) return;
  const ::GNetCharacter* net = inCharacter.GNetCharacter.get();
  if (net && net->Info.IsAI) SetNewAI(inCharacter);
}
