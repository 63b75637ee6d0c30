#pragma once

#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <string>

// The account's record of one stage it has entered: the stars earned and
// today's entry and reset counts. A wire record: it arrives in login and
// stage replies and travels inside the end-of-stage request. The daily
// counts are the server's; the client only takes them from replies.
struct SceneData {
  std::string SceneID;
  // One character per star condition, "1" earned and "0" not.
  std::string StarString = "000";
  // Entries made today.
  int ToDayTimes = 0;
  // Paid resets of today's entry limit: the position in the row's ResetCost.
  int ResetTimes = 0;
  // Share of the damage dealt in the last co-op fight of the stage.
  float PveDmgRate = 0.0f;

  // The stage row, or null; looked up without a feature-switch test. Looked
  // up on each read rather than kept: a table reload frees the rows.
  const ::SceneStaticData* StaticData() const { return ::SceneStaticData::GetStaticData(SceneID); }
  // The first three star characters summed as digits; anything past the
  // third and anything that is not a digit counts nothing.
  int Star() const {
    int sum = 0;
    for (size_t i = 0; i < StarString.size() && i < 3; ++i) {
      const char c = StarString[i];
      if (c >= '0' && c <= '9') sum += c - '0';
    }
    return sum;
  }
};
BOOST_DESCRIBE_STRUCT(SceneData, (), (SceneID, StarString, ToDayTimes, ResetTimes, PveDmgRate))
