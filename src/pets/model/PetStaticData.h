#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"
#include "pets/model/PetTableLoad.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PetFavoriteStaticData;
struct SceneStaticData;

// A row of the pet table "StaticData/Pet", keyed by the pet ID: the pet's
// element, its fragments and summon item, its first class and what its
// awakening costs.
//
// A load does nothing unless forced or the table is empty. A repeated ID, or
// an item named twice in one row's awakening pairs, is logged and the later
// one replaces the earlier in its place. InitStaticData
// runs on the table-parse thread, lookups on the main thread after loading.
struct PetStaticData : StaticDataTable<PetStaticData, std::string> {
  std::string ID;
  int32_t Element = 0;
  std::string FragmentID;
  // Fragments that summon the pet.
  int32_t FragmentCount = 0;
  // The pet item itself.
  std::string SummonItem;
  // Fragments a pet reward turns into when the pet is already owned.
  int32_t FragmentRoutine = 0;
  int32_t InitialClass = 0;
  std::string Description;
  std::string AwakeningMaterial_1;
  std::string AwakeningMaterial_2;
  std::string AwakeningMaterial_3;
  int32_t AwakeningMaterialCount_1 = 0;
  int32_t AwakeningMaterialCount_2 = 0;
  int32_t AwakeningMaterialCount_3 = 0;
  int32_t CostMoney = 0;
  int32_t StarLimit = 0;
  std::string VersionControl;

  // The awakening cost, item ID to count, pairs 1 to 3 with an item and a
  // count above 0; built at load.
  InsertionOrderedMap<int32_t> AwakeningMaterialMap;

  static constexpr auto KeyField = &PetStaticData::ID;
  static bool InitStaticData(std::string_view inDataText, bool IsFouce) {
    return LoadPetTableLoggingRepeats<PetStaticData>(inDataText, IsFouce);
  }
  static void OnStaticDataAdded(PetStaticData& ioRow);

  // The row; null for an empty or absent ID.
  static const PetStaticData* GetPetStaticData(std::string_view inPetID) {
    return inPetID.empty() ? nullptr : GetStaticData(inPetID);
  }
  // Every pet ID in table order.
  static std::vector<std::string> GetIDList();

  std::string PetDescription() const;
  // The pet's favourite rows, or null, and its story stages. Both are
  // looked up on each read: holding them would leave the row on freed rows
  // after a reload of those tables.
  const std::vector<PetFavoriteStaticData>* PetFavoriteDataList() const;
  std::vector<SceneStaticData*> StorySceneList() const;
};
BOOST_DESCRIBE_STRUCT(PetStaticData, (),
                      (ID, Element, FragmentID, FragmentCount, SummonItem, FragmentRoutine, InitialClass, Description,
                       AwakeningMaterial_1, AwakeningMaterial_2, AwakeningMaterial_3, AwakeningMaterialCount_1,
                       AwakeningMaterialCount_2, AwakeningMaterialCount_3, CostMoney, StarLimit, VersionControl))
