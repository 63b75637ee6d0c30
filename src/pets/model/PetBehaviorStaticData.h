#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/PetBehavior": a motion, face, voice, effect and
// speech bubble a pet's animated 2D model plays when a behaviour type fires;
// a pet has several rows per type, of which one is drawn at random.
//
// Kept as pet -> type -> rows in table order. A load does nothing unless
// forced or the table is empty. InitStaticData runs on the table-parse
// thread, lookups on the main thread after loading.
struct PetBehaviorStaticData {
  enum class EBehaviorType : int32_t {
    LevelUp = 1,
    // Hour h of the day is Time_0000 + h.
    Time_0000 = 2,
    Time_2300 = 25,
    Hello = 26,
    GetGift = 27,
    TouchHead = 28,
    TouchChest = 29,
    TouchOther = 30,
    // Moods, highest first.
    Feeling_5 = 31,
    Feeling_4 = 32,
    Feeling_3 = 33,
    Feeling_2 = 34,
    Feeling_1 = 35,
  };

  using TypeMap = StaticDataMap<int32_t, std::vector<PetBehaviorStaticData>>;

  // The pet whose model plays the row, and the behaviour type.
  std::string TribeID;
  int32_t EventID = 0;
  std::string VoiceFile;
  std::string UIEffectFile;
  std::string FaceFile;
  std::string BehaviorFile;
  // Localization key of the speech bubble.
  std::string Dialog;

  static inline StaticDataMap<std::string, TypeMap> s_StaticDataMap;

  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The pet's type map, or null.
  static const TypeMap* GetStaticDataMap(std::string_view inTribeID);
  // The pet's rows of the type; null when the pet has no types or none of
  // this one.
  static const std::vector<PetBehaviorStaticData>* GetStaticDataList(std::string_view inTribeID, int32_t inType);
  // A random row of that pet and type (MathHelper::RandomInt over the
  // list), or null.
  static const PetBehaviorStaticData* GetRandomStaticData(std::string_view inTribeID, int32_t inType);

  std::string DialogText() const;
};
BOOST_DESCRIBE_STRUCT(PetBehaviorStaticData, (),
                      (TribeID, EventID, VoiceFile, UIEffectFile, FaceFile, BehaviorFile, Dialog))
