/*
 * Looks a level's fight value up among the parsed rows, keyed by Level.
 */
#include "tables/StandardStaticData.h"

float StandardStaticData::GetFightValueByLV(int32_t inLV) {
  const StandardStaticData* row = GetStaticData(inLV);
  return row ? row->Points : 0.0f;
}
