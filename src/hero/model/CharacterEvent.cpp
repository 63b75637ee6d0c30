/*
 * Multiplies a point total by the three rates of the type's row; the rates are not normalised, so
 * the shares need not add up to it.
 */
#include "hero/model/CharacterEvent.h"

RoleCultivateData CharacterEvent::GetCurrentPointDistribution(std::string_view inType, float inPoints) {
  RoleCultivateData points;
  if (const CharacterEvent* row = GetStaticData(inType)) {
    points.Strength = row->StrRate * inPoints;
    points.Agility = row->AgiRate * inPoints;
    points.Stamina = row->StaRate * inPoints;
  }
  return points;
}

RoleCultivateData CharacterEvent::GetCurrentPointDistribution(std::string_view, int32_t, int32_t) { return {}; }
