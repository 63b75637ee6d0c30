/*
 * Both searches walk the stage's CharacterMap, skip empty references, and return null when there
 * is no stage.
 */
#include "battle/ai/AIUtility.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"

CharacterControl* AIUtility::GetClosestTarget(const CharacterControl* inSource) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !inSource) return nullptr;
  CharacterControl* best = nullptr;
  float bestDistance = 0;
  const engine::Vector3 origin = inSource->transform()->position();
  for (const auto& [name, ref] : battle->CharacterMap) {
    CharacterControl* c = ref.get();
    if (!c || c->IsDead() || !c->gameObject()->activeInHierarchy() || c->IsHidden || !c->Visible()) continue;
    // Also drops inSource itself, which shares its own camp.
    if (c->Camp == inSource->Camp) continue;
    const float d = (c->transform()->position() - origin).sqrMagnitude();
    // The strict comparison keeps the earlier of two equally near characters. Distances are
    // squared, which keeps their order without a root; the limit below is squared too, about 3162
    // units.
    if (!best || d < bestDistance) best = c, bestDistance = d;
  }
  return best && bestDistance < 10000000.0f ? best : nullptr;
}

CharacterControl* AIUtility::GetCharacterByName(std::string_view inName, bool inSkipDead, bool inFuzzyMatch) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return nullptr;
  for (const auto& [key, ref] : battle->CharacterMap) {
    CharacterControl* c = ref.get();
    if (!c) continue;
    if (const WaveControl* wave = c->WaveControl.get(); wave && !wave->WaveEnable) continue;
    if (inSkipDead && c->IsDead()) continue;
    const std::string& name = c->gameObject()->name();
    // An empty name with inFuzzyMatch fits every name, so the first character that passes the
    // filters is returned.
    if (inFuzzyMatch ? name.find(inName) != std::string::npos : name == inName) return c;
  }
  return nullptr;
}
