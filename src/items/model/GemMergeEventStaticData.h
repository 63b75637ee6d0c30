#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the gem-merge event table "StaticData/GemMergeEvent", keyed by
// EventID: one random event a gem merge can bring, as the server names it in
// the merge reply. The server draws the event by Weights and applies its
// values; the client only shows its text and pet, and tells an event that
// brings nothing from one that does.
//
// With IsFouce false a second load keeps the rows of the first.
// InitStaticData runs on the table-parse thread, lookups on the main thread.
struct GemMergeEventStaticData : StaticDataTable<GemMergeEventStaticData, std::string> {
  std::string EventID;
  float Weights = 0.0f;
  // Text key of the line shown with the event.
  std::string Description;
  // The pet shown with the event.
  std::string PetID;
  int32_t Exp = 0;
  int32_t ReturnGemCount = 0;
  float Discount = 0.0f;

  static constexpr auto KeyField = &GemMergeEventStaticData::EventID;

  // The event gives nothing: the reward popup then shows no pet and no text.
  bool IsEmptyEvent() const { return Exp == 0 && ReturnGemCount == 0 && Discount == 0.0f; }

  // The rows of that pet, in table order; a new list.
  static std::vector<const GemMergeEventStaticData*> GetStaticDataListByPetID(std::string_view inPetID);
};
BOOST_DESCRIBE_STRUCT(GemMergeEventStaticData, (),
                      (EventID, Weights, Description, PetID, Exp, ReturnGemCount, Discount))
