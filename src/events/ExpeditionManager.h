#pragma once

#include "events/model/ExpeditionData.h"

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string_view>

class AccountManager;
struct WWWError;

// The expedition of one login: the day's record as the server last sent it.
// The battle controller and the screens work on this same record, and the
// end of an expedition battle writes its new damage into Info in place.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class ExpeditionManager {
 public:
  // The stage types whose heroes carry their HP from one stage to the next.
  static constexpr int ExpeditionSceneType = 16;
  static constexpr int AbyssSceneType = 17;

  using DataCallback = std::function<void(const WWWError* inError, Expedition::ExpeditionData* inData)>;
  using ErrorCallback = std::function<void(const WWWError* inError)>;

  explicit ExpeditionManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // None until the first query answered.
  std::optional<Expedition::ExpeditionData> ExpeditionData;

  // "ExpeditionHandler.QueryData": the answer replaces the record; an error
  // keeps the old one and reaches the callback with no data.
  void QueryData(DataCallback inCallback);

  // The HP fraction left of one of the player's heroes in the mode of that
  // stage type: the expedition's (16) or the abyss's (17) record, 1 for a
  // hero off the record; 0 without the record and for any other type.
  float GetRoleHPRateByScene(int inSceneType, std::string_view inRoleID) const;

  // The GM requests; the server decides whether the account may.
  void GMSetLevel(int inLevel, ErrorCallback inCallback);
  void GMReStartLevel(ErrorCallback inCallback);
  void GMEndGame(ErrorCallback inCallback);

 private:
  void SendReplacing(std::string_view inRoute, ErrorCallback inCallback);
};
