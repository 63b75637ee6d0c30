/*
 * Looks up the item named by a love level row afresh on each call.
 */
#include "pets/model/PetLoveLevelStaticData.h"

#include "items/model/ItemStaticData.h"

const ItemStaticData* PetLoveLevelStaticData::ItemStaticData() const {
  return ::ItemStaticData::GetStaticData(ItemID);
}
