#pragma once

#include "events/model/AbyssPlayerData.h"

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string_view>

class AccountManager;
struct WWWError;

// The abyss of one login: the player's set as last received and the
// player's own entry, which the end of an abyss room battle replaces too.
//
// Owned by the account root it is made with; answers after the root has gone
// are dropped. Main thread only.
class AbyssManager {
 public:
  using Callback = std::function<void(const WWWError* inError, const ::AbyssPlayerContainer* inData)>;
  using DoneCallback = std::function<void(const WWWError* inError)>;

  explicit AbyssManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The last reply; none before the first.
  std::optional<::AbyssPlayerContainer> AbyssPlayerContainer;
  // The player's own entry; none until a reply or a battle's end holds it.
  std::optional<AbyssPlayerData> MyPlayerData;

  // "AbyssHandler.QueryAbyssData": keeps the reply, grants its week reward,
  // takes the own entry by account id (kept when absent) and sorts the set
  // by progress, the earlier of equal progress first. An error changes
  // nothing.
  void QueryAbyssData(Callback inCallback);

  // The GM requests: only the server decides whether the account may.
  void GMEndStage(DoneCallback inCallback);
  void GMReset(DoneCallback inCallback);
  void GMNextWeek(DoneCallback inCallback);

 private:
  void Send(std::string_view inRoute, boost::json::object inData, DoneCallback inCallback);
};
